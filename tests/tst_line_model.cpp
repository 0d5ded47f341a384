// The line model: turning a line-list reply into country nodes with their servers.
#include "DTConnectStatus.h"
#include "LineInfo.h"
#include "LineInfoListModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

QJsonObject server(int id, const QString &name = QStringLiteral("Tokyo"))
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("national_flag"), QStringLiteral("jp.png")},
                       {QStringLiteral("ip"), QStringLiteral("10.0.0.%1").arg(id)},
                       {QStringLiteral("domain"), QStringLiteral("s%1.example").arg(id)}};
}

// Wraps country objects as the reply's data array. Code 0 with msg "ok" is the accepted case;
// failedReply passes code 1 and reads the msg back through the out-parameter.
QJsonObject reply(const QJsonArray &countries, int code = 0, const QString &msg = QStringLiteral("ok"))
{
    return QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), countries}};
}

// lon defaults to the text "139.5" and lat is the text "35.25", since countryCoordinates shows
// coordinates are only read from strings.
QJsonObject country(const QJsonArray &servers, const QJsonValue &lon = QStringLiteral("139.5"))
{
    return QJsonObject{{QStringLiteral("name_en"), QStringLiteral("Japan")},
                       {QStringLiteral("img"), QStringLiteral("japan.png")},
                       {QStringLiteral("lon"), lon},
                       {QStringLiteral("lat"), QStringLiteral("35.25")},
                       {QStringLiteral("servers"), servers}};
}

// qobject_cast returns null for an object that is not a LineInfo, so the getter calls that follow
// need the model to hold LineInfo objects.
LineInfo *line(QObject *object)
{
    return qobject_cast<LineInfo *>(object);
}

} // namespace

// Each slot builds its own LineInfoListModel from a hand-built reply and reads the result back, so
// no state carries from one slot to the next.
class TestLineModel : public QObject
{
    Q_OBJECT
private slots:
    void serverCounts_data();
    void serverCounts();
    void serverFields();
    void optionalMembers_data();
    void optionalMembers();
    void countryCoordinates_data();
    void countryCoordinates();
    void failedReply();
    void rebuildFreesOldLists();
    void settersAlwaysNotify();
    void connectStatusValues();
};

// The rows cover when the Fastest entry appears: none for 0 or 1 servers, prepended for 3.
void TestLineModel::serverCounts_data()
{
    QTest::addColumn<int>("servers");
    QTest::addColumn<bool>("fastest");
    QTest::newRow("no servers") << 0 << false;
    QTest::newRow("one server: no Fastest") << 1 << false;
    QTest::newRow("three servers: Fastest in front") << 3 << true;
}

void TestLineModel::serverCounts()
{
    QFETCH(int, servers);
    QFETCH(bool, fastest);
    QJsonArray list;
    // Ids start at 1, so no server clashes with the Fastest entry's id 0.
    for (int i = 1; i <= servers; ++i)
        list.append(server(i));
    LineInfoListModel model;
    QString message;
    QVERIFY(model.createLineInfoModelListByCountry(reply({country(list)}), message));
    QCOMPARE(message, QStringLiteral("ok"));
    QCOMPARE(model.getLineInfoList().size(), 1);
    // Each country becomes one level-0 node, with its servers beneath it.
    LineInfo *node = line(model.getLineInfoList().first());
    QCOMPARE(node->getLevel(), 0);
    QCOMPARE(node->getLoadItems().size(), servers);
    // getLoadItems holds only the real servers, while getItems is the shown list; for 3 servers
    // that is 3 load items and 4 items.
    QCOMPARE(node->getItems().size(), servers + (fastest ? 1 : 0));
    // The reported server count follows the shown list, so it includes Fastest: 4 for 3 servers.
    QCOMPARE(node->getServerNum(), node->getItems().size());
    if (fastest) {
        LineInfo *first = line(node->getItems().first());
        QCOMPARE(first->getLineName(), QStringLiteral("Fastest"));
        // Fastest carries ping 101 and id 0 and is not a loaded server; after it come the load
        // items in the same order.
        QCOMPARE(first->getPing(), 101);
        QCOMPARE(first->getLineId(), 0);
        QVERIFY(!node->getLoadItems().contains(first));
        QCOMPARE(node->getItems().mid(1), node->getLoadItems());
    } else {
        QCOMPARE(node->getItems(), node->getLoadItems());
    }
}

