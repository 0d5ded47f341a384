// Account calls against the stand-in server: the login short-cut, the expired-session
// flows, error positions, the external-account form, the user record.
#include "ApiTestSupport.h"
#include "VoHttpManager.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Fields = QList<QPair<QString, QString>>;
Q_DECLARE_METATYPE(Fields)

namespace {

// Each path must match the one the client posts to exactly: records() and the scenario endpoints
// are looked up by this text, so a mismatch shows up as zero records rather than as an error.
const QString kLogin = QStringLiteral("/api/account/login");
const QString kThird = QStringLiteral("/api/account/third_login");
const QString kVisitor = QStringLiteral("/api/account/visitor_login");
const QString kInfo = QStringLiteral("/api/account/get_info");

// Builds the reply envelope the server returns. The default msg "m" is why several success signals
// below are expected to carry "m".
QJsonObject body(int code, const QJsonObject &data = QJsonObject(), const QString &msg = QStringLiteral("m"))
{
    return QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), data}};
}

// Nests each path → {"body": reply} under "endpoints", the scenario shape setScenario takes.
// QJsonObject::insert replaces, so if a path is listed twice the later body wins.
QJsonObject answers(const QList<QPair<QString, QJsonObject>> &bodies)
{
    QJsonObject endpoints;
    for (const auto &b : bodies)
        endpoints.insert(b.first, QJsonObject{{QStringLiteral("body"), b.second}});
    return QJsonObject{{QStringLiteral("endpoints"), endpoints}};
}

// Turns a recorded request's "fields" array into ordered name/value pairs. Order is kept, so
// comparing against a Fields list also checks the order the client sent them in. A record without
// "fields" gives an empty list.
Fields fieldsOf(const QJsonValue &record)
{
    Fields sent;
    for (const QJsonValue &f : record[QLatin1String("fields")].toArray())
        sent.append({f[QLatin1String("name")].toString(), f[QLatin1String("value")].toString()});
    return sent;
}

// Read-modify-write of the stored UserInfo, so only the session changes and the other account
// fields stay as they were.
void setSession(const QString &session)
{
    UserInfo info = DataManager::getInstance()->getUserInfo();
    info.session = session;
    DataManager::getInstance()->setUserInfo(info);
}

} // namespace

// Every slot shares the DataManager singleton, so init() puts back the account state each case
// starts from.
class TestApiAccounts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void loginShortcut();
    void loginSuccessStoresSession();
    void loginExpired_data();
    void loginExpired();
    void userInfoExpiredLogsInAgain();
    void visitorExpired();
    void errorPosition_data();
    void errorPosition();
    void thirdLoginFields_data();
    void thirdLoginFields();
    void userInfoRecord();
    void signOutKeepsAccount();

private:
    QJsonArray waitForRecords(const QString &path, int count);

    // Temporary root passed to startApiTestEnvironment; it lives for the whole run, so files
    // written by one slot are still there in later ones.
    QTemporaryDir m_sysroot;
    StandIn m_server;
};

void TestApiAccounts::initTestCase()
{
    QVERIFY(m_sysroot.isValid());
    QVERIFY(startApiTestEnvironment(m_server, m_sysroot));
}

void TestApiAccounts::init()
{
    QVERIFY(m_server.reset());
    DataManager *data = DataManager::getInstance();
    data->setDomainName(m_server.baseUrl());
    data->setUserInfo(UserInfo());
    data->setUserName(QStringLiteral("me@example.org"));
    data->setUserPassword(QStringLiteral("pw-1"));
    data->setIsVisitorLogin(false);
    data->setIsVisitorLoginStatus(false);
    data->setIsLoginStatus(false);
}

// Polls up to 5 s until at least `count` requests reached `path`. On timeout it only warns and
// returns what did arrive, so the caller's size check reports the shortfall. `server` is captured
// by reference because StandIn lives in the test object.
QJsonArray TestApiAccounts::waitForRecords(const QString &path, int count)
{
    StandIn &server = m_server;
    if (!QTest::qWaitFor([&server, path, count]() { return server.records(path).size() >= count; }, 5000))
        qWarning("fewer requests than expected");
    return m_server.records(path);
}

