// The installer-facing calls against the stand-in server: the form fields each one sends,
// and what the region, init and operation-record replies do.
#include "ApiTestSupport.h"
#include "Operating.h"
#include "VoHttpManager.h"

#include <QLocale>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using Call = std::function<void(VoHttpManager &)>;
using Fields = QList<QPair<QString, QString>>;
// Call and Fields must be registered metatypes to be used as QTest data columns in
// formFields_data.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(Fields)

namespace {
// initTestCase checks that Operating sorts these two as region_data's rows assume.
const QString kChinaIp = QStringLiteral("114.114.114.114");
const QString kOtherIp = QStringLiteral("8.8.8.8");

// Same reply envelope, with "ok" as the default msg.
QJsonObject reply(int code, const QJsonObject &data, const QString &msg = QStringLiteral("ok"))
{
    return QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), data}};
}

// A scenario with a single endpoint; every other path gets the server's default answer.
QJsonObject answer(const QString &path, const QJsonObject &body)
{
    return QJsonObject{{QStringLiteral("endpoints"), QJsonObject{{path, QJsonObject{{QStringLiteral("body"), body}}}}}};
}
} // namespace

class TestApiCalls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void formFields_data();
    void formFields();
    void firstInstallFlag();
    void region_data();
    void region();
    void initReply();
    void initMode_data();
    void initMode();
    void initOtherCodes();
    void operationRecord();
    void localLanguage_data();
    void localLanguage();

private:
    QJsonObject sentOnce(const QString &path);

    QTemporaryDir m_sysroot;
    StandIn m_server;
};

// Checking Operating's classification here makes a wrong address fail once, up front, instead of
// as a confusing region row.
void TestApiCalls::initTestCase()
{
    QVERIFY(m_sysroot.isValid());
    QVERIFY(startApiTestEnvironment(m_server, m_sysroot));
    Operating operating;
    QVERIFY(!operating.isOutsideChinaIp(kChinaIp));
    QVERIFY(operating.isOutsideChinaIp(kOtherIp));
}

// Only the domain is reset. Other DataManager values carry over between slots, so initReply and
// initMode set the values they later read.
void TestApiCalls::init()
{
    QVERIFY(m_server.reset());
    DataManager::getInstance()->setDomainName(m_server.baseUrl());
}

// The one request the server saw at `path`; empty if there was not exactly one.
QJsonObject TestApiCalls::sentOnce(const QString &path)
{
    // Waits up to 5 s for the first request at `path`. It returns an empty object both on timeout
    // and when more than one request is already recorded, so the caller's comparisons fail in
    // either case. A duplicate arriving after that first check goes unseen.
    const QString p = path;
    StandIn &server = m_server;
    if (!QTest::qWaitFor([&server, p]() { return !server.records(p).isEmpty(); }, 5000))
        return QJsonObject();
    const QJsonArray records = m_server.records(path);
    return records.size() == 1 ? records.first().toObject() : QJsonObject();
}