void TestLineModel::serverFields()
{
    LineInfoListModel model;
    QString message;
    QVERIFY(model.createLineInfoModelListByCountry(reply({country({server(12)})}), message));
    LineInfo *node = line(model.getLineInfoList().first());
    QCOMPARE(node->getLineArea(), QStringLiteral("Japan"));
    QCOMPARE(node->getLineImage(), QStringLiteral("japan.png"));
    LineInfo *s = line(node->getItems().first());
    // The shown name joins the server name and id, so "Tokyo" with id 12 gives "Tokyo #12". The
    // server's image comes from national_flag, the country node's from img.
    QCOMPARE(s->getLineName(), QStringLiteral("Tokyo #12"));
    QCOMPARE(s->getLineId(), 12);
    QCOMPARE(s->getLevel(), 1);
    QCOMPARE(s->getLineArea(), QStringLiteral("Japan"));
    QCOMPARE(s->getLineImage(), QStringLiteral("jp.png"));
    QCOMPARE(s->getServerIp(), QStringLiteral("10.0.0.12"));
    QCOMPARE(s->getServerPort(), 3000);
    QCOMPARE(s->getDomain(), QStringLiteral("s12.example"));
    // Absent optional members keep their defaults; the relay fields are empty, not null.
    QVERIFY(s->getLineUuid().isNull());
    QCOMPARE(s->getLineLoad(), 0.0);
    QVERIFY(!s->getTransPort().isNull());
    QVERIFY(s->getTransPort().isEmpty());
}

// Each row inserts one extra member into server 7 and reads it back through the named Qt property,
// so the property names in these rows must match LineInfo's declared ones.
void TestLineModel::optionalMembers_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    // srv_location is a string holding JSON whose quotes arrive backslash-escaped; it yields 1.5
    // for qLon and 2.5 for qLat, and text that fails to parse leaves qLon at 0.
    QTest::newRow("srv_location with escaped quotes")
        << "srv_location" << QJsonValue(QStringLiteral("{\\\"lon\\\":1.5,\\\"lat\\\":2.5}")) << "qLon" << QVariant(1.5);
    QTest::newRow("srv_location lat") << "srv_location" << QJsonValue(QStringLiteral("{\\\"lon\\\":1.5,\\\"lat\\\":2.5}"))
                                      << "qLat" << QVariant(2.5);
    QTest::newRow("srv_location not JSON") << "srv_location" << QJsonValue(QStringLiteral("{lon:1.5")) << "qLon"
                                           << QVariant(0.0);
    QTest::newRow("trans_port as text") << "trans_port" << QJsonValue(QStringLiteral("8443")) << "qTransPort"
                                        << QVariant(QStringLiteral("8443"));
    // The JSON type decides: trans_port is only taken from a string, so the number 8443 gives an
    // empty QString, and load is only taken from a number, so the text "42" gives 0.
    QTest::newRow("trans_port as number") << "trans_port" << QJsonValue(8443) << "qTransPort" << QVariant(QString());
    QTest::newRow("trans_ip") << "trans_ip" << QJsonValue(QStringLiteral("192.0.2.1")) << "qTransIp"
                              << QVariant(QStringLiteral("192.0.2.1"));
    QTest::newRow("uuid with a space is kept") << "uuid" << QJsonValue(QStringLiteral("ab cd")) << "qLineUuid"
                                               << QVariant(QStringLiteral("ab cd"));
    QTest::newRow("load") << "load" << QJsonValue(42.5) << "qLineLoad" << QVariant(42.5);
    QTest::newRow("load as text") << "load" << QJsonValue(QStringLiteral("42")) << "qLineLoad" << QVariant(0.0);
}

void TestLineModel::optionalMembers()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    QJsonObject s = server(7);
    s.insert(key, value);
    LineInfoListModel model;
    QString message;
    QVERIFY(model.createLineInfoModelListByCountry(reply({country({s})}), message));
    LineInfo *l = line(line(model.getLineInfoList().first())->getItems().first());
    QCOMPARE(l->property(property.toLatin1().constData()), expected);
}

// Country lon is only read from a string: "10.5" gives 10.5, while the number 10.5 and the text
// "east" both give 0.
void TestLineModel::countryCoordinates_data()
{
    QTest::addColumn<QJsonValue>("lon");
    QTest::addColumn<double>("expected");
    QTest::newRow("text") << QJsonValue(QStringLiteral("10.5")) << 10.5;
    QTest::newRow("number reads as 0") << QJsonValue(10.5) << 0.0;
    QTest::newRow("not a number") << QJsonValue(QStringLiteral("east")) << 0.0;
}

