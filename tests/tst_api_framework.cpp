// The request framework against the stand-in server: the signed header set as the server
// sees it, every failure path of a request, discovery of the API base and what a reply
// that outlives its base does, and every limit against a hostile server.
#include "ApiCall.h"
#include "ApiTestSupport.h"
#include "Redaction.h"
#include "ReportWait.h"
#include "VoHttpManager.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// Tests the request framework behind VoHttpManager against the local test server in m_server. Each
// case sets a scenario JSON with endpoint answers, discovery copies, public-IP, probe or download
// entries and faults such as http500, drop, delay, endless, trickle, stall, gzipbomb or redirect.
// It builds a client, then checks the emitted signals, what the server recorded (headers,
// signature verdict, closedAfterMs) and the log lines held by LogCapture. Limits and time-outs
// come from environment entries read by AppConfig::reload, so a case that changes one restores it
// in a qScopeGuard, and the guards put the request time-out back to 800 ms.
const QString kRegion = QStringLiteral("/api/system/region");

// Inserts the pairs in order, so a repeated name keeps its last value.
QJsonObject obj(std::initializer_list<QPair<QString, QJsonValue>> members)
{
    QJsonObject o;
    for (const auto &m : members)
        o.insert(m.first, m.second);
    return o;
}

// Gives one endpoint path an entry, either a body to return or a fault.
QJsonObject endpointScenario(const QString &path, const QJsonObject &entry)
{
    return obj({{QStringLiteral("endpoints"), obj({{path, entry}})}});
}
} // namespace

class TestApiFramework : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void signedHeaders_data();
    void signedHeaders();
    void wrongKeyIsRejected();
    void failures_data();
    void failures();
    void replyAfterBaseChanged_data();
    void replyAfterBaseChanged();
    void discovery_data();
    void discovery();
    void discoveredLocalBaseIgnored();
    void sizeLimit_data();
    void sizeLimit();
    void plainGetTimesOut();
    void requestsInFlightSurviveOthers_data();
    void requestsInFlightSurviveOthers();
    void longBodyLoggedCut();
    void reportWait();
    void bases_data();
    void bases();
    void limitsCloseTheConnection_data();
    void limitsCloseTheConnection();

private:
    QTemporaryDir m_sysroot;
    StandIn m_server;
};

void TestApiFramework::initTestCase()
{
    QVERIFY(m_sysroot.isValid());
    QVERIFY(startApiTestEnvironment(m_server, m_sysroot));
}

// Clearing the capture makes each function's log checks see only its own lines.
void TestApiFramework::init()
{
    QVERIFY(m_server.reset());
    DataManager::getInstance()->setDomainName(m_server.baseUrl());
    DataManager::getInstance()->setUserInfo(UserInfo());
    LogCapture::clear();
}

void TestApiFramework::signedHeaders_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<int>("uid");
    QTest::newRow("logged out") << QString() << 0;
    QTest::newRow("logged in") << QStringLiteral("sess-7f3a9c") << 4711;
}

// Runs once logged out and once logged in, then reads the headers exactly as the server received
// them.
void TestApiFramework::signedHeaders()
{
    QFETCH(QString, session);
    QFETCH(int, uid);
    UserInfo user;
    user.session = session;
    user.uid = uid;
    // A user name is set only for the logged-in row, so _username is empty when logged out.
    user.username = uid ? QStringLiteral("someone@example.test") : QString();
    DataManager::getInstance()->setUserInfo(user);

    auto client = newClient();
    client->checkRegion();
    // QTRY_COMPARE polls until the server has recorded the request, as checkRegion returns before
    // it is sent.
    QTRY_COMPARE(m_server.records(kRegion).size(), 1);
    const QJsonObject record = m_server.records(kRegion).first().toObject();
    // The server checks the signature itself and records "ok" when it matches the headers it got.
    QCOMPARE(record.value(QLatin1String("signature")).toString(), QStringLiteral("ok"));

    const QJsonObject headers = record.value(QLatin1String("headers")).toObject();
    const auto header = [&headers](const char *name) { return headers.value(QLatin1String(name)).toString(); };
    QCOMPARE(header("_brand"), QStringLiteral("orvvpn"));
    QCOMPARE(header("_prj_name"), QStringLiteral("orvvpn"));
    QCOMPARE(header("_oem"), QStringLiteral("default"));
    QCOMPARE(header("_channel"), QStringLiteral("official"));
    QCOMPARE(header("_device_os"), DataManager::getInstance()->getSystemType());
    QCOMPARE(header("_version"), DataManager::getInstance()->getSoftVersion());
    QCOMPARE(header("_os_version"), client->osVersion());
    // _salt and _sn both carry the machine's MAC address.
    QCOMPARE(header("_salt"), client->macAddress());
    QCOMPARE(header("_sn"), client->macAddress());
    QCOMPARE(header("_session"), session);
    // _uid is present only for a non-zero uid, so a logged-out request has no _uid at all.
    QCOMPARE(headers.contains(QLatin1String("_uid")), uid != 0);
    if (uid)
        QCOMPARE(header("_uid"), QString::number(uid));
    QCOMPARE(header("_username"), user.username);
    // _timestamp is in seconds since the epoch; 60 s of slack allows for a slow machine.
    QVERIFY(qAbs(header("_timestamp").toLongLong() - QDateTime::currentSecsSinceEpoch()) < 60);

    // The signed text is logged, but neither the key nor the session appears in the log.
    const QStringList signLines = LogCapture::lines().filter(QStringLiteral("sign:"));
    QVERIFY(!signLines.isEmpty());
    QVERIFY2(signLines.last().startsWith(QStringLiteral("sign: _brand=orvvpn&")), qPrintable(signLines.last()));
    QVERIFY(signLines.last().endsWith(Redaction::maskText()));
    QVERIFY(!LogCapture::contains(AppConfig::instance().value(AppConfig::SignKey)));
    if (!session.isEmpty())
        QVERIFY(!LogCapture::contains(session));
}

