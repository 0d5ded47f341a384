#include "AppConfig.h"
#include "DataManager.h"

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

// The remembered password and the session token live in the system's credential store,
// never in "OrvData.json". Each case runs a fresh copy of this program (a child process
// with its own store instance and environment) on a user data file of an older version
// that still holds both secrets in clear.
class TestCredentials : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void takeOver_data();
    void takeOver();

private:
    struct ChildResult {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    ChildResult runChild(const QString &dir, const QString &expectedPassword,
                         const QMap<QString, QString> &env = {});
    QString storeRead(const QString &key, bool *found);
    void storeRemove(const QString &key);

    QString m_service;
    bool m_storeReachable = false;
};

namespace {

using Environment = QMap<QString, QString>;

const char kPassword[] = "cl3ar-t3xt-pw";
const char kSession[] = "cl3ar-t3xt-session";

// The child: read the folder's user data file, say whether the password is the expected
// one, write the file back.
int childMain(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    AppConfig::instance().reload();
    const QString dir = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/');
    DataManager *data = DataManager::getInstance();
    if (!data->readDataFromFile(dir))
        return 2;
    const bool match = data->getUserPassword() == qEnvironmentVariable("ORV_CHILD_EXPECT_PASSWORD")
        && data->getUserInfo().session == qEnvironmentVariable("ORV_CHILD_EXPECT_SESSION");
    QTextStream(stdout) << (match ? "secrets-match" : "secrets-differ") << Qt::endl;
    return data->writeDataToFile(dir) ? 0 : 3;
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

void writeOldFile(const QString &dir)
{
    QJsonObject obj{{"userName", "old@example.org"}, {"userPassword", kPassword},
                    {"session", kSession}, {"isBootUp", true}, {"softUseLanguage", "_ru"}};
    QFile file(dir + QStringLiteral("/OrvData.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(obj).toJson());
}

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

TestCredentials::ChildResult TestCredentials::runChild(const QString &dir, const QString &expectedPassword,
                                                       const QMap<QString, QString> &env)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORV_CREDENTIAL_SERVICE"), m_service);
    environment.insert(QStringLiteral("ORV_CREDENTIAL_TIMEOUT_MS"), QStringLiteral("4000"));
    environment.insert(QStringLiteral("ORV_CHILD_EXPECT_PASSWORD"), expectedPassword);
    environment.insert(QStringLiteral("ORV_CHILD_EXPECT_SESSION"),
                       expectedPassword.isEmpty() ? QString() : QString::fromLatin1(kSession));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("PKEXEC_UID"));
    for (auto it = env.begin(); it != env.end(); ++it)
        environment.insert(it.key(), it.value());

    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), dir});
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

void TestCredentials::storeRemove(const QString &key)
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setAutoDelete(false);
    job.setKey(key);
    waitFor(&job);
}

void TestCredentials::takeOver_data()
{
    QTest::addColumn<bool>("storeUsed");
    QTest::addColumn<Environment>("env");
    QTest::newRow("store reachable") << true << Environment();
    QTest::newRow("no session bus")
        << false << Environment{{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orv-bus"}};
    QTest::newRow("elevated through pkexec") << false << Environment{{"PKEXEC_UID", "1000"}};
}

void TestCredentials::takeOver()
{
    QFETCH(bool, storeUsed);
    QFETCH(Environment, env);
    if (storeUsed && !m_storeReachable)
        QSKIP("needs a secret service (run inside dbus-run-session with gnome-keyring)");

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    writeOldFile(tmp.path());

    const ChildResult first = runChild(tmp.path(), QString::fromLatin1(kPassword), env);
    QCOMPARE(first.exitCode, 0);
    // The old values are in force for the run, whether or not a store keeps them.
    QVERIFY2(first.out.contains("secrets-match"), first.out.constData());
    // No log line shows them.
    QVERIFY(!first.err.contains(kPassword));
    QVERIFY(!first.err.contains(kSession));
    QVERIFY(first.err.contains("[userPassword]:********"));

    const QString name = tmp.path() + QStringLiteral("/OrvData.json");
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    const QJsonObject obj = QJsonDocument::fromJson(written).object();
    QVERIFY(!written.contains(kPassword));
    QVERIFY(!written.contains(kSession));
    QVERIFY(!obj.contains("userPassword"));
    QVERIFY(!obj.contains("session"));
    QCOMPARE(obj.value("userName").toString(), QStringLiteral("old@example.org"));
    QCOMPARE(obj.value("softUseLanguage").toString(), QStringLiteral("_ru"));
    struct stat info{};
    QCOMPARE(stat(QFile::encodeName(name).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0600));

    const int warnings = first.err.count("credential store not reachable");
    bool found = false;
    if (storeUsed) {
        QCOMPARE(warnings, 0);
        QCOMPARE(storeRead(QStringLiteral("userPassword"), &found), QString::fromLatin1(kPassword));
        QCOMPARE(storeRead(QStringLiteral("session"), &found), QString::fromLatin1(kSession));
        // A later run finds them in the store, the file no longer carrying them.
        const ChildResult second = runChild(tmp.path(), QString::fromLatin1(kPassword));
        QCOMPARE(second.exitCode, 0);
        QVERIFY(second.out.contains("secrets-match"));
    } else {
        QCOMPARE(warnings, 1);
        if (m_storeReachable) {
            storeRead(QStringLiteral("userPassword"), &found);
            QVERIFY(!found);
        }
        // Nothing kept them: the next run starts without them.
        const ChildResult second = runChild(tmp.path(), QString(), env);
        QCOMPARE(second.exitCode, 0);
        QVERIFY(second.out.contains("secrets-match"));
    }
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return childMain(argc, argv);
    QGuiApplication app(argc, argv);
    TestCredentials test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_credentials.moc"