void TestLineModel::countryCoordinates()
{
    QFETCH(QJsonValue, lon);
    QFETCH(double, expected);
    LineInfoListModel model;
    QString message;
    // An empty server list is enough here, since only the country node's coordinates are checked.
    QVERIFY(model.createLineInfoModelListByCountry(reply({country({}, lon)}), message));
    LineInfo *node = line(model.getLineInfoList().first());
    QCOMPARE(node->getLon(), expected);
    QCOMPARE(node->getLat(), 35.25);
}

// A good reply first fills the list, so the failed one can be seen to clear it: a non-zero code
// returns false, passes msg out and leaves the list empty.
void TestLineModel::failedReply()
{
    LineInfoListModel model;
    QString message;
    QVERIFY(model.createLineInfoModelListByCountry(reply({country({server(1)})}), message));
    QCOMPARE(model.getLineInfoList().size(), 1);
    QVERIFY(!model.createLineInfoModelListByCountry(reply({country({server(1)})}, 1, QStringLiteral("busy")), message));
    QCOMPARE(message, QStringLiteral("busy"));
    QVERIFY(model.getLineInfoList().isEmpty());
}

// A list survives one rebuild (a screen may still show it) and is freed by the next one.
void TestLineModel::rebuildFreesOldLists()
{
    LineInfoListModel model;
    QString message;
    const QJsonObject r = reply({country({server(1), server(2)})});
    QVERIFY(model.createLineInfoModelListByCountry(r, message));
    // A QPointer turns null once its object is deleted, which shows when the model frees nodes.
    // Index 1 skips Fastest and picks server 1.
    QPointer<QObject> firstNode = model.getLineInfoList().first();
    QPointer<QObject> firstServer = line(firstNode)->getItems().at(1);
    // The model parents the nodes to itself, which lets findChildren count them at the end.
    QVERIFY(firstNode->parent() == &model);

    QVERIFY(model.createLineInfoModelListByCountry(r, message));
    // One rebuild later the old nodes still live; after a second rebuild they are gone.
    QVERIFY(firstNode && firstServer);
    QVERIFY(model.createLineInfoModelListByCountry(r, message));
    QVERIFY(!firstNode);
    QVERIFY(!firstServer);

    // Twenty more rebuilds check that old lists don't pile up among the model's children.
    for (int i = 0; i < 20; ++i)
        QVERIFY(model.createLineInfoModelListByCountry(r, message));
    // Two lists at most: one country node and three lines (Fastest + 2) each.
    QCOMPARE(model.findChildren<LineInfo *>().size(), 2 * 4);
}

// Writing 5 to qIsCurrentUse stores 1, and every write emits isCurrentUseChanged, even rewriting
// the same 1, hence a count of 2. setItems with an empty list still emits childItemChanged once.
void TestLineModel::settersAlwaysNotify()
{
    LineInfo info;
    QSignalSpy spy(&info, &LineInfo::isCurrentUseChanged);
    info.setProperty("qIsCurrentUse", 5);
    QCOMPARE(info.property("qIsCurrentUse").toInt(), 1);
    info.setProperty("qIsCurrentUse", 1);
    QCOMPARE(spy.count(), 2);
    QSignalSpy items(&info, &LineInfo::childItemChanged);
    info.setItems({});
    QCOMPARE(items.count(), 1);
}

// Pins the enum at 11 keys, with VPN_CNCT_ING at 0, VPN_CNCT_SUCCESS at 5 and VPN_CNCT_LOG at 10,
// so reordering or adding keys fails here.
void TestLineModel::connectStatusValues()
{
    const QMetaEnum e = QMetaEnum::fromType<DTConnectStatus::ConnectStatus>();
    QCOMPARE(e.keyCount(), 11);
    QCOMPARE(e.keyToValue("VPN_CNCT_ING"), 0);
    QCOMPARE(e.keyToValue("VPN_CNCT_SUCCESS"), 5);
    QCOMPARE(e.keyToValue("VPN_CNCT_LOG"), 10);
}

QTEST_GUILESS_MAIN(TestLineModel)
#include "tst_line_model.moc"