// A wrong key must make the server answer 403 and reach no reply handler.
void TestApiFramework::wrongKeyIsRejected()
{
    auto client = newClient();
    QSignalSpy httpCode(client.get(), &VoHttpManager::getHttpCode);
    QSignalSpy region(client.get(), &VoHttpManager::sendIsChinaIp);
    const QByteArray key = AppConfig::instance().value(AppConfig::SignKey).toUtf8();
    // The wrong key is in force only around checkRegion; the test relies on the request being
    // signed inside that call, so putting the key back at once still leaves a bad signature.
    qputenv("ORV_SIGN_KEY", "Wrong16CharKey!!");
    AppConfig::instance().reload();
    client->checkRegion();
    qputenv("ORV_SIGN_KEY", key);
    AppConfig::instance().reload();

    QTRY_COMPARE(httpCode.size(), 1);
    QCOMPARE(httpCode.first().at(0).toString(), QStringLiteral("checkRegion"));
    QCOMPARE(httpCode.first().at(1).toInt(), 403);
    QCOMPARE(m_server.records(kRegion).first().toObject().value(QLatin1String("signature")).toString(),
             QStringLiteral("bad"));
    // A 403 goes to getHttpCode with the request's name; the region handler never runs.
    QCOMPARE(region.size(), 0);
}

// Each row names a path, its server entry, the one signal expected (or none), that signal's name
// and code, and a text the log must contain.
void TestApiFramework::failures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("entry");
    QTest::addColumn<QString>("signal");   // "getHttpCode", "sendTimeOutInterface" or empty
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("logged");

    const auto fault = [](const char *f) { return obj({{QStringLiteral("fault"), QLatin1String(f)}}); };
    QTest::newRow("HTTP 500") << kRegion << fault("http500") << "getHttpCode" << "checkRegion" << 500 << "应答错误";
    // A dropped connection has no HTTP status, so getHttpCode carries 0.
    QTest::newRow("dropped connection") << kRegion << fault("drop") << "getHttpCode" << "checkRegion" << 0
                                        << "应答错误";
    // A 2000 ms delay is longer than the 800 ms request time-out, so the request is cancelled and
    // reported through sendTimeOutInterface instead of getHttpCode.
    QTest::newRow("time-out") << kRegion
                              << obj({{QStringLiteral("fault"), QStringLiteral("delay")},
                                      {QStringLiteral("delayMs"), 2000}})
                              << "sendTimeOutInterface" << "checkRegion" << 0 << "请求超时";
    QTest::newRow("body not JSON") << kRegion << fault("notjson") << "getHttpCode" << "checkRegion" << 200
                                   << "错误的应答数据:";
    QTest::newRow("empty object") << kRegion << fault("empty") << "getHttpCode" << "checkRegion" << 200
                                  << "返回数据转json为空";
    // Left compressed: never inflated to the 16 MiB it holds, so not cut off.
    QTest::newRow("compressed body") << kRegion
                                     << obj({{QStringLiteral("fault"), QStringLiteral("gzipbomb")},
                                             {QStringLiteral("inflatedMb"), 16}})
                                     << "getHttpCode" << "checkRegion" << 200 << "错误的应答数据:";
    // Builds a region reply whose "code" is set to the given value, or left out when that value is
    // undefined.
    const auto envelope = [](const QJsonValue &code) {
        QJsonObject body = obj({{QStringLiteral("msg"), QStringLiteral("ok")},
                                {QStringLiteral("data"), obj({{QStringLiteral("ip"), QStringLiteral("1.0.1.1")}})}});
        if (!code.isUndefined())
            body.insert(QStringLiteral("code"), code);
        return obj({{QStringLiteral("body"), body}});
    };
    // Only a JSON integer counts as a code: missing, text "0", null, true and 1000.5 each report
    // HTTP 200 through getHttpCode and log this text, and none is taken as success.
    const char *noInteger = "is no integer";
    QTest::newRow("code missing") << kRegion << envelope(QJsonValue::Undefined) << "getHttpCode" << "checkRegion"
                                  << 200 << noInteger;
    QTest::newRow("code as text") << kRegion << envelope(QStringLiteral("0")) << "getHttpCode" << "checkRegion"
                                  << 200 << noInteger;
    QTest::newRow("code null") << kRegion << envelope(QJsonValue::Null) << "getHttpCode" << "checkRegion" << 200
                               << noInteger;
    QTest::newRow("code true") << kRegion << envelope(true) << "getHttpCode" << "checkRegion" << 200 << noInteger;
    QTest::newRow("code with a fraction") << kRegion << envelope(1000.5) << "getHttpCode" << "checkRegion" << 200
                                          << noInteger;
    // Redirects are not followed; the request fails with the 302 itself and the target is logged.
    QTest::newRow("redirect elsewhere")
        << kRegion
        << obj({{QStringLiteral("fault"), QStringLiteral("redirect")},
                {QStringLiteral("location"), QStringLiteral("http://api.evil.test/api/system/region")}})
        << "getHttpCode" << "checkRegion" << 302 << "redirect to http://api.evil.test/api/system/region not followed";
    // Even a redirect to the same path is not followed.
    QTest::newRow("redirect to itself")
        << kRegion << obj({{QStringLiteral("fault"), QStringLiteral("redirect")}, {QStringLiteral("location"), kRegion}})
        << "getHttpCode" << "checkRegion" << 302 << "HTTP status 302, redirect to /api/system/region not followed";
    // A failed register is reported through sendTimeOutInterface with the name "register", not
    // through getHttpCode.
    QTest::newRow("register failure reads as time-out")
        << QStringLiteral("/api/account/register") << fault("http500") << "sendTimeOutInterface" << "register" << 0
        << "应答错误";
    // The server answers code 0, but the path matches no handler: nothing is emitted and the log
    // shows the "invalid interface" text.
    QTest::newRow("unknown URL")
        << QStringLiteral("/api/not_an_endpoint")
        << obj({{QStringLiteral("body"), obj({{QStringLiteral("code"), 0}})}}) << "" << "" << 0 << "无效接口";
    // A failing endpoint without a name is only logged; no signal carries it.
    QTest::newRow("failure of an unnamed endpoint")
        << QStringLiteral("/api/system/log") << fault("http500") << "" << "" << 0 << "应答错误";
}

