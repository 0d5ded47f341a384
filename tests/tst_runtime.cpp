/*
 * Exercises the runtime bookkeeping of the DataManager singleton: the usage-event queue, the
 * ranked list of common-used areas and their lines, closed notice ids, and the parsing of "--gl:"
 * and "--fb:" login payloads. init gives every test function and data row a fresh temporary
 * folder. Most checks seed state by writing a JSON file there and reading it back through the
 * manager's own reader, so the reader is part of every check. load and describe convert between
 * that file and a one-line text form, so each data row states its start and expected lists as
 * plain strings. The manager is one shared instance, so anything a row does not reload carries
 * over into the next row.
 */
#include "AppConfig.h"
#include "DataManager.h"
#include "TestFiles.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// Runtime bookkeeping of the settings store: common-used lines, usage events, closed
// notices and the account data of Google and Facebook logins.
class TestRuntime : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void usageEvents();
    void changeLineUsedNum_data();
    void changeLineUsedNum();
    void countsFromFile_data();
    void countsFromFile();
    void deleteCommonUsedLine_data();
    void deleteCommonUsedLine();
    void commonUsedFile();
    void addArticleCloseId_data();
    void addArticleCloseId();
    void googlePayload_data();
    void googlePayload();
    void facebookPayload_data();
    void facebookPayload();

private:
    // Areas as "A5(1x3,2x2) B4(9x4)": name, count, then line id x count per item.
    static QString describe(const QList<CommonUsedArea> &areas);
    void load(const QString &areas);

    // Replaced in init before each function and row, which also deletes the previous folder with
    // its contents.
    QScopedPointer<QTemporaryDir> m_tmp;
    QString m_dir;
    // The process-wide manager from getInstance; it is never deleted here.
    DataManager *m_data = nullptr;
};

// The service name carries the process id, so stored secrets stay apart from other runs. reload
// comes after qputenv so the configuration sees the new value.
void TestRuntime::initTestCase()
{
    qputenv("ORV_CREDENTIAL_SERVICE", "OrvVPN-tst-runtime-" + QByteArray::number(QCoreApplication::applicationPid()));
    AppConfig::instance().reload();
    m_data = DataManager::getInstance();
}

// m_dir ends in a slash because the manager joins the folder and file name by plain concatenation
// (see pathIsAPrefix in tst_settings).
void TestRuntime::init()
{
    m_tmp.reset(new QTemporaryDir);
    QVERIFY(m_tmp->isValid());
    m_dir = m_tmp->path() + QLatin1Char('/');
}

// Walks the list in its stored order, so a comparison checks ranking as well as counts. An empty
// list gives an empty string. An area with no name, zero count and no items gives "0()".
QString TestRuntime::describe(const QList<CommonUsedArea> &areas)
{
    QStringList out;
    for (const CommonUsedArea &area : areas) {
        QStringList items;
        for (const CommonUsedLineItem &item : area.lineUsedList)
            items << QStringLiteral("%1x%2").arg(item.lineId).arg(item.usedNum);
        out << QStringLiteral("%1%2(%3)").arg(area.lineArea).arg(area.usedNum).arg(items.join(QLatin1Char(',')));
    }
    return out.join(QLatin1Char(' '));
}

// Fills the list through the file reader from the `describe` form.
void TestRuntime::load(const QString &areas)
{
    QJsonArray array;
    // Captures the non-digit name, the count and the text in parentheses: "C6(3x5,4x1)" gives "C",
    // "6" and "3x5,4x1". Area names containing digits therefore cannot be written in this form.
    static const QRegularExpression areaPattern(QStringLiteral("^(\\D+)(\\d+)\\(([^)]*)\\)$"));
    // Skipping empty parts makes an empty string write an empty array, which leaves the list
    // empty.
    for (const QString &text : areas.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = areaPattern.match(text);
        // A failed check returns from load only; the failure is still recorded against the calling
        // test.
        QVERIFY2(m.hasMatch(), qPrintable(text));
        QJsonArray items;
        for (const QString &item : m.captured(3).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // Each item is lineId and usedNum joined by 'x', as in "3x5".
            const QStringList parts = item.split(QLatin1Char('x'));
            items.append(QJsonObject{{"lineId", parts[0].toInt()}, {"usedNum", parts[1].toInt()}});
        }
        array.append(QJsonObject{{"lineArea", m.captured(1)}, {"usedNum", m.captured(2).toInt()}, {"lineUsedList", items}});
    }
    // The file name is the one the reader looks for inside the folder it is given.
    QVERIFY(writeFile(m_dir + QStringLiteral("CommonUsedLine.json"), QJsonDocument(array).toJson()));
    QVERIFY(m_data->readCommonUsedLineFromFile(m_dir));
    // Reading back and comparing confirms the start state is exactly what the row says, order
    // included, before any call runs.
    QCOMPARE(describe(m_data->getCommonUsedAreaList()), areas);
}