// A stored session plus the same account makes userLogin answer at once: the spy already holds one
// emission without waiting. The 200 ms pause gives any stray request time to reach the server
// before checking that none was posted.
void TestApiAccounts::loginShortcut()
{
    setSession(QStringLiteral("s-1"));
    auto client = newClient();
    QSignalSpy spy(client.get(), &VoHttpManager::loginStatus);
    client->userLogin(QStringLiteral("me@example.org"), QStringLiteral("pw-1"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first(), (QVariantList{true, QStringLiteral("login success"), -1}));
    QTest::qWait(200);
    QVERIFY(m_server.records(kLogin).isEmpty());
}

void TestApiAccounts::loginSuccessStoresSession()
{
    QVERIFY(m_server.setScenario(answers({{kLogin, body(0, {{QStringLiteral("session"), QStringLiteral("s-new")}})}})));
    // Set to true first, so the successful login can be seen to switch it off.
    DataManager::getInstance()->setIsVisitorLogin(true);
    auto client = newClient();
    QSignalSpy spy(client.get(), &VoHttpManager::loginStatus);
    client->userLogin(QStringLiteral("a@example.org"), QStringLiteral("secret"));
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.first(), (QVariantList{true, QStringLiteral("m"), -1}));
    QCOMPARE(DataManager::getInstance()->getUserInfo().session, QStringLiteral("s-new"));
    QVERIFY(!DataManager::getInstance()->getIsVisitorLogin());
    // The login form sends email before password.
    QCOMPARE(fieldsOf(m_server.records(kLogin).first()),
             (Fields{{"email", "a@example.org"}, {"password", "secret"}}));
    // The session is not written to the log.
    QVERIFY(!LogCapture::contains(QStringLiteral("s-new")));
}

void TestApiAccounts::loginExpired_data()
{
    QTest::addColumn<bool>("visitor");
    QTest::newRow("visitor switch on: switched off, nothing else") << true;
    QTest::newRow("visitor switch off: logs in again with the stored account") << false;
}

// Every login answers "expired" here: the re-login is tried once, and since it carried no
// session it ends with a failure instead of another round.
void TestApiAccounts::loginExpired()
{
    QFETCH(bool, visitor);
    // Both the third-party login and the plain login answer 2000; only the plain one carries
    // "expired", which is the text the non-visitor row expects back.
    QVERIFY(m_server.setScenario(answers({{kThird, body(2000)}, {kLogin, body(2000, {}, QStringLiteral("expired"))}})));
    setSession(QStringLiteral("s-old"));
    DataManager::getInstance()->setIsVisitorLogin(visitor);
    auto client = newClient();
    QSignalSpy spy(client.get(), &VoHttpManager::loginStatus);
    client->thirdLogin(QStringLiteral("google"));
    QVERIFY(!waitForRecords(kThird, 1).isEmpty());
    // The visitor row expects no signal, so a fixed 500 ms wait gives a wrong login time to arrive
    // before checking. The other row waits on the spy instead.
    QTest::qWait(visitor ? 500 : 0);
    if (visitor) {
        QVERIFY(spy.isEmpty());
        QVERIFY(m_server.records(kLogin).isEmpty());
    } else {
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.first().at(0).toBool(), false);
        QCOMPARE(spy.first().at(1).toString(), QStringLiteral("expired"));
        const QJsonArray logins = m_server.records(kLogin);
        QCOMPARE(logins.size(), 1);
        QCOMPARE(fieldsOf(logins.first()), (Fields{{"email", "me@example.org"}, {"password", "pw-1"}}));
        // The re-login carries no _session header: the old session is dropped before retrying,
        // which is why the retry ends in failure rather than another round.
        QVERIFY(logins.first()[QLatin1String("headers")][QLatin1String("_session")].toString().isEmpty());
    }
    // Both rows end the same way: visitor flag off, session cleared, forceLogin() true.
    QVERIFY(!DataManager::getInstance()->getIsVisitorLogin());
    QVERIFY(DataManager::getInstance()->getUserInfo().session.isEmpty());
    QVERIFY(client->forceLogin());
}