void TestApiCalls::formFields_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Fields>("fields");

    const QString log = QStringLiteral("/api/system/log");
    // Every pushLog row passes type "T", status "S" and info "I ü", so each row shows which of
    // these its flag sends. The "ü" also checks that non-ASCII text survives the form encoding.
    const auto push = [](const char *flag) {
        return Call([flag](VoHttpManager &c) {
            c.pushLog(QLatin1String(flag), QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("I ü"));
        });
    };
    QTest::newRow("checkRegion: empty form")
        << Call([](VoHttpManager &c) { c.checkRegion(); }) << QStringLiteral("/api/system/region") << Fields{};
    QTest::newRow("pushLog p2p") << push("p2p") << log
                                 << Fields{{"flag", "p2p"}, {"status", "S"}, {"info", "I ü"}};
    QTest::newRow("pushLog language") << push("language") << log
                                      << Fields{{"flag", "language"}, {"type", "T"}, {"language", "I ü"}};
    QTest::newRow("pushLog zarn2") << push("zarn2") << log << Fields{{"flag", "zarn2"}, {"status", "S"}};
    QTest::newRow("pushLog delay") << push("delay") << log << Fields{{"flag", "delay"}, {"data", "I ü"}};
    QTest::newRow("pushLog start: flag only") << push("start") << log << Fields{{"flag", "start"}};
    // Flag matching is case-sensitive: "Language" takes the flag-only path, like "start".
    QTest::newRow("pushLog other flag, case-sensitive") << push("Language") << log << Fields{{"flag", "Language"}};
    // An empty type is still sent as a field with an empty value, not left out.
    QTest::newRow("pushLog language, Linux: empty type is sent")
        << Call([](VoHttpManager &c) { c.pushLog(QStringLiteral("language"), QString(), QStringLiteral("1"), QStringLiteral("_en")); })
        << log << Fields{{"flag", "language"}, {"type", ""}, {"language", "_en"}};
    QTest::newRow("sendOperationRecord")
        << Call([](VoHttpManager &c) { c.sendOperationRecord(QStringLiteral("uninstall")); })
        << QStringLiteral("/api/system/operation") << Fields{{"type", "uninstall"}};
    QTest::newRow("pushLanguage")
        << Call([](VoHttpManager &c) { c.pushLanguage(3, QStringLiteral("_ru")); })
        << QStringLiteral("/api/system/push_language") << Fields{{"type", "3"}, {"language", "_ru"}};
}

void TestApiCalls::formFields()
{
    QFETCH(Call, call);
    QFETCH(QString, path);
    QFETCH(Fields, fields);

    auto client = newClient();
    call(*client);
    const QJsonObject record = sentOnce(path);
    // Each call's record must also carry signature "ok" before its fields are compared.
    QCOMPARE(record.value(QLatin1String("signature")).toString(), QStringLiteral("ok"));
    Fields sent;
    for (const QJsonValue &f : record.value(QLatin1String("fields")).toArray())
        sent.append({f[QLatin1String("name")].toString(), f[QLatin1String("value")].toString()});
    QCOMPARE(sent, fields);
}

void TestApiCalls::firstInstallFlag()
{
    // A fresh system root: the first init on the machine says "0", every later one "1".
    const QString path = QStringLiteral("/api/system/index");
    auto client = newClient();
    client->getInitInfo();
    // The flag is read from the record's "form" object. The reset in between clears the records,
    // so the second sentOnce sees only the second request, made on the same client and the same
    // temporary root.
    QCOMPARE(sentOnce(path).value(QLatin1String("form")).toObject().value(QLatin1String("is_first_install")).toString(),
             QStringLiteral("0"));
    QVERIFY(m_server.reset());
    client->getInitInfo();
    QCOMPARE(sentOnce(path).value(QLatin1String("form")).toObject().value(QLatin1String("is_first_install")).toString(),
             QStringLiteral("1"));
}

void TestApiCalls::region_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<bool>("china");

    // wl counts only as the number 1: the text "1" leaves a China address reported as China. A
    // non-zero code reports false whatever the data.
    const auto data = [](const QJsonValue &wl, const QString &ip) {
        return QJsonObject{{QStringLiteral("wl"), wl}, {QStringLiteral("ip"), ip}};
    };
    QTest::newRow("China address") << reply(0, data(0, kChinaIp)) << true;
    QTest::newRow("other address") << reply(0, data(0, kOtherIp)) << false;
    QTest::newRow("whitelisted China address") << reply(0, data(1, kChinaIp)) << false;
    QTest::newRow("wl as text is not a whitelist") << reply(0, data(QStringLiteral("1"), kChinaIp)) << true;
    QTest::newRow("error code") << reply(5, data(0, kChinaIp)) << false;
}

void TestApiCalls::region()
{
    QFETCH(QJsonObject, body);
    QFETCH(bool, china);
    QVERIFY(m_server.setScenario(answer(QStringLiteral("/api/system/region"), body)));
    auto client = newClient();
    QSignalSpy spy(client.get(), &VoHttpManager::sendIsChinaIp);
    client->checkRegion();
    // Polls until exactly one emission, then checks its value.
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(0).toBool(), china);
}