// Expects the queue to start empty, as the first check shows; only this function adds events.
void TestRuntime::usageEvents()
{
    QCOMPARE(m_data->getBuryingPointString(), QStringLiteral("[]"));
    // Both insertions happen between the two clock readings, so each event's time in seconds must
    // fall within before..after.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    m_data->insertBuryingPointList(3, QStringLiteral("line \"7\""), QStringLiteral("only logged"));
    m_data->insertBuryingPointList(1, QString(), QString());
    const qint64 after = QDateTime::currentSecsSinceEpoch();

    const QString text = m_data->getBuryingPointString();
    // The serialised queue is expected on a single line.
    QVERIFY(!text.contains(QLatin1Char('\n')));
    const QJsonArray events = QJsonDocument::fromJson(text.toUtf8()).array();
    QCOMPARE(events.size(), 2);
    const QJsonObject first = events[0].toObject();
    // QJsonObject returns its keys sorted, so this fixes the exact key set: the third argument
    // adds no key of its own.
    QCOMPARE(first.keys(), (QStringList{"action_data", "action_id", "action_time"}));
    QCOMPARE(first["action_id"].toInt(), 3);
    QCOMPARE(first["action_data"].toString(), QStringLiteral("line \"7\""));
    QVERIFY(first["action_time"].toDouble() >= before && first["action_time"].toDouble() <= after);
    // The array keeps insertion order: the event with id 3 first, then the one with id 1.
    QCOMPARE(events[1].toObject()["action_id"].toInt(), 1);
    // The queue is not emptied by reading it.
    QCOMPARE(m_data->getBuryingPointString(), text);
}

void TestRuntime::changeLineUsedNum_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("calls");   // lineId:area;...
    QTest::addColumn<QString>("expected");

    QTest::newRow("first use") << "" << "7:X" << "X1(7x1)";
    QTest::newRow("same line again") << "" << "7:X;7:X" << "X2(7x2)";
    QTest::newRow("second line of the area") << "" << "7:X;7:X;8:X" << "X3(7x2,8x1)";
    // Names differ only in case, so "x" becomes a separate area instead of counting toward "X".
    QTest::newRow("area names compared exactly") << "X1(7x1)" << "7:x" << "X1(7x1) x1(7x1)";
    QTest::newRow("newcomer dropped behind three higher") << "A5(1x5) B4(2x4) C3(3x3)" << "9:D"
                                                          << "A5(1x5) B4(2x4) C3(3x3)";
    QTest::newRow("newcomer dropped on a tie") << "A5(1x5) B4(2x4) C1(3x1)" << "9:D"
                                               << "A5(1x5) B4(2x4) C1(3x1)";
    QTest::newRow("use moves an area up") << "A5(1x5) B4(2x4) C3(3x3)" << "3:C;3:C;4:C"
                                          << "C6(3x5,4x1) A5(1x5) B4(2x4)";
    // Five areas read from a file stay five until a call. After one call on A, A6 leads and D2 is
    // gone, while E1 remains.
    QTest::newRow("long list loses one area per call") << "A5(1x5) B4(2x4) C3(3x3) D2(4x2) E1(5x1)" << "1:A"
                                                       << "A6(1x6) B4(2x4) C3(3x3) E1(5x1)";
    QTest::newRow("all items of the line counted") << "A2(1x1,1x1)" << "1:A" << "A3(1x2,1x2)";
    // The count is already 2147483647, the largest int; the call leaves it there rather than
    // wrapping, and A keeps the top place.
    QTest::newRow("count at the largest int stays on top") << "A2147483647(1x2147483647) B4(2x4) C3(3x3)" << "1:A"
                                                           << "A2147483647(1x2147483647) B4(2x4) C3(3x3)";
}