// An expired get_info leads to a login with the stored account. That login succeeds, so
// loginStatus reports true, userInfoStatus never fires, and the new session s-2 is stored.
void TestApiAccounts::userInfoExpiredLogsInAgain()
{
    QVERIFY(m_server.setScenario(answers({{kInfo, body(2000)},
                                          {kLogin, body(0, {{QStringLiteral("session"), QStringLiteral("s-2")}})}})));
    setSession(QStringLiteral("s-old"));
    auto client = newClient();
    QSignalSpy login(client.get(), &VoHttpManager::loginStatus);
    QSignalSpy info(client.get(), &VoHttpManager::userInfoStatus);
    client->getUserInfoAfterLogin();
    QVERIFY(login.wait(5000));
    QCOMPARE(login.first().at(0).toBool(), true);
    QVERIFY(info.isEmpty());
    QCOMPARE(DataManager::getInstance()->getUserInfo().session, QStringLiteral("s-2"));
    // After an expiry the short-cut is off for this instance.
    client->userLogin(QStringLiteral("me@example.org"), QStringLiteral("pw-1"));
    // Two login records: the automatic re-login and this explicit call. Although s-2 is stored for
    // the same account, the explicit call still goes to the server.
    QCOMPARE(waitForRecords(kLogin, 2).size(), 2);
}

void TestApiAccounts::visitorExpired()
{
    QVERIFY(m_server.setScenario(answers({{kInfo, body(2000)},
                                          {kVisitor, body(0, {{QStringLiteral("session"), QStringLiteral("v-1")}})}})));
    setSession(QStringLiteral("s-old"));
    DataManager::getInstance()->setIsVisitorLogin(true);
    // Precondition: with the visitor flag on, this reports visitor-only mode, which sends the
    // expiry to visitor_login rather than login.
    QVERIFY(DataManager::getInstance()->getIsOnlyUseVisitorMode());
    auto client = newClient();
    QSignalSpy spy(client.get(), &VoHttpManager::visitorLoginStatus);
    client->getUserInfoAfterLogin();
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.first(), (QVariantList{true, QStringLiteral("m"), -1}));
    QCOMPARE(DataManager::getInstance()->getUserInfo().session, QStringLiteral("v-1"));
    QVERIFY(DataManager::getInstance()->getIsVisitorLoginStatus());
}

void TestApiAccounts::errorPosition_data()
{
    // error_position is only read when it is decimal text; a JSON number and a missing key both
    // give 0.
    QTest::addColumn<QJsonObject>("data");
    QTest::addColumn<int>("position");
    QTest::newRow("decimal text") << QJsonObject{{QStringLiteral("error_position"), QStringLiteral("2")}} << 2;
    QTest::newRow("JSON number reads as 0") << QJsonObject{{QStringLiteral("error_position"), 2}} << 0;
    QTest::newRow("absent") << QJsonObject() << 0;
}

void TestApiAccounts::errorPosition()
{
    QFETCH(QJsonObject, data);
    QFETCH(int, position);
    // Register fails (code 5, "bad") and forget succeeds; both are sent back to back on one client
    // to show their replies don't cross.
    QVERIFY(m_server.setScenario(answers({{QStringLiteral("/api/account/register"), body(5, data, QStringLiteral("bad"))},
                                          {QStringLiteral("/api/account/forget"), body(0)}})));
    auto client = newClient();
    QSignalSpy reg(client.get(), &VoHttpManager::registerStatus);
    QSignalSpy forget(client.get(), &VoHttpManager::findPasswdStatus);
    client->userRegister(QStringLiteral("a@example.org"), QStringLiteral("p"), QStringLiteral("1234"));
    client->findPasswd(QStringLiteral("a@example.org"), QStringLiteral("p2"), QStringLiteral("99"));
    QVERIFY(reg.wait(5000));
    QCOMPARE(reg.first(), (QVariantList{false, QStringLiteral("bad"), position}));
    // forget may already have arrived while the test waited on reg, so its spy is checked before
    // waiting.
    QVERIFY(!forget.isEmpty() || forget.wait(5000));
    QCOMPARE(forget.first(), (QVariantList{true, QStringLiteral("m"), -1}));
    // The register form sends code, email, password: a different order from the userRegister
    // arguments.
    QCOMPARE(fieldsOf(m_server.records(QStringLiteral("/api/account/register")).first()),
             (Fields{{"code", "1234"}, {"email", "a@example.org"}, {"password", "p"}}));
}