void TestApiFramework::failures()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, entry);
    QFETCH(QString, signal);
    QFETCH(QString, name);
    QFETCH(int, code);
    QFETCH(QString, logged);

    QVERIFY(m_server.setScenario(endpointScenario(path, entry)));
    auto client = newClient();
    QSignalSpy httpCode(client.get(), &VoHttpManager::getHttpCode);
    QSignalSpy timedOut(client.get(), &VoHttpManager::sendTimeOutInterface);
    QSignalSpy region(client.get(), &VoHttpManager::sendIsChinaIp);

    // Every row goes through the same generic form request, so the URL alone decides which handler
    // and name apply.
    client->httpRequestFormdate(client->apiBase() + path, VoHttpManager::buildForm({}));
    if (signal == QLatin1String("sendTimeOutInterface")) {
        QTRY_COMPARE_WITH_TIMEOUT(timedOut.size(), 1, 5000);
        QCOMPARE(timedOut.first().at(0).toString(), name);
    } else {
        // No signal is expected in every row, so the test waits for client->getStatus() instead.
        QTRY_VERIFY_WITH_TIMEOUT(client->getStatus(), 5000);
        if (signal == QLatin1String("getHttpCode")) {
            QCOMPARE(httpCode.size(), 1);
            QCOMPARE(httpCode.first().at(0).toString(), name);
            QCOMPARE(httpCode.first().at(1).toInt(), code);
        }
    }
    QVERIFY2(LogCapture::contains(logged), qPrintable(LogCapture::lines().join(QLatin1Char('\n'))));
    // Exactly one signal of the expected kind, none of the other kind, and the region handler
    // never ran.
    QCOMPARE(httpCode.size(), signal == QLatin1String("getHttpCode") ? 1 : 0);
    QCOMPARE(timedOut.size(), signal == QLatin1String("sendTimeOutInterface") ? 1 : 0);
    QCOMPARE(region.size(), 0);

    // The time-out fires after about 800 ms and the server answers at 2000 ms; waiting a further
    // 1500 ms reaches about 2300 ms, by when the late answer has arrived.
    if (signal == QLatin1String("sendTimeOutInterface") && path == kRegion) {
        // The cancelled request never reaches the dispatcher, also once the server answers.
        QTest::qWait(1500);
        QCOMPARE(region.size(), 0);
        QVERIFY(!LogCapture::contains(QStringLiteral("应答接口:")));
    }
}

void TestApiFramework::replyAfterBaseChanged_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("success reply") << QString();
    QTest::newRow("HTTP error") << QStringLiteral("http500");
}

// Discovery switches the API base while the region request is still waiting for its answer; the
// late reply must still reach its own handler.
void TestApiFramework::replyAfterBaseChanged()
{
    QFETCH(QString, fault);
    // The reply comes late on purpose, but well within the time-out, also on a busy machine.
    qputenv("ORV_REQUEST_TIMEOUT_MS", "10000");
    AppConfig::instance().reload();
    const auto restore = qScopeGuard([] {
        qputenv("ORV_REQUEST_TIMEOUT_MS", "800");
        AppConfig::instance().reload();
    });
    // The region answer waits 500 ms, so discovery finishes first; a 500 status is added to the
    // failing row.
    QJsonObject entry = obj({{QStringLiteral("delayMs"), 500}});
    if (!fault.isEmpty())
        entry.insert(QStringLiteral("fault"), fault);
    // The same server under "localhost" rather than the address in baseUrl(), so the base visibly
    // changes while the same server still answers.
    const QString otherBase = QStringLiteral("http://localhost:%1").arg(m_server.port());
    const QJsonObject failed = obj({{QStringLiteral("fault"), QStringLiteral("http500")}});
    QJsonObject scenario = endpointScenario(kRegion, entry);
    // Three copies fail and "kr" names otherBase. The configured base is on this machine, so a
    // local discovered base is accepted here.
    scenario.insert(QStringLiteral("discovery"),
                    obj({{QStringLiteral("us"), failed}, {QStringLiteral("eu"), failed}, {QStringLiteral("ca"), failed},
                         {QStringLiteral("kr"), obj({{QStringLiteral("base"), otherBase}})}}));
    QVERIFY(m_server.setScenario(scenario));

    auto client = newClient();
    QSignalSpy httpCode(client.get(), &VoHttpManager::getHttpCode);
    QSignalSpy region(client.get(), &VoHttpManager::sendIsChinaIp);
    QSignalSpy found(client.get(), &VoHttpManager::domainNameFromWebStatus);
    // Region first, so its request was built against the old base before discovery changes it.
    client->checkRegion();
    client->getDomainNameFromWeb();
    QTRY_COMPARE(found.size(), 1);
    QCOMPARE(client->apiBase(), otherBase);

    // The reply belongs to the request, not to the base of the moment: it reaches its handler.
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(QStringLiteral("接口应答状态")), 5000);
    QVERIFY(!LogCapture::contains(QStringLiteral("无效接口")));
    // Exactly one outcome: the region signal on success or getHttpCode with 500 on failure.
    QTRY_COMPARE_WITH_TIMEOUT(region.size() + httpCode.size(), 1, 5000);
    QCOMPARE(region.size(), fault.isEmpty() ? 1 : 0);
    if (!fault.isEmpty())
        QCOMPARE(httpCode.first(), (QVariantList{QStringLiteral("checkRegion"), 500}));
}

