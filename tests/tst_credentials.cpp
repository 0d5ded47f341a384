#include "AppConfig.h"
#include "DataManager.h"
#include "TestFiles.h"

#include <qt5keychain/keychain.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

// The remembered password and the session token live in the system's credential store
// where one can be reached, and stay in "OrvData.json" (owner-only) where none can.
// The table cases run fresh copies of this program (child processes, each with its own
// store instance and environment) on user data files of older versions.
class TestCredentials : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void oldFiles_data();
    void oldFiles();
    void storeCallsRunNoEvents();
    void lookupsWaitForTheFirstFrame();

private:
    struct ChildResult {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    ChildResult runChild(const QString &mode, const QString &dir, const QString &password,
                         const QString &session, const QMap<QString, QString> &env);
    QString storeRead(const QString &key, bool *found);
    void storeWrite(const QString &key, const QString &secret);
    void storeRemove(const QString &key);

    QString m_service;
    bool m_storeReachable = false;
};

namespace {

using Environment = QMap<QString, QString>;

// "events": a zero-timer armed before a settings read, a store look-up and a write must
// not have run when they return.
int eventsChild(DataManager *data, const QString &dir)
{
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    data->readDataFromFile(dir);
    data->getUserPassword();
    data->setUserPassword(QStringLiteral("changed"));
    data->writeDataToFile(dir);
    const bool firedDuringCalls = fired;
    QCoreApplication::processEvents();
    QTextStream(stdout) << (firedDuringCalls ? "events-ran" : fired ? "no-events-during-calls" : "timer-lost")
                        << Qt::endl;
    return 0;
}

// "held": the session while look-ups are held, then once they are released.
int heldChild(DataManager *data, const QString &dir)
{
    data->holdSecretLookups();
    data->readDataFromFile(dir);
    const QString held = data->getUserInfo().session;
    data->releaseSecretLookups();
    QTextStream(stdout) << "held: " << (held.isEmpty() ? QStringLiteral("empty") : held)
                        << "; released: " << data->getUserInfo().session << Qt::endl;
    return 0;
}

// The child: read the folder's user data file, say whether the secrets are the expected
// ones, and in "write" mode write the file back.
int childMain(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    AppConfig::instance().reload();
    const QString dir = QString::fromLocal8Bit(argv[3]) + QLatin1Char('/');
    DataManager *data = DataManager::getInstance();
    if (qstrcmp(argv[2], "events") == 0)
        return eventsChild(data, dir);
    if (qstrcmp(argv[2], "held") == 0)
        return heldChild(data, dir);
    if (!data->readDataFromFile(dir))
        return 2;
    const bool match = data->getUserPassword() == qEnvironmentVariable("ORV_CHILD_EXPECT_PASSWORD")
        && data->getUserInfo().session == qEnvironmentVariable("ORV_CHILD_EXPECT_SESSION");
    QTextStream(stdout) << (match ? "secrets-match" : "secrets-differ") << Qt::endl;
    if (qstrcmp(argv[2], "write") == 0 && !data->writeDataToFile(dir))
        return 3;
    return 0;
}

bool waitFor(QKeychain::Job *job)
{
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    job->start();
    loop.exec();
    return job->error() != QKeychain::OtherError && job->error() != QKeychain::NoBackendAvailable;
}

QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

mode_t permissions(const QString &name)
{
    struct stat info{};
    return stat(QFile::encodeName(name).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// An older version's file: both secrets in clear, the password holding a quote and a
// backslash, which the file keeps JSON-escaped.
const QByteArray kEscaped = "{\"userName\":\"old@example.org\",\"userPassword\":\"pw\\\"q\\\\9-LEAKA\",\"session\":\"sess-LEAKB\",\"softUseLanguage\":\"_ru\"}";

} // namespace

void TestCredentials::initTestCase()
{
    m_service = QStringLiteral("OrvVPN-tst-credentials-%1").arg(QCoreApplication::applicationPid());
    QKeychain::ReadPasswordJob probe(m_service);
    probe.setAutoDelete(false);
    probe.setKey(QStringLiteral("probe"));
    m_storeReachable = waitFor(&probe);
    if (!m_storeReachable)
        qWarning("no secret service reachable: the cases that need one are skipped");
}

void TestCredentials::cleanup()
{
    if (m_storeReachable) {
        storeRemove(QStringLiteral("userPassword"));
        storeRemove(QStringLiteral("session"));
    }
}

TestCredentials::ChildResult TestCredentials::runChild(const QString &mode, const QString &dir,
                                                       const QString &password, const QString &session,
                                                       const QMap<QString, QString> &env)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORV_CREDENTIAL_SERVICE"), m_service);
    environment.insert(QStringLiteral("ORV_CREDENTIAL_TIMEOUT_MS"), QStringLiteral("4000"));
    environment.insert(QStringLiteral("ORV_CHILD_EXPECT_PASSWORD"), password);
    environment.insert(QStringLiteral("ORV_CHILD_EXPECT_SESSION"), session);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("PKEXEC_UID"));
    // An empty value in `env` removes the variable.
    for (auto it = env.begin(); it != env.end(); ++it) {
        if (it.value().isEmpty())
            environment.remove(it.key());
        else
            environment.insert(it.key(), it.value());
    }

    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, dir});
    ChildResult result;
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished();
        return result;
    }
    result.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    result.out = child.readAllStandardOutput();
    result.err = child.readAllStandardError();
    return result;
}