// Calls run in the row's order; every row gives at least one call.
void TestRuntime::changeLineUsedNum()
{
    QFETCH(QString, start);
    QFETCH(QString, calls);
    QFETCH(QString, expected);
    // An empty start loads an empty list, so the rows do not depend on earlier rows.
    load(start);
    for (const QString &call : calls.split(QLatin1Char(';'))) {
        const QStringList parts = call.split(QLatin1Char(':'));
        // Only the id goes through toInt; the area text is passed as written, so case matters.
        m_data->changeLineUsedNum(parts[0].toInt(), parts[1]);
    }
    QCOMPARE(describe(m_data->getCommonUsedAreaList()), expected);
}

// Trace of the rows: 3e9 and 1e300 are above 2147483647 and both clamp to it; -5 and -1e300 clamp
// to 0; the string "9" and null are not numbers and give 0.
void TestRuntime::countsFromFile_data()
{
    QTest::addColumn<QByteArray>("counts");   // area count, line count
    QTest::addColumn<QString>("expected");
    QTest::newRow("in range") << QByteArray("7, 5") << "A7(1x5)";
    QTest::newRow("above the largest int") << QByteArray("3e9, 1e300") << "A2147483647(1x2147483647)";
    QTest::newRow("negative") << QByteArray("-5, -1e300") << "A0(1x0)";
    QTest::newRow("not a number") << QByteArray("\"9\", null") << "A0(1x0)";
}

// Counts in the file are range-checked before they become ints.
void TestRuntime::countsFromFile()
{
    QFETCH(QByteArray, counts);
    QFETCH(QString, expected);
    // The second part keeps its leading space, which is harmless inside JSON.
    const QList<QByteArray> pair = counts.split(',');
    // The JSON is spliced by hand because load's text form can only carry ints, not 3e9, 1e300 or
    // null.
    QVERIFY(writeFile(m_dir + QStringLiteral("CommonUsedLine.json"),
                      R"([{"lineArea":"A","usedNum":)" + pair[0] + R"(,"lineUsedList":[{"lineId":1,"usedNum":)"
                          + pair[1] + "}]}]"));
    QVERIFY(m_data->readCommonUsedLineFromFile(m_dir));
    QCOMPARE(describe(m_data->getCommonUsedAreaList()), expected);
}

// Deleting a line removes its items from every area and takes their counts off each area's total.
// An area left with no items disappears: in the second row A5 loses 3 and becomes A2, and B4 goes
// entirely. An unknown id changes nothing.
void TestRuntime::deleteCommonUsedLine_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("lineId");
    QTest::addColumn<QString>("expected");
    QTest::newRow("item of a larger area") << "A5(1x3,2x2) B4(1x4)" << 2 << "A3(1x3) B4(1x4)";
    QTest::newRow("area left empty goes") << "A5(1x3,2x2) B4(1x4)" << 1 << "A2(2x2)";
    QTest::newRow("unknown line") << "A5(1x5)" << 9 << "A5(1x5)";
}

void TestRuntime::deleteCommonUsedLine()
{
    QFETCH(QString, start);
    QFETCH(int, lineId);
    QFETCH(QString, expected);
    load(start);
    m_data->deleteCommonUsedLine(lineId);
    QCOMPARE(describe(m_data->getCommonUsedAreaList()), expected);
}