// Each row gives the four discovery copies us, eu, kr and ca an optional fault, an optional delay
// and an optional base, and states how many signals are expected and which base should result.
void TestApiFramework::discovery_data()
{
    QTest::addColumn<QJsonObject>("locations");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<QString>("expectedBase");   // "<unchanged>" keeps the built-in base

    // A null fault or base and a zero delay leave that key out of the entry.
    const auto loc = [](const char *fault, int delayMs, const char *base) {
        QJsonObject o;
        if (fault)
            o.insert(QStringLiteral("fault"), QLatin1String(fault));
        if (delayMs)
            o.insert(QStringLiteral("delayMs"), delayMs);
        if (base)
            o.insert(QStringLiteral("base"), QLatin1String(base));
        return o;
    };
    // kr at 150 ms beats us at 700 ms; the later good copy does not emit a second signal.
    QTest::newRow("Europe fails, Korea answers before the United States")
        << obj({{QStringLiteral("eu"), loc("http500", 0, nullptr)},
                {QStringLiteral("kr"), loc(nullptr, 150, "https://kr.example.test")},
                {QStringLiteral("us"), loc(nullptr, 700, "https://us.example.test")},
                {QStringLiteral("ca"), loc("drop", 0, nullptr)}})
        << 1 << "https://kr.example.test";
    QTest::newRow("all four fail")
        << obj({{QStringLiteral("eu"), loc("http500", 0, nullptr)}, {QStringLiteral("kr"), loc("drop", 0, nullptr)},
                {QStringLiteral("us"), loc("http500", 0, nullptr)}, {QStringLiteral("ca"), loc("http500", 0, nullptr)}})
        << 0 << "<unchanged>";
    QJsonObject garbage = loc(nullptr, 0, nullptr);
    garbage.insert(QStringLiteral("raw"), QStringLiteral("<html>not a discovery file</html>"));
    QTest::newRow("a file that decodes to nothing")
        << obj({{QStringLiteral("us"), garbage}, {QStringLiteral("eu"), loc("http500", 0, nullptr)},
                {QStringLiteral("kr"), loc("http500", 0, nullptr)}, {QStringLiteral("ca"), loc("http500", 0, nullptr)}})
        << 0 << "<unchanged>";
    // A broken copy counts as failed: the next good one is awaited.
    QTest::newRow("a captive portal's page first, a good copy later")
        << obj({{QStringLiteral("us"), loc("html", 0, nullptr)}, {QStringLiteral("eu"), garbage},
                {QStringLiteral("kr"), loc("http500", 0, nullptr)},
                {QStringLiteral("ca"), loc(nullptr, 300, "https://ca.example.test")}})
        << 1 << "https://ca.example.test";
    // us is plain HTTP to another host and eu is ftp, so both are ignored; the loopback http at
    // 300 ms is taken, as the configured base is local too.
    QTest::newRow("a plain-HTTP base first, a good copy later")
        << obj({{QStringLiteral("us"), loc(nullptr, 0, "http://api.evil.test")},
                {QStringLiteral("eu"), loc(nullptr, 0, "ftp://api.example.test")},
                {QStringLiteral("kr"), loc(nullptr, 300, "http://127.0.0.1:1")},
                {QStringLiteral("ca"), loc("http500", 0, nullptr)}})
        << 1 << "http://127.0.0.1:1";
}

void TestApiFramework::discovery()
{
    QFETCH(QJsonObject, locations);
    QFETCH(int, emitted);
    QFETCH(QString, expectedBase);
    QVERIFY(m_server.setScenario(obj({{QStringLiteral("discovery"), locations}})));

    auto client = newClient();
    const QString before = client->apiBase();
    QSignalSpy found(client.get(), &VoHttpManager::domainNameFromWebStatus);
    client->getDomainNameFromWeb();
    // Five requests: the lookup made when the client starts plus the four copies.
    QTRY_COMPARE(m_server.records().size() >= 5, true);   // the start-up lookup and four copies
    // 1200 ms is past the slowest copy at 700 ms, so a second signal would have shown by now.
    QTest::qWait(1200);                                    // past the slowest copy

    QCOMPARE(found.size(), emitted);
    if (emitted)
        QCOMPARE(found.first().at(0).toBool(), true);
    const QString base = expectedBase == QLatin1String("<unchanged>") ? before : expectedBase;
    QCOMPARE(client->apiBase(), base);
    // A discovered base is also stored in DataManager, not only in the client.
    QCOMPARE(DataManager::getInstance()->getDomainName(), base);
}

// A copy of the discovery file fetched over HTTPS may still name this machine or a private
// network: where the configured base is not on this machine, such a base is ignored like a
// broken copy, however its address is written.
void TestApiFramework::discoveredLocalBaseIgnored()
{
    const QString configured = QStringLiteral("https://api.example.test");
    // The configured base is not on this machine, which is what makes local discovered bases count
    // as broken.
    qputenv("ORV_API_DOMAIN", configured.toUtf8());
    AppConfig::instance().reload();
    // configureClient puts back the server's own settings after this case.
    const auto restore = qScopeGuard([this] { m_server.configureClient(); });
    DataManager::getInstance()->setDomainName(configured);
    const auto base = [](const QString &b, int delayMs = 0) {
        return obj({{QStringLiteral("base"), b}, {QStringLiteral("delayMs"), delayMs}});
    };
    QVERIFY(m_server.setScenario(obj({{QStringLiteral("discovery"),
                                       obj({{QStringLiteral("us"), base(QStringLiteral("http://127.0.0.1:9999"))},
                                            {QStringLiteral("eu"), base(QStringLiteral("https://localhost:9999"))},
                                            {QStringLiteral("ca"), base(QStringLiteral("https://2130706433"))},
                                            {QStringLiteral("kr"), base(QStringLiteral("https://0x7f000001"))}})}})));
    auto client = newClient();
    QSignalSpy found(client.get(), &VoHttpManager::domainNameFromWebStatus);
    client->getDomainNameFromWeb();
    QTRY_COMPARE(m_server.records().size() >= 5, true);
    // All four copies are ignored, each with its own log line, and no signal fires.
    QTRY_COMPARE_WITH_TIMEOUT(LogCapture::lines().filter(QStringLiteral("discovery copy ignored")).size(), 4, 5000);
    QCOMPARE(found.size(), 0);
    QCOMPARE(client->apiBase(), configured);

    // Private and link-local addresses too; a base of the wider network is taken.
    QVERIFY(m_server.setScenario(obj({{QStringLiteral("discovery"),
                                       obj({{QStringLiteral("us"), base(QStringLiteral("https://10.1.2.3"))},
                                            {QStringLiteral("eu"), base(QStringLiteral("https://[fe80::1]"))},
                                            {QStringLiteral("ca"), base(QStringLiteral("https://192.168.7.7:8443"))},
                                            {QStringLiteral("kr"), base(QStringLiteral("https://kr.example.test"), 400)}})}})));
    client->getDomainNameFromWeb();
    QVERIFY(found.wait(5000));
    QCOMPARE(client->apiBase(), QStringLiteral("https://kr.example.test"));
    // 4 from the first round plus 3 from this round gives 7; the kr copy is taken and adds no
    // line.
    QCOMPARE(LogCapture::lines().filter(QStringLiteral("discovery copy ignored")).size(), 7);
}