void TestApiCalls::initReply()
{
    DataManager *dm = DataManager::getInstance();
    // Presets that the reply must either keep or overwrite: the model 2 is kept despite
    // default_mode, and the KCP port stays because srv_ports has no such key.
    dm->setVpnModel(2);
    dm->setKcpVpnPort(QStringLiteral("2000"));
    dm->setSupportProtocols(QStringLiteral("old"));
    const QJsonObject data{
        {QStringLiteral("private_agreement"), QStringLiteral("/p")},
        {QStringLiteral("service_agreement"), QStringLiteral("/s")},
        {QStringLiteral("wap_article_help_list"), QStringLiteral("https://h.example.test")},
        // Missing "wap_article_notice_list" stores an empty text.
        {QStringLiteral("email_verification_switch"), 1},        // a number, not text: 0
        {QStringLiteral("p2p_switch"), QStringLiteral("1")},
        {QStringLiteral("default_mode"), QStringLiteral("openvpn")},
        {QStringLiteral("srv_ports"), QJsonObject{{QStringLiteral("tcp"), QStringLiteral("4102")},
                                                  {QStringLiteral("upd"), QStringLiteral("4101")}}},
        {QStringLiteral("app_store_download_url"), QStringLiteral("https://apps.example.test")},
        {QStringLiteral("support_protocols"), QStringLiteral("zarn2")}};
    // Preset so the missing notice key can be seen to clear it to empty.
    dm->setNoticeListUrl(QStringLiteral("stale"));
    QVERIFY(m_server.setScenario(answer(QStringLiteral("/api/system/index"), reply(0, data))));

    auto client = newClient();
    QSignalSpy spy(client.get(), &VoHttpManager::initSystemStatus);
    client->getInitInfo();
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(0).toInt(), 0);
    QCOMPARE(dm->getPrivacyPolicyUrl(), QStringLiteral("/p"));
    QCOMPARE(dm->getUserAgreementUrl(), QStringLiteral("/s"));
    QCOMPARE(dm->getHelpListUrl(), QStringLiteral("https://h.example.test"));
    QCOMPARE(dm->getNoticeListUrl(), QString());
    QCOMPARE(dm->getEmailVerificationSwitch(), 0);
    QCOMPARE(dm->getP2pSwitch(), 1);
    QCOMPARE(dm->getVpnModel(), 2);                    // already chosen: kept
    QCOMPARE(dm->getTcpVpnPort(), QStringLiteral("4102"));
    // The UDP port comes from the reply's "upd" key.
    QCOMPARE(dm->getUdpVpnPort(), QStringLiteral("4101"));
    QCOMPARE(dm->getKcpVpnPort(), QStringLiteral("2000")); // absent key: unchanged
    QCOMPARE(dm->getAppStoreDownloadUrl(), QStringLiteral("https://apps.example.test"));
    QCOMPARE(dm->getSupportProtocols(), QStringLiteral(""));
}

void TestApiCalls::initMode_data()
{
    // One expected model per default_mode text, for each system type. Unknown and missing text
    // give the same value. On Linux only zarn2-wss gives something other than 1.
    QTest::addColumn<QString>("defaultMode");
    QTest::addColumn<int>("windowsMode");
    QTest::addColumn<int>("linuxMode");
    QTest::newRow("zarn2-udp") << "zarn2-udp" << 1 << 1;
    QTest::newRow("zarn2-wss") << "zarn2-wss" << 2 << 2;
    QTest::newRow("kcp") << "kcp" << 4 << 1;
    QTest::newRow("orv") << "orv" << 7 << 1;
    QTest::newRow("unknown") << "quantum" << 3 << 1;
    QTest::newRow("missing") << "" << 3 << 1;
}