QString TestCredentials::storeRead(const QString &key, bool *found)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setAutoDelete(false);
    job.setKey(key);
    waitFor(&job);
    *found = job.error() == QKeychain::NoError;
    return job.textData();
}

void TestCredentials::storeWrite(const QString &key, const QString &secret)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setAutoDelete(false);
    job.setKey(key);
    job.setTextData(secret);
    waitFor(&job);
}

void TestCredentials::storeRemove(const QString &key)
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setAutoDelete(false);
    job.setKey(key);
    waitFor(&job);
}

void TestCredentials::oldFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("password");   // as the file gives it; empty when it does not parse
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<Environment>("env");
    QTest::addColumn<bool>("storeUsed");

    const QString escapedPassword = QStringLiteral("pw\"q\\9-LEAKA");
    QTest::newRow("escaped password") << kEscaped << escapedPassword << "sess-LEAKB" << "old@example.org"
                                      << Environment() << true;
    QTest::newRow("file cut short")
        << QByteArray(R"({"userName":"old@example.org","userPassword":"cut-LEAKA","session":"cut-LEAKB)")
        << QString() << QString() << QString() << Environment() << true;
    QTest::newRow("invalid byte")
        << QByteArray("{\"userName\":\"old@example.org\",\"note\":\"\xff\",\"userPassword\":\"bad-LEAKA\","
                      "\"session\":\"bad-LEAKB\",\"softUseLanguage\":\"_ru\"}")
        << "bad-LEAKA" << "bad-LEAKB" << "old@example.org" << Environment() << true;
    QTest::newRow("session bus socket missing")
        << kEscaped << escapedPassword << "sess-LEAKB" << "old@example.org"
        << Environment{{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orv-bus"}} << false;
    // As under pkexec: no bus address, no runtime folder, a display to autolaunch a bus on.
    QTest::newRow("elevated, no session bus")
        << kEscaped << escapedPassword << "sess-LEAKB" << "old@example.org"
        << Environment{{"DBUS_SESSION_BUS_ADDRESS", ""}, {"XDG_RUNTIME_DIR", ""}, {"PKEXEC_UID", "1000"},
                       {"DISPLAY", ":0"}}
        << false;
}

void TestCredentials::oldFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, password);
    QFETCH(QString, session);
    QFETCH(QString, userName);
    QFETCH(Environment, env);
    QFETCH(bool, storeUsed);
    if (storeUsed && !m_storeReachable)
        QSKIP("needs a secret service (run inside dbus-run-session with gnome-keyring)");

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString name = tmp.path() + QStringLiteral("/OrvData.json");
    QVERIFY(writeFile(name, content));
    const auto checkLog = [](const ChildResult &run) {
        QVERIFY2(run.out.contains("secrets-match"), run.out.constData());
        QVERIFY2(!run.err.contains("LEAKA"), run.err.constData());
        QVERIFY2(!run.err.contains("LEAKB"), run.err.constData());
    };
    bool found = false;

    // Reading alone leaves the store as it was.
    const ChildResult read = runChild(QStringLiteral("read"), tmp.path(), password, session, env);
    QCOMPARE(read.exitCode, 0);
    checkLog(read);
    if (m_storeReachable) {
        storeRead(QStringLiteral("userPassword"), &found);
        QVERIFY(!found);
        storeRead(QStringLiteral("session"), &found);
        QVERIFY(!found);
    }

    const ChildResult write = runChild(QStringLiteral("write"), tmp.path(), password, session, env);
    QCOMPARE(write.exitCode, 0);
    checkLog(write);
    QCOMPARE(write.err.count("credential store not reachable"), storeUsed ? 0 : 1);
    const QByteArray written = readFile(name);
    const QJsonObject obj = QJsonDocument::fromJson(written).object();
    QCOMPARE(permissions(name), mode_t(0600));
    QCOMPARE(obj.value("userName").toString(), userName);
    if (storeUsed) {
        // Moved into the store; the file no longer carries them.
        QVERIFY(!written.contains("LEAKA"));
        QVERIFY(!written.contains("LEAKB"));
        QCOMPARE(storeRead(QStringLiteral("userPassword"), &found), password);
        QCOMPARE(found, !password.isEmpty());
        QCOMPARE(storeRead(QStringLiteral("session"), &found), session);
    } else {
        // Kept in the file, since nothing else can keep them.
        QCOMPARE(obj.value("userPassword").toString(), password);
        QCOMPARE(obj.value("session").toString(), session);
        if (m_storeReachable) {
            storeRead(QStringLiteral("userPassword"), &found);
            QVERIFY(!found);
        }
    }

    // The next run finds them where they were put.
    const ChildResult again = runChild(QStringLiteral("read"), tmp.path(), password, session, env);
    QCOMPARE(again.exitCode, 0);
    checkLog(again);
}