// Endless answers of every kind of reply are cut off at that kind's limit and fail as the
// kind fails. The request time-out is set far out, so only the limit can end them.
void TestApiFramework::sizeLimit_data()
{
    // kind holds a ReplyKind cast to int. failure holds the SIGNAL() string of the signal that
    // reports the failure; it is empty for discovery, which reports none.
    QTest::addColumn<QJsonObject>("scenario");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("failure");   // the signal that reports it, if any

    const QJsonObject endless = obj({{QStringLiteral("fault"), QStringLiteral("endless")}});
    const QJsonObject failed = obj({{QStringLiteral("fault"), QStringLiteral("http500")}});
    QTest::newRow("API envelope") << endpointScenario(kRegion, endless) << kRegion
                                  << int(VoHttpManager::ReplyKind::Api) << QByteArray(SIGNAL(getHttpCode(QString, int)));
    QTest::newRow("public IP") << obj({{QStringLiteral("publicIp"), QJsonArray{endless}}}) << QStringLiteral("/ip")
                               << int(VoHttpManager::ReplyKind::PublicIp)
                               << QByteArray(SIGNAL(sendGetIpIsProxyIp(bool, QString, QString)));
    QTest::newRow("discovery") << obj({{QStringLiteral("discovery"),
                                        obj({{QStringLiteral("us"), endless}, {QStringLiteral("eu"), failed},
                                             {QStringLiteral("ca"), failed}, {QStringLiteral("kr"), failed}})}})
                               << QStringLiteral("/discovery/us/cookie.txt") << int(VoHttpManager::ReplyKind::Discovery)
                               << QByteArray();
    QTest::newRow("reachability") << obj({{QStringLiteral("probe"), endless}}) << QStringLiteral("/probe")
                                  << int(VoHttpManager::ReplyKind::Reachability)
                                  << QByteArray(SIGNAL(sendRequestUrlStatus(bool)));
    // A quarter MiB of gzip that would inflate to 256 MiB is taken as what it is.
    const QJsonObject bomb = obj({{QStringLiteral("fault"), QStringLiteral("gzipbomb")}, {QStringLiteral("inflatedMb"), 256}});
    QTest::newRow("public IP, compressed") << obj({{QStringLiteral("publicIp"), QJsonArray{bomb}}}) << QStringLiteral("/ip")
                                           << int(VoHttpManager::ReplyKind::PublicIp)
                                           << QByteArray(SIGNAL(sendGetIpIsProxyIp(bool, QString, QString)));
}

void TestApiFramework::sizeLimit()
{
    QFETCH(QJsonObject, scenario);
    QFETCH(QString, path);
    QFETCH(int, kind);
    QFETCH(QByteArray, failure);

    // Saved so the time-out can be put back exactly as it was.
    const QByteArray timeout = qgetenv("ORV_REQUEST_TIMEOUT_MS");
    qputenv("ORV_REQUEST_TIMEOUT_MS", "600000");
    AppConfig::instance().reload();
    QVERIFY(m_server.setScenario(scenario));
    // The public-IP lookup runs at construction; the other kinds are started here.
    auto client = std::make_unique<VoHttpManager>();
    // Built from the SIGNAL() string, as the signal differs from row to row; null for discovery.
    std::unique_ptr<QSignalSpy> failed(failure.isEmpty() ? nullptr : new QSignalSpy(client.get(), failure.constData()));
    QSignalSpy found(client.get(), &VoHttpManager::domainNameFromWebStatus);
    const QString before = client->apiBase();
    if (path == kRegion)
        client->checkRegion();
    else if (path.contains(QLatin1String("cookie.txt")))
        client->getDomainNameFromWeb();
    else if (path == QLatin1String("/probe"))
        client->requestUrl(m_server.probeUrl());

    // The cut-off line names the full URL, so it can only match this row's request.
    const QString cutOff = QStringLiteral("reply over its size limit, cut off: ") + m_server.baseUrl() + path;
    const bool seen = QTest::qWaitFor([&]() { return LogCapture::contains(cutOff) && (!failed || !failed->isEmpty()); },
                                      20000);
    // Restored before any QVERIFY, since a failing check returns early and would otherwise leave
    // the 600 s time-out for later cases.
    qputenv("ORV_REQUEST_TIMEOUT_MS", timeout);
    AppConfig::instance().reload();
    QVERIFY2(seen, qPrintable(LogCapture::lines().join(QLatin1Char('\n'))));

    const QString line = LogCapture::lines().filter(cutOff).first();
    // The line reports the bytes received so far and the length the server announced.
    const QRegularExpressionMatch received
        = QRegularExpression(QStringLiteral("received (\\d+) bytes, announced (\\d+)")).match(line);
    QVERIFY2(received.hasMatch(), qPrintable(line));
    const qint64 limit = VoHttpManager::replyLimit(VoHttpManager::ReplyKind(kind));
    // Either count may exceed the limit: an announced length over it can end the reply before the
    // bytes arrive.
    QVERIFY2(qMax(received.captured(1).toLongLong(), received.captured(2).toLongLong()) > limit, qPrintable(line));
    // What arrived while this thread was busy comes on top of the limit, a few chunks at most.
    QVERIFY2(received.captured(1).toLongLong() < limit + 16 * 1024 * 1024, qPrintable(line));
    if (path == kRegion)
        QCOMPARE(failed->first().at(0).toString(), QStringLiteral("checkRegion"));
    if (path == QLatin1String("/probe"))
        QCOMPARE(failed->first().at(0).toBool(), false);
    if (path == QLatin1String("/ip"))
        QCOMPARE(failed->first().at(2).toString(), QStringLiteral("应答错误"));
    // An endless discovery copy neither emits a signal nor changes the base.
    QCOMPARE(found.size(), 0);
    QCOMPARE(client->apiBase(), before);
    // No time-out appears in the log, so the size limit alone ended each reply.
    QVERIFY(!LogCapture::contains(QStringLiteral("请求超时")));
}

// A plain GET that stops mid-body is cancelled after the request time-out and reported
// as that kind's failure.
void TestApiFramework::plainGetTimesOut()
{
    // The probe sends part of its body and then stops, so only the request time-out can end it.
    QVERIFY(m_server.setScenario(obj({{QStringLiteral("probe"), obj({{QStringLiteral("fault"), QStringLiteral("stall")}})}})));
    auto client = newClient();
    QSignalSpy reached(client.get(), &VoHttpManager::sendRequestUrlStatus);
    client->requestUrl(m_server.probeUrl());
    QVERIFY(reached.wait(5000));
    QCOMPARE(reached.first().at(0).toBool(), false);
    // The time-out line is the URL followed by the time-out text.
    QVERIFY(LogCapture::contains(m_server.probeUrl() + QStringLiteral(" 请求超时")));
    QVERIFY(!client->reachabilityOk());
}

