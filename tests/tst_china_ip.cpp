/*
 * Tests the China IPv4 range table that is built when an Operating is constructed, and Operating's
 * text-to-integer conversion and outside-China check that use it. initTestCase creates one
 * Operating, which the ipToInt and outside rows share. The table itself is read through
 * ChinaIpTable's static count() and at(), so the row checks see whatever the most recent build
 * left there. Data-driven slots pair each *_data method with its test, and QtTest runs the test
 * once per row.
 */
#include "ChinaIpTable.h"
#include "Operating.h"

#include <QHostAddress>
#include <QtTest>

// The China IPv4 table built from the packaged data, and the address test.
class TestChinaIp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void tellingRows_data();
    void tellingRows();
    void tableShape();
    void rebuildKeepsContent();
    void ipToInt_data();
    void ipToInt();
    void outside_data();
    void outside();

private:
    // Owned through the QObject parent set in initTestCase, so it is never deleted by hand.
    Operating *m_op = nullptr;
};

void TestChinaIp::initTestCase()
{
    m_op = new Operating(this); // its constructor builds the table
    QVERIFY(ChinaIpTable::count() > 3000);
}

void TestChinaIp::tellingRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("0") << 0 << "1.0.1.0" << "1.0.3.255";
    QTest::newRow("1") << 1 << "1.0.8.0" << "1.0.15.255";
    QTest::newRow("2") << 2 << "1.0.32.0" << "1.0.63.255";
    QTest::newRow("3") << 3 << "1.1.0.0" << "1.1.0.255";
    QTest::newRow("4") << 4 << "1.1.2.0" << "1.1.63.255";
    QTest::newRow("last") << -1 << "223.255.252.0" << "223.255.253.255";
}

void TestChinaIp::tellingRows()
{
    QFETCH(int, row);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const ChinaIpTable::Range range = ChinaIpTable::at(row < 0 ? ChinaIpTable::count() - 1 : row);
    QCOMPARE(QHostAddress(range.first).toString(), first);
    QCOMPARE(QHostAddress(range.last).toString(), last);
}

void TestChinaIp::tableShape()
{
    const int n = ChinaIpTable::count();
    for (int i = 0; i < n; ++i) {
        const ChinaIpTable::Range r = ChinaIpTable::at(i);
        QVERIFY(r.first <= r.last);
        QVERIFY(r.first >> 24 >= 1 && r.last >> 24 <= 223);
        // Sorted, not overlapping, not touching: merged blocks leave a gap.
        if (i > 0)
            QVERIFY2(ChinaIpTable::at(i - 1).last + 1 < r.first, qPrintable(QString::number(i)));
    }
}

void TestChinaIp::rebuildKeepsContent()
{
    const int n = ChinaIpTable::count();
    const ChinaIpTable::Range last = ChinaIpTable::at(n - 1);
    // A second Operating rebuilds the same static table, so the count it returns and the last row
    // must match what was read before it.
    Operating another;
    QCOMPARE(another.buildChinaIpTable(), n);
    QCOMPARE(ChinaIpTable::at(n - 1).first, last.first);
    QCOMPARE(ChinaIpTable::at(n - 1).last, last.last);
}

void TestChinaIp::ipToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("value");
    QTest::newRow("plain") << "1.0.1.0" << 0x01000100u;
    QTest::newRow("high") << "255.255.255.255" << 0xffffffffu;
    QTest::newRow("leading zeros") << "001.000.001.010" << 0x0100010au;
    // A wrong number of dot-separated pieces gives 0, as do empty and dotless text.
    QTest::newRow("three pieces") << "1.0.1" << 0u;
    QTest::newRow("five pieces") << "1.0.1.0.0" << 0u;
    QTest::newRow("empty") << "" << 0u;
    QTest::newRow("no dots") << "localhost" << 0u;
    QTest::newRow("empty piece") << "1..1.1" << 0x01000101u;
    QTest::newRow("non-number piece") << "1.x.1.1" << 0x01000101u;
    QTest::newRow("piece over 255 not masked") << "1.0.0.256" << 0x01000100u;
    QTest::newRow("negative piece not masked") << "1.0.1.-1" << 0xffffffffu;
}

void TestChinaIp::ipToInt()
{
    QFETCH(QString, text);
    QFETCH(quint32, value);
    QCOMPARE(m_op->ipToInt(text), value);
}

void TestChinaIp::outside_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<bool>("outside");
    QTest::newRow("first of row 0") << "1.0.1.0" << false;
    QTest::newRow("inside row 0") << "1.0.2.77" << false;
    QTest::newRow("last of row 0") << "1.0.3.255" << false;
    QTest::newRow("after row 0") << "1.0.4.0" << true;
    QTest::newRow("before row 0") << "1.0.0.255" << true;
    // A range with first equal to last holds one address, so both ends of a range count as inside.
    QTest::newRow("one-address block") << "14.197.240.133" << false;
    QTest::newRow("last of the table") << "223.255.253.255" << false;
    QTest::newRow("after the table") << "223.255.254.0" << true;
    QTest::newRow("2.0.0.1") << "2.0.0.1" << true;
    QTest::newRow("largest block") << "36.150.1.1" << false;
    QTest::newRow("three pieces") << "1.0.1" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("no dots") << "1001" << true;
    QTest::newRow("leading zeros") << "001.000.001.010" << false;
    QTest::newRow("loopback") << "127.0.0.1" << true;
    QTest::newRow("top") << "255.255.255.255" << true;
}

void TestChinaIp::outside()
{
    QFETCH(QString, ip);
    QFETCH(bool, outside);
    QCOMPARE(m_op->isOutsideChinaIp(ip), outside);
}

QTEST_GUILESS_MAIN(TestChinaIp)
#include "tst_china_ip.moc"