void TestApiCalls::initMode()
{
    QFETCH(QString, defaultMode);
    QFETCH(int, windowsMode);
    QFETCH(int, linuxMode);
    DataManager *dm = DataManager::getInstance();
    // Reset to 0 so default_mode is applied; initReply shows that an already chosen model is kept.
    dm->setVpnModel(0);
    QJsonObject data;
    if (!defaultMode.isEmpty())
        data.insert(QStringLiteral("default_mode"), defaultMode);
    QVERIFY(m_server.setScenario(answer(QStringLiteral("/api/system/index"), reply(0, data))));

    auto client = newClient();
    QSignalSpy spy(client.get(), &VoHttpManager::initSystemStatus);
    client->getInitInfo();
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(dm->getVpnModel(), dm->getSystemType() == QLatin1String("linux") ? linuxMode : windowsMode);
}

void TestApiCalls::initOtherCodes()
{
    DataManager *dm = DataManager::getInstance();
    dm->setPrivacyPolicyUrl(QStringLiteral("kept"));
    const QJsonObject data{{QStringLiteral("private_agreement"), QStringLiteral("/new")}};

    // Code 1000 emits initSystemStatus with 1000; code 7 emits nothing. Neither writes the reply's
    // data, so the privacy URL stays "kept".
    for (int code : {1000, 7}) {
        QVERIFY(m_server.reset());
        QVERIFY(m_server.setScenario(answer(QStringLiteral("/api/system/index"), reply(code, data))));
        auto client = newClient();
        QSignalSpy spy(client.get(), &VoHttpManager::initSystemStatus);
        client->getInitInfo();
        // Waits on getStatus() rather than the spy, since for code 7 no signal ever comes.
        QTRY_VERIFY(client->getStatus());
        QCOMPARE(spy.size(), code == 1000 ? 1 : 0);
        if (code == 1000)
            QCOMPARE(spy.first().at(0).toInt(), 1000);
        QCOMPARE(dm->getPrivacyPolicyUrl(), QStringLiteral("kept"));
    }
}

void TestApiCalls::operationRecord()
{
    // The success flag is true only for code 0; the reply's msg is passed on either way.
    for (int code : {0, 3}) {
        QVERIFY(m_server.setScenario(answer(QStringLiteral("/api/system/operation"),
                                            reply(code, QJsonObject(), QStringLiteral("msg %1").arg(code)))));
        auto client = newClient();
        QSignalSpy spy(client.get(), &VoHttpManager::sendOperationRecordStatus);
        client->sendOperationRecord(QStringLiteral("uninstall"));
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.first().at(0).toBool(), code == 0);
        QCOMPARE(spy.first().at(1).toString(), QStringLiteral("msg %1").arg(code));
    }
}

void TestApiCalls::localLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    // Taiwan and mainland Chinese both map to 1; Japanese emits nothing.
    QTest::addColumn<int>("index");   // -1: nothing emitted
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << 0;
    QTest::newRow("Chinese, Taiwan") << QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan) << 1;
    QTest::newRow("Chinese, China") << QLocale(QLocale::Chinese, QLocale::China) << 1;
    QTest::newRow("Korean") << QLocale(QLocale::Korean) << 5;
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish) << 7;
    QTest::newRow("Japanese") << QLocale(QLocale::Japanese) << -1;
}

void TestApiCalls::localLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(int, index);
    // The default locale is restored right after the call and before any comparison, so a failing
    // row does not leave its locale set for later rows. The spy is read without waiting because
    // the emission is expected during the call itself.
    const QLocale saved;
    QLocale::setDefault(locale);
    auto client = newClient();
    QSignalSpy spy(client.get(), &VoHttpManager::sendDefaultLanguage);
    client->getLocalLanguage();
    QLocale::setDefault(saved);
    QCOMPARE(spy.size(), index < 0 ? 0 : 1);
    if (index >= 0)
        QCOMPARE(spy.first().at(0).toInt(), index);
}

QTEST_MAIN(TestApiCalls)
#include "tst_api_calls.moc"