void TestApiAccounts::thirdLoginFields_data()
{
    // The id field is guid for google and fuid for facebook; any other platform sends none.
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("idField");
    QTest::newRow("google") << "google" << "guid";
    QTest::newRow("facebook") << "facebook" << "fuid";
    QTest::newRow("other platform sends no id") << "apple" << QString();
}

void TestApiAccounts::thirdLoginFields()
{
    QFETCH(QString, platform);
    QFETCH(QString, idField);
    auto client = newClient();
    client->thirdLogin(platform);
    const QJsonArray sent = waitForRecords(kThird, 1);
    QCOMPARE(sent.size(), 1);
    QStringList names;
    for (const auto &f : fieldsOf(sent.first()))
        names.append(f.first);
    // Expected order: platform, email, nickname, the optional id field, then avatar. The check
    // after this also requires the first field's value to be the platform name itself.
    QStringList expected{"platform", "email", "nickname"};
    if (!idField.isEmpty())
        expected.append(idField);
    expected.append(QStringLiteral("avatar"));
    QCOMPARE(names, expected);
    QCOMPARE(fieldsOf(sent.first()).first().second, platform);
}

void TestApiAccounts::userInfoRecord()
{
    QVERIFY(m_server.setScenario(answers({{kInfo, body(0, {{QStringLiteral("username"), QStringLiteral("u-77")},
                                                           {QStringLiteral("radius_pass"), QStringLiteral("rp")},
                                                           {QStringLiteral("uid"), 77},
                                                           {QStringLiteral("rd"), QStringLiteral("r")},
                                                           {QStringLiteral("email"), QStringLiteral("b@example.org")},
                                                           {QStringLiteral("is_visitor"), 0}})}})));
    // Set on so the reply's is_visitor 0 can be seen to clear it.
    DataManager::getInstance()->setIsVisitorLogin(true);
    // The session is stored after construction: keeping s-late shows the request uses the store's
    // current session. The reply carries no session, so the stored one stays.
    auto client = newClient();
    // The session arrives after the client exists (the credential store answers late).
    UserInfo stored;
    stored.session = QStringLiteral("s-late");
    DataManager::getInstance()->setUserInfo(stored);
    QSignalSpy spy(client.get(), &VoHttpManager::userInfoStatus);
    client->getUserInfoAfterLogin();
    QVERIFY(spy.wait(5000));
    // userInfoStatus carries two arguments, not the three of the login signals.
    QCOMPARE(spy.first(), (QVariantList{true, QStringLiteral("m")}));
    const UserInfo info = DataManager::getInstance()->getUserInfo();
    QCOMPARE(info.username, QStringLiteral("u-77"));
    QCOMPARE(info.radiusPass, QStringLiteral("rp"));
    QCOMPARE(info.uid, 77);
    QCOMPARE(info.session, QStringLiteral("s-late"));
    // The reply's email becomes the stored user name.
    QCOMPARE(DataManager::getInstance()->getUserName(), QStringLiteral("b@example.org"));
    QVERIFY(DataManager::getInstance()->getIsLoginStatus());
    QVERIFY(!DataManager::getInstance()->getIsVisitorLogin());
}

// signOut clears only the session. uid and username survive, and since they were stored after
// construction, signOut works on the store's current record.
void TestApiAccounts::signOutKeepsAccount()
{
    auto client = newClient();
    // The account is stored after the client exists: signing out keeps it all the same.
    UserInfo info;
    info.session = QStringLiteral("s-9");
    info.uid = 5;
    info.username = QStringLiteral("u");
    DataManager::getInstance()->setUserInfo(info);
    client->signOut();
    const UserInfo after = DataManager::getInstance()->getUserInfo();
    QVERIFY(after.session.isEmpty());
    QCOMPARE(after.uid, 5);
    QCOMPARE(after.username, QStringLiteral("u"));
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestApiAccounts)
#include "tst_api_accounts.moc"