// The start lists B before A, and the reader keeps that order, as load's own check confirms.
void TestRuntime::commonUsedFile()
{
    load(QStringLiteral("B2(3x1,4x1) A3(1x2,2x1)"));
    QVERIFY(m_data->writeCommonUsedLineToFile(m_dir));
    QFile file(m_dir + QStringLiteral("CommonUsedLine.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    // The writer emits compact JSON with keys in QJsonObject's alphabetical order. It also puts A3
    // ahead of B2, so the written order is by count, not by the order in memory.
    QCOMPARE(written, QByteArray(R"([{"lineArea":"A","lineUsedList":[{"lineId":1,"usedNum":2},{"lineId":2,"usedNum":1}],"usedNum":3},)"
                                 R"({"lineArea":"B","lineUsedList":[{"lineId":3,"usedNum":1},{"lineId":4,"usedNum":1}],"usedNum":2}])"));
    QVERIFY(m_data->readCommonUsedLineFromFile(m_dir));
    // Reading back gives the file's ranked order, A before B.
    QCOMPARE(describe(m_data->getCommonUsedAreaList()), QStringLiteral("A3(1x2,2x1) B2(3x1,4x1)"));

    // Five areas read as five, one call leaves four, and four are written.
    load(QStringLiteral("A5(1x5) B4(2x4) C3(3x3) D2(4x2) E1(5x1)"));
    m_data->changeLineUsedNum(1, QStringLiteral("A"));
    QVERIFY(m_data->writeCommonUsedLineToFile(m_dir));
    QVERIFY(m_data->readCommonUsedLineFromFile(m_dir));
    QCOMPARE(describe(m_data->getCommonUsedAreaList()), QStringLiteral("A6(1x6) B4(2x4) C3(3x3) E1(5x1)"));

    // Unreadable keeps the list; unparsable or not an array empties it.
    QVERIFY(!m_data->readCommonUsedLineFromFile(m_dir + QStringLiteral("missing/")));
    QCOMPARE(m_data->getCommonUsedAreaList().size(), 4);
    QVERIFY(writeFile(m_dir + QStringLiteral("CommonUsedLine.json"), R"({"lineArea": "A"})"));
    QVERIFY(m_data->readCommonUsedLineFromFile(m_dir));
    QVERIFY(m_data->getCommonUsedAreaList().isEmpty());
    // An entry whose name is not a string and whose item list is not an array still becomes an
    // area with no name, zero count and no items. So does an entry that is not an object at all.
    // Together they give "0() 0()".
    QVERIFY(writeFile(m_dir + QStringLiteral("CommonUsedLine.json"), R"([{"lineArea": 5, "lineUsedList": "x"}, 7])"));
    QVERIFY(m_data->readCommonUsedLineFromFile(m_dir));
    QCOMPARE(describe(m_data->getCommonUsedAreaList()), QStringLiteral("0() 0()"));
}

// start is read into articleClosedId from the data file. Each added id is appended after a comma,
// and an id the text already contains is skipped.
void TestRuntime::addArticleCloseId_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first id") << "" << QList<int>{5} << "5";
    QTest::newRow("second id") << "" << QList<int>{5, 7} << "5,7";
    QTest::newRow("repeated id") << "5,7" << QList<int>{7, 5} << "5,7";
    // A plain text search: 2 is found inside 12, as the notice handling finds it too.
    QTest::newRow("id inside another") << "" << QList<int>{12, 2} << "12";
    QTest::newRow("from the file") << "31" << QList<int>{4} << "31,4";
}

void TestRuntime::addArticleCloseId()
{
    QFETCH(QString, start);
    QFETCH(QList<int>, ids);
    QFETCH(QString, expected);
    // The data file holds only this key, so the read also resets the other mandatory keys; these
    // rows do not look at them.
    QVERIFY(writeFile(m_dir + QStringLiteral("OrvData.json"), QJsonDocument(QJsonObject{{"articleClosedId", start}}).toJson()));
    QVERIFY(m_data->readDataFromFile(m_dir));
    // Confirms the read took start verbatim before any id is added.
    QCOMPARE(m_data->getArticleClosedId(), start);
    for (int id : ids)
        m_data->addArticleCloseId(id);
    QCOMPARE(m_data->getArticleClosedId(), expected);
}

// Rules shown by the rows. Text after "--gl:" up to the next marker is split into items at ',' and
// each value is taken after '='. Values are percent-decoded ("A%20B" becomes "A B"). Key words are
// searched in the whole item, value included, so a picture URL containing "id" sets the id field.
// An item without '=' sets an empty value. A payload is accepted only if it contains the marker.
void TestRuntime::googlePayload_data()
{
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("fields");   // userName, id, nick name, picture
    // The four fields as the priming call in googlePayload leaves them, so a row shows which
    // fields it did not touch.
    const QStringList before = {"before", "before", "before", "before"};
    QTest::newRow("three items") << "--gl:email=ann@example.org,id=1,name=A%20B" << true
                                 << QStringList{"ann@example.org", "1", "A B", "before"};
    QTest::newRow("all four") << "orv://login --gl:email=b@example.org,id=22,name=Bo,picture=https://p.example/x.png"
                              << true << QStringList{"b@example.org", "22", "Bo", "https://p.example/x.png"};
    QTest::newRow("first key word wins") << "--gl:picture=https://p.example/avid.png" << true
                                         << QStringList{"before", "https://p.example/avid.png", "before", "before"};
    QTest::newRow("text between two markers") << "--gl:id=3--gl:id=4" << true
                                              << QStringList{"before", "3", "before", "before"};
    QTest::newRow("item without =") << "--gl:email,id=5" << true << QStringList{"", "5", "before", "before"};
    // The marker is found, so the call returns true, yet no item is taken and all four fields stay
    // as before.
    QTest::newRow("marker without :") << "--gl email=c@example.org" << true << before;
    QTest::newRow("no marker") << "email=c@example.org,id=9" << false << before;
    QTest::newRow("empty") << "" << false << before;
}

void TestRuntime::googlePayload()
{
    QFETCH(QString, info);
    QFETCH(bool, accepted);
    QFETCH(QStringList, fields);
    // Primes all four fields with "before" so a row's expected list shows exactly which fields its
    // payload changed.
    m_data->analysisGoogleInfo(QStringLiteral("--gl:email=before,id=before,name=before,picture=before"));
    QCOMPARE(m_data->analysisGoogleInfo(info), accepted);
    QCOMPARE((QStringList{m_data->getUserName(), m_data->getUserGoogleId(), m_data->getUserNickName(),
                          m_data->getUserGooglePicture()}),
             fields);
}

// These rows show differences from the "--gl:" parser. The picture keeps the rest of the text,
// commas and '=' included. A payload without a picture item clears the picture, even when the
// marker lacks ':'. A "--gl:" payload is rejected here. The fields land in the same getters the
// "--gl:" tests read.
void TestRuntime::facebookPayload_data()
{
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("fields");
    const QStringList before = {"before", "before", "before", "before"};
    QTest::newRow("full payload")
        << "--fb:email=d@example.org,id=77,name=Dee%20Dee,picture=https://p.example/a.png?x=1,y=2" << true
        << QStringList{"d@example.org", "77", "Dee Dee", "https://p.example/a.png?x=1,y=2"};
    // "nickname" contains the key word "name", so Zed becomes the nick name.
    QTest::newRow("key word inside an item") << "--fb:nickname=Zed,picture=p" << true
                                             << QStringList{"before", "before", "Zed", "p"};
    QTest::newRow("no picture") << "--fb:email=e@example.org" << true
                                << QStringList{"e@example.org", "before", "before", ""};
    QTest::newRow("marker without :") << "--fb email=f@example.org" << true << QStringList{"before", "before", "before", ""};
    QTest::newRow("no marker") << "--gl:email=g@example.org" << false << before;
}

void TestRuntime::facebookPayload()
{
    QFETCH(QString, info);
    QFETCH(bool, accepted);
    QFETCH(QStringList, fields);
    // Primes the fields through the "--fb:" parser itself, so every row starts from "before" in
    // all four fields.
    m_data->analysisFacebookInfo(QStringLiteral("--fb:email=before,id=before,name=before,picture=before"));
    QCOMPARE(m_data->analysisFacebookInfo(info), accepted);
    QCOMPARE((QStringList{m_data->getUserName(), m_data->getUserGoogleId(), m_data->getUserNickName(),
                          m_data->getUserGooglePicture()}),
             fields);
}

QTEST_MAIN(TestRuntime)
#include "tst_runtime.moc"