// The store's answers are waited for on its own thread: a timer due during a settings
// read, a look-up or a write does not run until the caller returns to its event loop.
void TestCredentials::storeCallsRunNoEvents()
{
    if (!m_storeReachable)
        QSKIP("needs a secret service (run inside dbus-run-session with gnome-keyring)");
    storeWrite(QStringLiteral("userPassword"), QStringLiteral("from-the-store"));
    QTemporaryDir tmp;
    QVERIFY(writeFile(tmp.path() + QStringLiteral("/OrvData.json"), R"({"userName":"events@example.org"})"));

    const ChildResult run = runChild(QStringLiteral("events"), tmp.path(), QString(), QString(), {});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("no-events-during-calls"), run.out.constData());
    bool found = false;
    QCOMPARE(storeRead(QStringLiteral("userPassword"), &found), QStringLiteral("changed"));
}

// Held look-ups (until a window's first frame) answer at once with what is known; once
// released, the store's answer is in force.
void TestCredentials::lookupsWaitForTheFirstFrame()
{
    if (!m_storeReachable)
        QSKIP("needs a secret service (run inside dbus-run-session with gnome-keyring)");
    storeWrite(QStringLiteral("session"), QStringLiteral("stored-session"));
    QTemporaryDir tmp;
    QVERIFY(writeFile(tmp.path() + QStringLiteral("/OrvData.json"), R"({"userName":"held@example.org"})"));

    const ChildResult run = runChild(QStringLiteral("held"), tmp.path(), QString(), QString(), {});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("held: empty; released: stored-session"), run.out.constData());
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--child") == 0)
        return childMain(argc, argv);
    QGuiApplication app(argc, argv);
    TestCredentials test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_credentials.moc"