void TestApiFramework::requestsInFlightSurviveOthers_data()
{
    QTest::addColumn<bool>("reportFirst");
    QTest::newRow("reachability check, then a report") << false;
    QTest::newRow("report, then a public-IP lookup") << true;
}

// A request sent while another one waits for its slow answer leaves that one alone.
void TestApiFramework::requestsInFlightSurviveOthers()
{
    QFETCH(bool, reportFirst);
    // Each row delays its first request by 400 ms, so the second request is sent while the first
    // is still waiting.
    const QJsonObject slow = obj({{QStringLiteral("delayMs"), 400}});
    QVERIFY(m_server.setScenario(reportFirst ? endpointScenario(QStringLiteral("/api/system/operation"), slow)
                                             : obj({{QStringLiteral("probe"), slow}})));
    auto client = newClient();
    QSignalSpy reached(client.get(), &VoHttpManager::sendRequestUrlStatus);
    QSignalSpy recorded(client.get(), &VoHttpManager::sendOperationRecordStatus);
    if (reportFirst) {
        client->sendOperationRecord(QStringLiteral("uninstall"));
        // Waiting for the server's record ensures the first request really is in flight before the
        // second goes out.
        QTRY_COMPARE_WITH_TIMEOUT(m_server.records(QStringLiteral("/api/system/operation")).size(), 1, 5000);
        client->requestWebAddress();
    } else {
        client->requestUrl(m_server.probeUrl());
        QTRY_COMPARE_WITH_TIMEOUT(m_server.records(QStringLiteral("/probe")).size(), 1, 5000);
        client->sendOperationRecord(QStringLiteral("uninstall"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(recorded.size(), 1, 5000);
    QVERIFY(recorded.first().at(0).toBool());
    if (!reportFirst) {
        QTRY_COMPARE_WITH_TIMEOUT(reached.size(), 1, 5000);
        QVERIFY(reached.first().at(0).toBool());
    }
    // No time-out logged: neither request was cancelled because of the other.
    QVERIFY2(!LogCapture::contains(QStringLiteral("请求超时")), qPrintable(LogCapture::lines().join(QLatin1Char('\n'))));
}

void TestApiFramework::longBodyLoggedCut()
{
    // With the envelope {"code":0,"msg":""} (19 characters) around it, the body is 100019
    // characters, which matches "1000\d\d" below.
    const QString longText(100000, QLatin1Char('m'));
    QVERIFY(m_server.setScenario(endpointScenario(
        kRegion, obj({{QStringLiteral("body"), obj({{QStringLiteral("code"), 0}, {QStringLiteral("msg"), longText}})}}))));
    auto client = newClient();
    QSignalSpy region(client.get(), &VoHttpManager::sendIsChinaIp);
    client->checkRegion();
    // The reply is still handled in full; only its log lines are cut.
    QVERIFY(region.wait(5000));
    const QStringList lines = LogCapture::lines().filter(QStringLiteral("mmmmmmmm"));
    QVERIFY(!lines.isEmpty());
    for (const QString &line : lines) {
        // Each logged copy stays under 5000 characters and states the full length.
        QVERIFY2(line.size() < 5000, qPrintable(line.left(200)));
        QVERIFY2(line.contains(QRegularExpression(QStringLiteral("cut, 1000\\d\\d characters in all"))),
                 qPrintable(line.right(200)));
    }
}

// The unattended programs' waits end with the answers they wait for: discovery when every
// copy has failed, the reports when they are answered, whatever the public-IP lookup does.
// The request time-out is set far out, so a wait that ran into it would show.
void TestApiFramework::reportWait()
{
    // Every discovery copy fails at once, and the operation report is answered after 300 ms.
    const QJsonObject failed = obj({{QStringLiteral("fault"), QStringLiteral("http500")}});
    QVERIFY(m_server.setScenario(obj(
        {{QStringLiteral("discovery"), obj({{QStringLiteral("us"), failed}, {QStringLiteral("eu"), failed},
                                            {QStringLiteral("ca"), failed}, {QStringLiteral("kr"), failed}})},
         {QStringLiteral("endpoints"),
          obj({{QStringLiteral("/api/system/operation"),
                obj({{QStringLiteral("fault"), QStringLiteral("delay")}, {QStringLiteral("delayMs"), 300}})}})}})));
    auto client = newClient();
    // 30 s lies far beyond the 15 s bound below, so a wait that ran into the time-out would show.
    qputenv("ORV_REQUEST_TIMEOUT_MS", "30000");
    AppConfig::instance().reload();
    const auto restore = qScopeGuard([] {
        qputenv("ORV_REQUEST_TIMEOUT_MS", "800");
        AppConfig::instance().reload();
    });

    QElapsedTimer clock;
    clock.start();
    // Blocks until discovery is over; finishing in under 15 s shows it ended when the last copy
    // failed.
    ReportWait::discover(*client);
    QVERIFY2(clock.elapsed() < 15000, "discovery waited for the time-out after every copy had failed");
    // The start-up lookup plus four copies, with no retries.
    QCOMPARE(m_server.records().size(), 5);   // the start-up lookup and four copies
    QVERIFY(!client->isDiscovering());

    // The public-IP lookup stalls, so settle must not wait for it.
    QVERIFY(m_server.setScenario(obj({{QStringLiteral("publicIp"),
                                       QJsonArray{obj({{QStringLiteral("fault"), QStringLiteral("stall")}})}}})));
    client->requestWebAddress();
    QSignalSpy recorded(client.get(), &VoHttpManager::sendOperationRecordStatus);
    client->httpRequestFormdate(m_server.baseUrl() + QStringLiteral("/api/system/operation"), VoHttpManager::buildForm({}));
    // Returns true once the operation report has been answered, while the stalled GET is still
    // running.
    QVERIFY(ReportWait::settle(*client));
    QCOMPARE(recorded.size(), 1);
    const QList<ApiCall *> calls = client->findChildren<ApiCall *>();
    // The stalled lookup shows up as an ApiCall child with method Get that is still running.
    QVERIFY2(std::any_of(calls.begin(), calls.end(),
                         [](ApiCall *call) { return call->method() == ApiCall::Method::Get && call->isRunning(); }),
             "the stalled lookup should still be under way");
}

// The configured API base is used only where nobody on the way can read the session.
void TestApiFramework::bases_data()
{
    // Each row sets one configured base and says whether the client takes it.
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("used");
    QTest::newRow("https") << QStringLiteral("https://api.example.test") << true;
    // The server's own loopback base, the only row whose request is actually answered.
    QTest::newRow("loopback http") << m_server.baseUrl() << true;
    QTest::newRow("loopback name") << QStringLiteral("http://localhost:%1").arg(m_server.port()) << true;
    QTest::newRow("IPv6 loopback") << QStringLiteral("http://[::1]:9") << true;
    QTest::newRow("other http") << QStringLiteral("http://api.evil.test") << false;
    QTest::newRow("http to a private address") << QStringLiteral("http://10.1.2.3:8080") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("garbage") << QStringLiteral("<html>captive portal</html>") << false;
    QTest::newRow("no scheme") << QStringLiteral("api.example.test") << false;
    // A base that carries a user name is refused, even over HTTPS.
    QTest::newRow("with a user") << QStringLiteral("https://me@api.example.test") << false;
}

void TestApiFramework::bases()
{
    QFETCH(QString, base);
    QFETCH(bool, used);
    DataManager::getInstance()->setDomainName(base);
    auto client = newClient();
    // A refused base leaves apiBase empty and logs exactly one refusal line.
    QCOMPARE(client->apiBase(), used ? base : QString());
    QCOMPARE(LogCapture::lines().filter(QStringLiteral("configured API base refused")).size(), used ? 0 : 1);

    QSignalSpy httpCode(client.get(), &VoHttpManager::getHttpCode);
    QSignalSpy region(client.get(), &VoHttpManager::sendIsChinaIp);
    const int seen = m_server.records().size();
    client->checkRegion();
    // Only the server's base can answer, so the region signal must arrive.
    if (base == m_server.baseUrl()) {
        QVERIFY(region.wait(5000));
        return;
    }
    // The other accepted bases point where nothing answers, so the case ends here.
    if (used)
        return;
    // Refused: reported as failed, sent nowhere.
    QVERIFY(httpCode.wait(5000));
    QCOMPARE(httpCode.first().at(0).toString(), QStringLiteral("checkRegion"));
    QVERIFY(LogCapture::contains(QStringLiteral("request not sent, the address is not HTTPS: /api/system/region")));
    // The request never reached the server: its record count is unchanged.
    QCOMPARE(m_server.records().size(), seen);
}

// The hostile-server table. Each limit ends the request and its connection: the client
// reports the failure within a second of the limit (the server sees the socket closed by
// then, where it keeps one open), the process stays small, and the next request of the
// same client gets through.
void TestApiFramework::limitsCloseTheConnection_data()
{
    // setting names the environment entry for the row's limit and limitMs its value;
    // downloadFailure is the start of the expected failure text for a download.
    QTest::addColumn<QJsonObject>("scenario");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("setting");   // the limit's environment entry
    QTest::addColumn<int>("limitMs");          // 0: a limit reached when the bytes are there
    QTest::addColumn<QString>("downloadFailure");   // how a download's failure starts

    const auto fault = [](const char *f) { return obj({{QStringLiteral("fault"), QLatin1String(f)}}); };
    // The body arrives one byte every 20 ms, so no byte-count limit is reached before the time
    // limit.
    const QJsonObject trickle = obj({{QStringLiteral("fault"), QStringLiteral("trickle")}, {QStringLiteral("intervalMs"), 20}});
    const QJsonObject failed = fault("http500");
    const QByteArray timeout("ORV_REQUEST_TIMEOUT_MS");
    const QByteArray deadline("ORV_DOWNLOAD_DEADLINE_MS");
    const auto download = [](const QJsonObject &entry) {
        return obj({{QStringLiteral("downloads"), obj({{QStringLiteral("/files/hostile"), entry}})}});
    };
    const QString file = QStringLiteral("/files/hostile");
    QTest::newRow("API request, endless headers") << endpointScenario(kRegion, fault("headerflood")) << kRegion
                                                   << timeout << 1000 << QString();
    QTest::newRow("API request, one endless header line") << endpointScenario(kRegion, fault("headerline")) << kRegion
                                                           << timeout << 1000 << QString();
    QTest::newRow("API request, one byte at a time") << endpointScenario(kRegion, trickle) << kRegion << timeout
                                                     << 1000 << QString();
    QTest::newRow("API request, one-byte chunks without end") << endpointScenario(kRegion, fault("chunks")) << kRegion
                                                               << timeout << 1000 << QString();
    QTest::newRow("API request, stalled") << endpointScenario(kRegion, fault("stall")) << kRegion << timeout << 1000
                                          << QString();
    QTest::newRow("API request, body beyond its announced length") << endpointScenario(kRegion, fault("lies"))
                                                                    << kRegion << timeout << 1000 << QString();
    // No setting and limitMs 0: this row ends on the byte-size limit, not on time.
    QTest::newRow("API reply over its size limit") << endpointScenario(kRegion, fault("endless")) << kRegion
                                                   << QByteArray() << 0 << QString();
    // 1024 MiB once inflated; the 1000 ms time-out still applies.
    QTest::newRow("API request, compressed body")
        << endpointScenario(kRegion, obj({{QStringLiteral("fault"), QStringLiteral("gzipbomb")},
                                          {QStringLiteral("inflatedMb"), 1024}}))
        << kRegion << timeout << 1000 << QString();
    QTest::newRow("API request, redirect loop")
        << endpointScenario(kRegion, obj({{QStringLiteral("fault"), QStringLiteral("redirect")},
                                          {QStringLiteral("location"), kRegion}}))
        << kRegion << timeout << 1000 << QString();
    // A redirect from HTTPS to plain HTTP also ends the request.
    QTest::newRow("API request, redirect from HTTPS to plain HTTP")
        << endpointScenario(kRegion, obj({{QStringLiteral("fault"), QStringLiteral("redirect")},
                                          {QStringLiteral("location"), QStringLiteral("http://api.example.test/x")}}))
        << kRegion << timeout << 1000 << QString();
    QTest::newRow("plain GET, endless headers") << obj({{QStringLiteral("probe"), fault("headerflood")}})
                                                << QStringLiteral("/probe") << timeout << 1000 << QString();
    QTest::newRow("discovery, one byte at a time")
        << obj({{QStringLiteral("discovery"), obj({{QStringLiteral("us"), trickle}, {QStringLiteral("eu"), failed},
                                                   {QStringLiteral("ca"), failed}, {QStringLiteral("kr"), failed}})}})
        << QStringLiteral("/discovery/us/cookie.txt") << timeout << 1000 << QString();
    // Downloads use ORV_DOWNLOAD_DEADLINE_MS at 1500 ms instead of the request time-out.
    QTest::newRow("download, one byte at a time") << download(trickle) << file << deadline << 1500 << "too slow";
    QTest::newRow("download, one-byte chunks without end") << download(fault("chunks")) << file << deadline << 1500
                                                            << "too slow";
    QTest::newRow("download, one endless header line") << download(fault("headerline")) << file << deadline << 1500
                                                        << "headers over their limit";
    QTest::newRow("download, redirect loop")
        << download(obj({{QStringLiteral("fault"), QStringLiteral("redirect")}, {QStringLiteral("location"), file}}))
        << file << deadline << 1500 << "redirect loop";
}

void TestApiFramework::limitsCloseTheConnection()
{
    QFETCH(QJsonObject, scenario);
    QFETCH(QString, path);
    QFETCH(QByteArray, setting);
    QFETCH(int, limitMs);
    QFETCH(QString, downloadFailure);

    // The download lands in this temporary install path, which must be empty again afterwards.
    QTemporaryDir folder;
    DataManager::getInstance()->setInstallPath(folder.path());
    // Set before the row's own entry, so for API rows, whose entry is ORV_REQUEST_TIMEOUT_MS, the
    // row's 1000 ms overrides the 600000.
    qputenv("ORV_REQUEST_TIMEOUT_MS", "600000");
    if (!setting.isEmpty())
        qputenv(setting.constData(), QByteArray::number(limitMs));
    AppConfig::instance().reload();
    // Puts the time-out back to 800 ms and removes the download deadline so no later case inherits
    // them.
    const auto restore = qScopeGuard([] {
        qputenv("ORV_REQUEST_TIMEOUT_MS", "800");
        qunsetenv("ORV_DOWNLOAD_DEADLINE_MS");
        AppConfig::instance().reload();
    });
    QVERIFY(m_server.setScenario(scenario));
    auto client = newClient();
    QSignalSpy failedDownload(client.get(), &VoHttpManager::sendDownloadFileFailed);
    QSignalSpy httpCode(client.get(), &VoHttpManager::getHttpCode);
    QSignalSpy timedOut(client.get(), &VoHttpManager::sendTimeOutInterface);
    QSignalSpy reached(client.get(), &VoHttpManager::sendRequestUrlStatus);
    QElapsedTimer clock;
    clock.start();
    if (path == kRegion)
        client->checkRegion();
    else if (path == QLatin1String("/probe"))
        client->requestUrl(m_server.probeUrl());
    else if (path.contains(QLatin1String("cookie.txt")))
        client->getDomainNameFromWeb();
    else
        client->httpRequestFile(m_server.baseUrl() + path, 1);

    // What reports the end: the failure signals, or for discovery the end of its calls.
    const auto reported = [&]() {
        if (path == kRegion)
            return httpCode.size() + timedOut.size() > 0;
        if (path == QLatin1String("/probe"))
            return !reached.isEmpty();
        if (path.contains(QLatin1String("cookie.txt")))
            return !client->isDiscovering();
        return !failedDownload.isEmpty();
    };
    QVERIFY2(QTest::qWaitFor(reported, 30000), "the failure was never reported");
    const qint64 elapsed = clock.elapsed();
    // With a 1000 ms limit the failure must come within 2000 ms of the start.
    if (limitMs > 0)
        QVERIFY2(elapsed <= limitMs + 1000, qPrintable(QString::number(elapsed)));
    if (path == QLatin1String("/probe"))
        QCOMPARE(reached.first().at(0).toBool(), false);
    if (!downloadFailure.isEmpty()) {
        QVERIFY2(failedDownload.first().at(1).toString().startsWith(downloadFailure),
                 qPrintable(failedDownload.first().at(1).toString()));
        // Hidden files are listed too, so a partial or temporary file left behind would fail the
        // check.
        QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    // Where the server kept the connection open, it saw it closed by the time the failure
    // was reported, give or take its own pace.
    QVERIFY(!m_server.records(path).isEmpty());
    // The scenario is scanned as text for faults in which the server closes the connection itself,
    // where there is no close by the client to observe.
    const QString fault = QJsonDocument(scenario).toJson(QJsonDocument::Compact);
    const bool keepsOpen = !fault.contains(QLatin1String("\"gzipbomb\"")) && !fault.contains(QLatin1String("\"redirect\""));
    const auto closedAfter = [&]() {
        // -1 while the server has not yet seen the connection closed.
        return m_server.records(path).first().toObject().value(QLatin1String("closedAfterMs")).toInt(-1);
    };
    if (keepsOpen) {
        QVERIFY2(QTest::qWaitFor([&]() { return closedAfter() >= 0; }, 2000), "the server never saw the connection closed");
        if (limitMs > 0)
            QVERIFY2(closedAfter() <= limitMs + 1000, qPrintable(QString::number(closedAfter())));
    }

    // The process never held much of what the server sent.
    QFile status(QStringLiteral("/proc/self/status"));
    QVERIFY(status.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch peak
        = QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+) kB")).match(QString::fromLatin1(status.readAll()));
    QVERIFY(peak.hasMatch());
    // 100 * 1024 kB, i.e. 100 MiB.
    QVERIFY2(peak.captured(1).toLongLong() < 100 * 1024, qPrintable(peak.captured(0)));

    // The same client must still get a request through after the limit ended the previous one.
    QVERIFY(m_server.reset());
    QSignalSpy region(client.get(), &VoHttpManager::sendIsChinaIp);
    client->checkRegion();
    QVERIFY2(region.wait(5000), qPrintable(LogCapture::lines().join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestApiFramework)
#include "tst_api_framework.moc"
