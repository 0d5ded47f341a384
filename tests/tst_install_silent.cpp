// The real Install program without a window ("--silent"), started from a small
// distribution folder against the stand-in API server (or none), a temporary system
// root and a runtime folder of its own: exit codes, the output lines, what lands in
// the installation and beside it, and what a refusal or an interruption leaves.

#include "AppConfig.h"
#include "InstallRecord.h"
#include "ReleaseSignature.h"
#include "SingleInstance.h"
#include "StandIn.h"
#include "TestFiles.h"
#include "ThrowawayAccount.h"
#include "TreeRemoval.h"
#include "TreeSnapshot.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kOddName("caf\xe9-\xff.dat");
const uint kBob = 4242;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// "nobody", when this test runs as root and may run programs as another account.
const passwd *unprivilegedAccount()
{
    return ::geteuid() == 0 ? getpwnam("nobody") : nullptr;
}

struct Outcome {
    int code = -1;
    QStringList lines;
    QByteArray errors;
};

} // namespace

class InstallSilentTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void usage_data();
    void usage();
    void help();
    void refused_data();
    void refused();
    void installAndUpgradeEndToEnd();
    void offlineInstall();
    void killedMidCopyKeepsTheEarlierInstallation();
    void secondProgramOnTheFolderRefuses();
    void smallFileSystem_data();
    void smallFileSystem();
    void upgradeLeavesAMountedFolderAlone();
    void notWritableForAnUnprivilegedUser();
    void modesAreSet_data();
    void modesAreSet();
    void perUserInstallation();
    void clientThatCannotBeStoppedKeepsTheEarlierInstallation();
    void disposableDistributionIsLinked_data();
    void disposableDistributionIsLinked();
    void anotherAccountBesideRoot_data();
    void anotherAccountBesideRoot();
    void bindMountedTargetIsWhatItReallyIs();

private:
    QProcessEnvironment environment() const;
    Outcome install(const QStringList &arguments, const QString &dist = QString(), const QStringList &wrapper = {});
    void startInstall(QProcess &process, const QStringList &arguments, const QString &dist);
    QStringList silent(const QString &dir) const
    {
        return {QStringLiteral("--silent"), QStringLiteral("--accept-license"), QStringLiteral("--dir"), dir};
    }
    bool nothingBeside(const QString &target) const;
    // The account "bob" (kBob) in the system root's password file, owning @/bobs and his
    // home @/home/bob.
    bool plantBob() const;
    // The work and runtime folders opened to `account`, and a home folder of its own there;
    // empty when it could not be made.
    QString openTo(const passwd *account);
    // Runs a program as `account`.
    static QStringList runAs(const passwd *account)
    {
        return {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(account->pw_uid),
                QStringLiteral("--regid=%1").arg(account->pw_gid), QStringLiteral("--clear-groups")};
    }
    // A distribution large enough to be caught copying.
    QString bigDistribution();
    // Starts Install from `dist` for the target; true once it is caught copying.
    bool catchCopying(QProcess &process, const QString &dist);

    QTemporaryDir m_tmp;
    QString m_dist;
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_sysroot;
    QString m_target;
    QString m_network; // base URL the programs talk to
    QProcessEnvironment m_serverEnv;
    QProcessEnvironment m_extraEnv;
};

void InstallSilentTest::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    // Others (an unprivileged user below) must reach the programs.
    QVERIFY(QFile::setPermissions(m_tmp.path(), QFile::permissions(m_tmp.path()) | QFile::ReadOther | QFile::ExeOther));
    m_dist = m_tmp.filePath(QStringLiteral("dist"));
    QVERIFY(copyTestPrograms(m_dist));
    QVERIFY(writeFile(m_dist + QStringLiteral("/Uninstall"), "#!/bin/sh\n", true));
    QVERIFY(writeFile(m_dist + QStringLiteral("/small.ico"), "icon"));
    // A name that is not UTF-8, and a link to nothing, which is left out.
    FILE *odd = ::fopen((QFile::encodeName(m_dist) + '/' + kOddName).constData(), "w");
    QVERIFY(odd);
    ::fputs("bytes", odd);
    ::fclose(odd);
    QVERIFY(QFile::link(m_tmp.filePath(QStringLiteral("gone")), m_dist + QStringLiteral("/dangling")));
}

void InstallSilentTest::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    m_sysroot = m_work->filePath(QStringLiteral("sysroot"));
    m_target = m_work->filePath(QStringLiteral("opt/OrvVPN"));
    QVERIFY(QDir().mkpath(m_work->filePath(QStringLiteral("opt"))));
    QVERIFY(QDir().mkpath(m_work->filePath(QStringLiteral("runtime"))));
    QVERIFY(QFile::setPermissions(m_work->filePath(QStringLiteral("runtime")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_serverEnv = QProcessEnvironment();
    m_extraEnv = QProcessEnvironment();
}

// The folders hold a name QDir cannot remove.
void InstallSilentTest::cleanup()
{
    TreeRemoval().remove(m_work->path());
}

void InstallSilentTest::cleanupTestCase()
{
    TreeRemoval().remove(m_tmp.path());
}

QProcessEnvironment InstallSilentTest::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!m_serverEnv.isEmpty()) {
        for (const QString &name : m_serverEnv.keys())
            env.insert(name, m_serverEnv.value(name));
    } else {
        // Nothing answers on this port: every request fails at once.
        for (const char *name : {"ORV_API_DOMAIN", "ORV_DISCOVERY_URL_US", "ORV_DISCOVERY_URL_EU", "ORV_DISCOVERY_URL_CA",
                                 "ORV_DISCOVERY_URL_KR", "ORV_PUBLIC_IP_URL", "ORV_TEST_URL"})
            env.insert(QLatin1String(name), QStringLiteral("http://127.0.0.1:9/x"));
    }
    env.insert(QStringLiteral("ORV_SYSROOT"), m_sysroot);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_work->filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("ORV_REQUEST_TIMEOUT_MS"), QStringLiteral("3000"));
    env.insert(QStringLiteral("ORV_PUBLIC_IP_RETRY_MS"), QStringLiteral("60000"));
    env.insert(QStringLiteral("ORV_SUBSTITUTE_RECORD"), m_work->filePath(QStringLiteral("substitutes.jsonl")));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const QString &name : m_extraEnv.keys())
        env.insert(name, m_extraEnv.value(name));
    return env;
}

void InstallSilentTest::startInstall(QProcess &process, const QStringList &arguments, const QString &dist)
{
    process.setProcessEnvironment(environment());
    process.setWorkingDirectory(m_work->path());
    process.start((dist.isEmpty() ? m_dist : dist) + QStringLiteral("/Install"), arguments);
}

Outcome InstallSilentTest::install(const QStringList &arguments, const QString &dist, const QStringList &wrapper)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setWorkingDirectory(m_work->path());
    const QString program = (dist.isEmpty() ? m_dist : dist) + QStringLiteral("/Install");
    if (wrapper.isEmpty())
        process.start(program, arguments);
    else
        process.start(wrapper.first(), wrapper.mid(1) + QStringList{program} + arguments);
    Outcome outcome;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return outcome;
    }
    outcome.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    outcome.errors = process.readAllStandardError();
    return outcome;
}

bool InstallSilentTest::nothingBeside(const QString &target) const
{
    const QStringList beside = QDir(QFileInfo(target).path())
                                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return beside.isEmpty() || beside == QStringList{QFileInfo(target).fileName()};
}

bool InstallSilentTest::plantBob() const
{
    const QString home = m_work->filePath(QStringLiteral("home/bob"));
    const QString bobs = m_work->filePath(QStringLiteral("bobs"));
    return writeFile(m_sysroot + QStringLiteral("/etc/passwd"),
                     QStringLiteral("bob:x:%1:%1::%2:/bin/sh\n").arg(kBob).arg(home).toUtf8())
        && QDir().mkpath(home) && QDir().mkpath(bobs)
        && ::chown(QFile::encodeName(home).constData(), kBob, kBob) == 0
        && ::chown(QFile::encodeName(bobs).constData(), kBob, kBob) == 0;
}

QString InstallSilentTest::openTo(const passwd *account)
{
    const QString home = m_work->filePath(QStringLiteral("userhome"));
    if (!QDir().mkpath(home) || ::chown(QFile::encodeName(home).constData(), account->pw_uid, account->pw_gid) != 0)
        return QString();
    QFile::setPermissions(m_work->path(), QFile::permissions(m_work->path()) | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(m_work->filePath(QStringLiteral("runtime")), QFileDevice::Permissions(0x7777));
    m_extraEnv.insert(QStringLiteral("HOME"), home);
    return home;
}

void InstallSilentTest::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString dir = QStringLiteral("/tmp/orv-never-used/OrvVPN");
    QTest::newRow("licence not accepted") << QStringList{"--silent", "--dir", dir}
                                          << AppConfig::instance().value(AppConfig::VendorSite);
    QTest::newRow("unknown switch") << QStringList{"--silent", "--accept-license", "--dir", dir, "--fast"}
                                    << "Unknown option 'fast'";
    QTest::newRow("missing value") << QStringList{"--silent", "--accept-license", "--dir"} << "Missing value after '--dir'";
    QTest::newRow("switch as value") << QStringList{"--silent", "--accept-license", "--dir", "--start"}
                                     << "Missing value after '--dir'";
    QTest::newRow("no folder") << QStringList{"--silent", "--accept-license"} << "--dir <folder>";
    QTest::newRow("unknown language") << QStringList{"--silent", "--accept-license", "--dir", dir, "--language", "de"}
                                      << "Unknown language code 'de'";
    QTest::newRow("stray argument") << QStringList{"--silent", "--accept-license", "--dir", dir, "now"}
                                    << "Unexpected argument 'now'";
}

void InstallSilentTest::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Outcome outcome = install(arguments);
    QCOMPARE(outcome.code, 2);
    QVERIFY2(outcome.errors.contains(message.toUtf8()), outcome.errors.constData());
    QVERIFY(outcome.lines.isEmpty());
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/orv-never-used")));
}

void InstallSilentTest::help()
{
    const Outcome outcome = install({QStringLiteral("--help")});
    QCOMPARE(outcome.code, 0);
    const QString text = outcome.lines.join(QLatin1Char('\n'));
    for (const char *expected : {"--silent", "--accept-license", "--dir", "--no-autostart", "--no-menu-entry",
                                 "--language", "--log", "--start", "Exit codes", "6  the client could not be stopped"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    // The version line names the pinned update keys.
    const QString version = outcome.lines.value(0);
    QVERIFY2(version.startsWith(QLatin1String("OrvVPN installation suite ")), qPrintable(version));
    QVERIFY(!ReleaseSignature::pinnedFingerprints().isEmpty());
    for (const QString &fingerprint : ReleaseSignature::pinnedFingerprints())
        QVERIFY2(version.contains(fingerprint), qPrintable(version));
}

void InstallSilentTest::refused_data()
{
    QTest::addColumn<QString>("target");   // "@" is the work folder
    QTest::addColumn<QString>("reason");
    const passwd *nobody = getpwnam("nobody");
    if (nobody)
        QTest::newRow("another account's home") << QString::fromLocal8Bit(nobody->pw_dir) << "may not be a home folder";
    QTest::newRow("root") << "/" << "may not be the root folder";
    QTest::newRow("distribution folder") << "<dist>" << "the folder Install runs from";
    QTest::newRow("inside the distribution") << "<dist>/OrvVPN" << "the folder Install runs from";
    QTest::newRow("non-empty foreign folder") << "@/opt" << "is not empty and holds no earlier installation";
    QTest::newRow("foreign folder behind \"..\"") << "@/opt/nowhere/.." << "is not empty and holds no earlier installation";
    QTest::newRow("equals sign") << "@/opt/a=b/OrvVPN" << "may not contain \"=\"";
    QTest::newRow("relative") << "opt/OrvVPN" << "must be an absolute path";
    if (::geteuid() == 0) {
        // Planted by refused(): "bob" owns @/bobs and the home @/home/bob.
        QTest::newRow("parent another account owns") << "@/bobs/OrvVPN" << "@/bobs is owned by bob";
        QTest::newRow("inside another account's home") << "@/home/bob/newdir"
                                                       << "inside @/home/bob, the home folder of bob";
    }
}

void InstallSilentTest::refused()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    target.replace(QStringLiteral("<dist>"), m_dist).replace(QLatin1Char('@'), m_work->path());
    reason.replace(QLatin1Char('@'), m_work->path());
    QVERIFY(writeFile(m_work->filePath(QStringLiteral("opt/thesis.odt")), "years of work"));
    if (::geteuid() == 0)
        QVERIFY(plantBob());
    const auto work = snapshot(m_work->path());
    const auto dist = snapshot(m_dist);

    const Outcome outcome = install(silent(target));
    QCOMPARE(outcome.code, 3);
    QCOMPARE(outcome.lines.size(), 1);
    QVERIFY2(outcome.lines.last().startsWith(QStringLiteral("failed: ")) && outcome.lines.last().contains(reason),
             qPrintable(outcome.lines.last()));
    QCOMPARE(snapshot(m_dist), dist);
    auto after = snapshot(m_work->path());
    after.remove(QStringLiteral("runtime"));
    for (const QString &key : after.keys()) {
        if (key.startsWith(QStringLiteral("runtime/")))
            after.remove(key);
    }
    auto before = work;
    before.remove(QStringLiteral("runtime"));
    QCOMPARE(after, before);
}

void InstallSilentTest::installAndUpgradeEndToEnd()
{
    StandIn server;
    // A lookup reply that carries a secret key, which the log file must not show.
    const QJsonObject lookup{{"body", QJsonObject{{"ip", "203.0.113.7"}, {"session", "srv-sess-4k"}}}};
    QVERIFY(server.start(QJsonObject{{"publicIp", QJsonArray{lookup}}}));
    m_serverEnv = server.environment(QProcessEnvironment());
    const QString log = m_work->filePath(QStringLiteral("install.log"));

    Outcome outcome = install(silent(m_target) + QStringList{"--language", "_de", "--log", log});
    QCOMPARE(outcome.code, 0);
    QStringList progress;
    for (int p = 0; p <= 100; ++p)
        progress << QStringLiteral("progress %1").arg(p);
    QCOMPARE(outcome.lines, progress + QStringList{QStringLiteral("installed ") + m_target});

    for (const char *name : {"Install", "ORV", "OrvProtocal/ORVproxy", "Uninstall", "OrvRun.sh", "UninstallRun.sh",
                             "InstallRecord.json", "OrvData.json"})
        QVERIFY2(QFileInfo::exists(m_target + QLatin1Char('/') + QLatin1String(name)), name);
    QVERIFY(::access((QFile::encodeName(m_target) + '/' + kOddName).constData(), F_OK) == 0);
    QVERIFY(!QFileInfo(m_target + QStringLiteral("/dangling")).isSymLink());
    for (const char *entry : {"/usr/share/applications/Orv.desktop", "/etc/xdg/autostart/Orv.desktop"})
        QVERIFY2(readFile(m_sysroot + QLatin1String(entry)).contains(m_target.toUtf8()), entry);
    InstallRecord record;
    QVERIFY(record.load(m_target));
    QVERIFY(record.files.contains(kOddName));
    QVERIFY(record.files.contains("OrvRun.sh"));
    QCOMPARE(record.entries.size(), 2);
    const QJsonObject settings = QJsonDocument::fromJson(readFile(m_target + QStringLiteral("/OrvData.json"))).object();
    QCOMPARE(settings.value(QLatin1String("softUseLanguage")).toString(), QStringLiteral("_de"));
    QCOMPARE(settings.value(QLatin1String("installPath")).toString(), m_target);
    QTRY_VERIFY([&] {
        for (const QJsonValue &r : server.records(QStringLiteral("/api/system/log"))) {
            if (r[QLatin1String("form")][QLatin1String("flag")].toString() == QLatin1String("language"))
                return true;
        }
        return false;
    }());
    // The log file holds records in log.txt's format, and nothing else went to it.
    const QByteArray records = readFile(log);
    QVERIFY(records.startsWith("["));
    QVERIFY(records.contains("][Line:"));
    QVERIFY(records.contains("silent install: installed"));
    QVERIFY(records.contains("203.0.113.7"));
    QVERIFY(!records.contains("srv-sess-4k"));

    // An upgrade keeps what the client wrote since.
    QVERIFY(writeFile(m_target + QStringLiteral("/logs/client.log"), "client log"));
    outcome = install(silent(m_target) + QStringList{"--no-autostart"});
    QCOMPARE(outcome.code, 0);
    QCOMPARE(outcome.lines.last(), QStringLiteral("installed ") + m_target);
    QCOMPARE(readFile(m_target + QStringLiteral("/logs/client.log")), QByteArray("client log"));
    QVERIFY(nothingBeside(m_target));
    QVERIFY(record.load(m_target));
    QCOMPARE(record.entries, QStringList{m_sysroot + QStringLiteral("/usr/share/applications/Orv.desktop")});
}

void InstallSilentTest::offlineInstall()
{
    QElapsedTimer clock;
    clock.start();
    const Outcome outcome = install(silent(m_target) + QStringList{"--no-menu-entry", "--no-autostart"});
    QCOMPARE(outcome.code, 0);
    QCOMPARE(outcome.lines.last(), QStringLiteral("installed ") + m_target);
    QVERIFY(QFileInfo::exists(m_target + QStringLiteral("/ORV")));
    QVERIFY(!QFileInfo::exists(m_sysroot + QStringLiteral("/usr/share/applications/Orv.desktop")));
    QVERIFY(!QFileInfo::exists(m_sysroot + QStringLiteral("/etc/xdg/autostart/Orv.desktop")));
    QVERIFY2(clock.elapsed() < 30000, "no network must not hold the installation up");
    // The failed lookups and reports are the log's business, not the console's.
    for (const char *record : {"request failed", "====>", "http://127.0.0.1:9"})
        QVERIFY2(!outcome.errors.contains(record), outcome.errors.constData());
    // The settings go into the installation only, not into the folder Install ran in.
    QVERIFY(QFileInfo::exists(m_target + QStringLiteral("/OrvData.json")));
    QVERIFY(!QFileInfo::exists(m_work->filePath(QStringLiteral("OrvData.json"))));
}

QString InstallSilentTest::bigDistribution()
{
    const QString big = m_work->filePath(QStringLiteral("bigdist"));
    if (!copyTestPrograms(big) || !writeFile(big + QStringLiteral("/Uninstall"), "#!/bin/sh\n", true))
        return QString();
    for (int i = 0; i < 1200; ++i) {
        if (!writeFile(big + QStringLiteral("/data/%1/f%2.bin").arg(i % 10).arg(i), QByteArray(96 * 1024, char(i))))
            return QString();
    }
    return big;
}

bool InstallSilentTest::catchCopying(QProcess &process, const QString &dist)
{
    startInstall(process, silent(m_target), dist);
    if (!process.waitForStarted())
        return false;
    const QString data = QFileInfo(m_target).path() + QStringLiteral("/.OrvVPN.orv-staging/data");
    return QTest::qWaitFor([&] { return QFileInfo::exists(data) || process.state() == QProcess::NotRunning; }, 60000)
        && process.state() == QProcess::Running;
}

void InstallSilentTest::killedMidCopyKeepsTheEarlierInstallation()
{
    QCOMPARE(install(silent(m_target)).code, 0);
    const auto earlier = snapshot(m_target);

    const QString big = bigDistribution();
    QVERIFY(!big.isEmpty());

    QProcess first;
    QVERIFY2(catchCopying(first, big), "the copy ended before it could be interrupted");
    const QString staging = QFileInfo(m_target).path() + QStringLiteral("/.OrvVPN.orv-staging");
    ::kill(pid_t(first.processId()), SIGKILL);
    QVERIFY(first.waitForFinished(10000));
    QVERIFY(QFileInfo::exists(staging));
    QCOMPARE(snapshot(m_target), earlier);
    QProcess client;
    client.setProcessEnvironment(environment());
    client.start(m_target + QStringLiteral("/ORV"), {QStringLiteral("--run-ms"), QStringLiteral("200")});
    QVERIFY(client.waitForFinished(20000));
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);

    // While another Install holds the lock, one more says so, ends, and changes nothing.
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_work->filePath(QStringLiteral("runtime"))));
        SingleInstance running;
        QVERIFY(running.acquire(QStringLiteral("Install")));
        const Outcome second = install(silent(m_target), big);
        QCOMPARE(second.code, 1);
        QCOMPARE(second.lines, QStringList{QStringLiteral("failed: another Install is running")});
        QVERIFY(QFileInfo::exists(staging));
    }

    // The next Install cleans up and completes.
    const Outcome next = install(silent(m_target), big);
    QCOMPARE(next.code, 0);
    QVERIFY(QFileInfo::exists(m_target + QStringLiteral("/data/9/f1199.bin")));
    QVERIFY(nothingBeside(m_target));
}

// Two Installs on one folder from two sessions (runtime folders): the second one waits a
// moment, refuses and touches nothing; the first completes.
void InstallSilentTest::secondProgramOnTheFolderRefuses()
{
    const QString big = bigDistribution();
    QVERIFY(!big.isEmpty());
    QProcess first;
    QVERIFY2(catchCopying(first, big), "the copy ended before a second Install could start");
    // Held still while the second one tries, however busy the machine.
    QCOMPARE(::kill(pid_t(first.processId()), SIGSTOP), 0);

    const QString otherRuntime = m_work->filePath(QStringLiteral("runtime2"));
    QVERIFY(QDir().mkpath(otherRuntime));
    QProcess second;
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), otherRuntime);
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(m_work->path());
    second.start(m_dist + QStringLiteral("/Install"), silent(m_target));
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(second.readAllStandardOutput()).trimmed(),
             QStringLiteral("failed: another Install/Uninstall is working on ") + m_target);
    QCOMPARE(::kill(pid_t(first.processId()), SIGCONT), 0);

    QVERIFY(first.waitForFinished(120000));
    QCOMPARE(first.exitCode(), 0);
    QVERIFY(QString::fromUtf8(first.readAllStandardOutput()).endsWith(QStringLiteral("installed ") + m_target + QLatin1Char('\n')));
    QCOMPARE(snapshot(m_target + QStringLiteral("/data")), snapshot(big + QStringLiteral("/data")));
    QVERIFY(nothingBeside(m_target));
}

void InstallSilentTest::smallFileSystem_data()
{
    QTest::addColumn<QString>("size");       // of the file system; "D" is the distribution's size
    QTest::addColumn<int>("smallFiles");     // added to the distribution, 10 bytes each
    QTest::addColumn<QString>("leftover");   // size of a file in a staging folder left beside the target
    QTest::addColumn<int>("code");
    QTest::newRow("too small") << "1024k" << 0 << "" << 4;
    // By their bytes they would fit; each takes a whole block.
    QTest::newRow("small files counted in blocks") << "D+1024k" << 1000 << "" << 4;
    // The leftover of an interrupted run goes before the space is counted.
    QTest::newRow("leftover staging on a nearly full disk") << "3D+512k" << 0 << "2D+512k" << 0;
}

void InstallSilentTest::smallFileSystem()
{
    if (::geteuid() != 0)
        QSKIP("mounting needs root");
    QFETCH(QString, size);
    QFETCH(int, smallFiles);
    QFETCH(QString, leftover);
    QFETCH(int, code);
    QString dist = m_dist;
    if (smallFiles > 0) {
        dist = m_work->filePath(QStringLiteral("smalldist"));
        QVERIFY(copyTestPrograms(dist));
        for (int i = 0; i < smallFiles; ++i)
            QVERIFY(writeFile(dist + QStringLiteral("/tr/%1.qm").arg(i), "0123456789"));
    }
    qint64 kib = 0;
    QDirIterator it(dist, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        kib += (it.fileInfo().size() + 1023) / 1024;
    }
    const auto toKib = [kib](QString text) {
        text.replace(QStringLiteral("3D"), QString::number(3 * kib)).replace(QStringLiteral("2D"), QString::number(2 * kib));
        text.replace(QLatin1Char('D'), QString::number(kib));
        qint64 sum = 0;
        for (const QString &term : text.split(QLatin1Char('+'), Qt::SkipEmptyParts))
            sum += term.endsWith(QLatin1Char('k')) ? term.chopped(1).toLongLong() : term.toLongLong();
        return QString::number(sum);
    };
    const QString mount = m_work->filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkpath(mount));
    // A private mount namespace: the file system exists only for this run.
    const QString script = QStringLiteral(
        "mount -t tmpfs -o size=\"$3\"k tmpfs \"$1\" || exit 99\n"
        "mkdir \"$1/OrvVPN\" && echo earlier > \"$1/OrvVPN/ORV\" && : > \"$1/OrvVPN/Uninstall\"\n"
        "if [ \"$4\" != 0 ]; then mkdir \"$1/.OrvVPN.orv-staging\" && head -c \"$4\"k /dev/zero > \"$1/.OrvVPN.orv-staging/ORV\"; fi\n"
        "\"$2\" --silent --accept-license --dir \"$1/OrvVPN\"; rc=$?\n"
        "grep -q earlier \"$1/OrvVPN/ORV\" && echo earlier kept\n"
        "echo \"left: $(ls -A \"$1\" | tr '\\n' ' ')\"\n"
        "exit $rc\n");
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                                              QStringLiteral("sh"), mount, dist + QStringLiteral("/Install"), toKib(size),
                                              leftover.isEmpty() ? QStringLiteral("0") : toKib(leftover)});
    QVERIFY(process.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (process.exitCode() == 99 || process.exitStatus() != QProcess::NormalExit || lines.isEmpty())
        QSKIP("no private mount namespace here");
    QCOMPARE(process.exitCode(), code);
    if (code == 4) {
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines.first().startsWith(QStringLiteral("failed: not enough free space on ")), qPrintable(lines.first()));
        QVERIFY2(QRegularExpression(QStringLiteral(": [0-9.]+ [KM]iB needed, [0-9.]+ [KM]iB free$")).match(lines.first()).hasMatch(),
                 qPrintable(lines.first()));
        QCOMPARE(lines.mid(1), QStringList({QStringLiteral("earlier kept"), QStringLiteral("left: OrvVPN ")}));
    } else {
        QCOMPARE(lines.value(lines.size() - 2), QStringLiteral("installed ") + mount + QStringLiteral("/OrvVPN"));
        QCOMPARE(lines.last(), QStringLiteral("left: OrvVPN "));
    }
}

// A folder someone bind-mounted into the earlier installation keeps its files when the
// earlier installation is removed after the upgrade.
void InstallSilentTest::upgradeLeavesAMountedFolderAlone()
{
    if (::geteuid() != 0)
        QSKIP("mounting needs root");
    const QString shared = m_work->filePath(QStringLiteral("shared"));
    QVERIFY(writeFile(shared + QStringLiteral("/thesis.odt"), "years of work"));
    // A private mount namespace: the mount exists only for this run.
    const QString script = QStringLiteral(
        "\"$2\" --silent --accept-license --dir \"$1\" >/dev/null || exit 98\n"
        "mkdir \"$1/share\" && mount --bind \"$3\" \"$1/share\" || exit 99\n"
        "\"$2\" --silent --accept-license --dir \"$1\" | tail -n 1\n");
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setWorkingDirectory(m_work->path());
    process.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                                              QStringLiteral("sh"), m_target, m_dist + QStringLiteral("/Install"), shared});
    QVERIFY(process.waitForFinished(120000));
    if (process.exitCode() == 99 || process.exitStatus() != QProcess::NormalExit)
        QSKIP("no private mount namespace here");
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).trimmed(), QStringLiteral("installed ") + m_target);
    QVERIFY(QFile::exists(shared + QStringLiteral("/thesis.odt")));
}

void InstallSilentTest::notWritableForAnUnprivilegedUser()
{
    const passwd *nobody = unprivilegedAccount();
    if (!nobody)
        QSKIP("needs root and an unprivileged account to run as");
    QVERIFY(!openTo(nobody).isEmpty());
    const auto before = snapshot(m_work->filePath(QStringLiteral("opt")));
    const Outcome outcome = install(silent(m_target), QString(), runAs(nobody));
    QCOMPARE(outcome.code, 3);
    QVERIFY2(outcome.lines.value(0).endsWith(QStringLiteral(" is not writable")), qPrintable(outcome.lines.value(0)));
    QCOMPARE(snapshot(m_work->filePath(QStringLiteral("opt"))), before);
}

void InstallSilentTest::modesAreSet_data()
{
    QTest::addColumn<QString>("umask");
    QTest::newRow("umask 000") << "000";
    QTest::newRow("umask 077") << "077";
}

// Whatever the umask and the distribution's modes: folders 0755, programs 0755, other
// files 0644, the settings 0600, nothing set-ID or writable by others, everything root's.
void InstallSilentTest::modesAreSet()
{
    QFETCH(QString, umask);
    if (::geteuid() != 0)
        QSKIP("ownership needs root");
    QVERIFY(plantBob());
    const QString dist = m_work->filePath(QStringLiteral("modedist"));
    QVERIFY(copyTestPrograms(dist));
    QVERIFY(writeFile(dist + QStringLiteral("/Uninstall"), "#!/bin/sh\n", true));
    QVERIFY(writeFile(dist + QStringLiteral("/setuid"), "#!/bin/sh\n"));
    QVERIFY(writeFile(dist + QStringLiteral("/open/world.txt"), "anyone"));
    QCOMPARE(::chmod(QFile::encodeName(dist + QStringLiteral("/setuid")).constData(), 06777), 0);
    QCOMPARE(::chmod(QFile::encodeName(dist + QStringLiteral("/open/world.txt")).constData(), 0666), 0);
    QCOMPARE(::chmod(QFile::encodeName(dist + QStringLiteral("/open")).constData(), 0777), 0);
    const QString target = m_work->filePath(QStringLiteral("opt/new/OrvVPN"));
    const QStringList wrapper{QStringLiteral("sh"), QStringLiteral("-c"),
                              QStringLiteral("umask %1; exec \"$0\" \"$@\"").arg(umask)};
    QCOMPARE(install(silent(target), dist, wrapper).code, 0);

    // An upgrade carries the earlier installation's own files over.
    const QString log = target + QStringLiteral("/logs/client.log");
    QVERIFY(writeFile(log, "root's"));
    QCOMPARE(::chmod(QFile::encodeName(log).constData(), 0644), 0);
    QCOMPARE(install(silent(target), dist, wrapper).code, 0);
    QCOMPARE(readFile(log), QByteArray("root's"));

    QMap<QString, int> expected{
        {QStringLiteral("setuid"), 0755}, {QStringLiteral("open"), 0755}, {QStringLiteral("open/world.txt"), 0644},
        {QStringLiteral("ORV"), 0755}, {QStringLiteral("OrvRun.sh"), 0755}, {QStringLiteral("InstallRecord.json"), 0644},
        {QStringLiteral("OrvData.json"), 0600}, {QStringLiteral("logs/client.log"), 0644}};
    QMap<QString, int> seen;
    QStringList entries{target, QFileInfo(target).path(),
                        m_sysroot + QStringLiteral("/usr/share/applications/Orv.desktop"),
                        m_sysroot + QStringLiteral("/etc/xdg/autostart/Orv.desktop"),
                        m_sysroot + QStringLiteral("/usr/share/applications"), m_sysroot + QStringLiteral("/etc/xdg/autostart")};
    // The menu tool's cache, which other accounts' menus read.
    const QString cache = m_sysroot + QStringLiteral("/usr/share/applications/mimeinfo.cache");
    if (!QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty()) {
        entries << cache;
        expected.insert(cache, 0644);
    }
    QDirIterator it(target, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    for (const QString &entry : qAsConst(entries)) {
        struct stat info {};
        QCOMPARE(::lstat(QFile::encodeName(entry).constData(), &info), 0);
        const int mode = int(info.st_mode & 07777);
        QVERIFY2(info.st_uid == 0, qPrintable(entry));
        QVERIFY2((mode & 06022) == 0, qPrintable(QStringLiteral("%1 %2").arg(entry).arg(mode, 0, 8)));
        if (S_ISDIR(info.st_mode))
            QVERIFY2(mode == 0755, qPrintable(QStringLiteral("%1 %2").arg(entry).arg(mode, 0, 8)));
        const QString relative = entry.startsWith(target + QLatin1Char('/')) ? entry.mid(target.size() + 1) : entry;
        if (expected.contains(relative))
            seen.insert(relative, mode);
    }
    QCOMPARE(seen, expected);
}

// A user installing into their own folder: run scripts that start the programs as that
// user, entries in the user's own folders, and Uninstall takes them away again.
void InstallSilentTest::perUserInstallation()
{
    const passwd *nobody = unprivilegedAccount();
    if (!nobody)
        QSKIP("needs root and an unprivileged account to run as");
    const QString dist = m_work->filePath(QStringLiteral("userdist"));
    QVERIFY(copyTestPrograms(dist));
    QVERIFY(copyExecutable(QStringLiteral(ORV_BIN_DIR "/Uninstall"), dist + QStringLiteral("/Uninstall")));
    const QString home = openTo(nobody);
    QVERIFY(!home.isEmpty());
    m_extraEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/cfg"));
    m_extraEnv.insert(QStringLiteral("XDG_DATA_HOME"), QString());
    m_extraEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QStringList asNobody = runAs(nobody);
    const QString target = home + QStringLiteral("/OrvVPN");

    const Outcome outcome = install(silent(target), dist, asNobody);
    QCOMPARE(outcome.code, 0);
    const QStringList entries{home + QStringLiteral("/.local/share/applications/Orv.desktop"),
                              home + QStringLiteral("/cfg/autostart/Orv.desktop")};
    for (const QString &entry : entries)
        QVERIFY2(readFile(entry).contains(target.toUtf8()), qPrintable(entry));
    for (const char *entry : {"/usr/share/applications/Orv.desktop", "/etc/xdg/autostart/Orv.desktop"})
        QVERIFY(!QFileInfo::exists(m_sysroot + QLatin1String(entry)));
    for (const char *script : {"/OrvRun.sh", "/UninstallRun.sh"}) {
        const QByteArray text = readFile(target + QLatin1String(script));
        QVERIFY2(text.contains(target.toUtf8()) && !text.contains("pkexec"), text.constData());
    }
    InstallRecord record;
    QVERIFY(record.load(target));
    QCOMPARE(record.entries, entries);

    QProcess uninstall;
    uninstall.setProcessEnvironment(environment());
    uninstall.setWorkingDirectory(home);
    uninstall.start(asNobody.first(), asNobody.mid(1) + QStringList{target + QStringLiteral("/Uninstall"), QStringLiteral("--silent")});
    QVERIFY(uninstall.waitForFinished(120000));
    QVERIFY2(uninstall.exitCode() == 0, uninstall.readAllStandardOutput() + uninstall.readAllStandardError());
    for (const QString &entry : entries)
        QVERIFY2(!QFileInfo::exists(entry), qPrintable(entry));
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(target), 30000);
}

// A client that another account runs cannot be stopped: the installation it runs from is
// left as it was.
void InstallSilentTest::clientThatCannotBeStoppedKeepsTheEarlierInstallation()
{
    const passwd *nobody = unprivilegedAccount();
    if (!nobody)
        QSKIP("needs root and an unprivileged account to run as");
    const QString home = openTo(nobody);
    QVERIFY(!home.isEmpty());
    const QStringList asNobody = runAs(nobody);
    const QString target = home + QStringLiteral("/OrvVPN");
    QCOMPARE(install(silent(target) + QStringList{"--no-menu-entry", "--no-autostart"}, QString(), asNobody).code, 0);
    const auto earlier = snapshot(target);

    QProcess client; // root's, named like the client
    client.setProcessEnvironment(environment());
    client.start(m_dist + QStringLiteral("/ORV"), {QStringLiteral("--run-ms"), QStringLiteral("120000")});
    QVERIFY(client.waitForStarted());
    const Outcome outcome = install(silent(target) + QStringList{"--no-menu-entry", "--no-autostart"}, QString(), asNobody);
    const bool clientLived = client.state() == QProcess::Running;
    client.kill();
    client.waitForFinished();
    QCOMPARE(outcome.code, 6);
    QCOMPARE(outcome.lines.last(), QStringLiteral("failed: the client could not be stopped"));
    QVERIFY(clientLived);
    QCOMPARE(snapshot(target), earlier);
    QVERIFY(nothingBeside(target));
}

void InstallSilentTest::disposableDistributionIsLinked_data()
{
    QTest::addColumn<bool>("fromPackage");
    QTest::addColumn<int>("holderMode");
    QTest::addColumn<bool>("linked");
    QTest::newRow("package, private folder") << true << 0700 << true;
    QTest::newRow("package, folder others can enter") << true << 0755 << false;
    QTest::newRow("package, folder the group can enter") << true << 0750 << false;
    QTest::newRow("no package, private folder") << false << 0700 << false;
}

// Run from the package's private temporary folder, which goes after the run, Install
// links the files into place instead of copying them; any other distribution is copied,
// so that the installation never shares a file with something that stays or that others
// can reach.
void InstallSilentTest::disposableDistributionIsLinked()
{
    QFETCH(bool, fromPackage);
    QFETCH(int, holderMode);
    QFETCH(bool, linked);
    if (::geteuid() != 0)
        QSKIP("ownership needs root");
    const QString holder = m_work->filePath(QStringLiteral("unpacked"));
    const QString dist = holder + QStringLiteral("/OrvVPN");
    QVERIFY(copyTestPrograms(dist));
    QVERIFY(writeFile(dist + QStringLiteral("/Uninstall"), "#!/bin/sh\n", true));
    QCOMPARE(::chmod(QFile::encodeName(holder).constData(), mode_t(holderMode)), 0);
    if (fromPackage)
        m_extraEnv.insert(QStringLiteral("ORV_PACKAGE"), m_work->filePath(QStringLiteral("OrvInstall.run")));
    // Another account's file among them is copied, as root's own.
    const QString bobs = dist + QStringLiteral("/bobs.dat");
    QVERIFY(writeFile(bobs, "bob's"));
    QCOMPARE(::chown(QFile::encodeName(bobs).constData(), kBob, kBob), 0);
    const Outcome outcome = install(silent(m_target), dist);
    QCOMPARE(outcome.code, 0);
    struct stat source {}, installed {}, bobsSource {}, bobsInstalled {};
    QCOMPARE(::stat(QFile::encodeName(dist + QStringLiteral("/ORV")).constData(), &source), 0);
    QCOMPARE(::stat(QFile::encodeName(m_target + QStringLiteral("/ORV")).constData(), &installed), 0);
    QCOMPARE(installed.st_ino == source.st_ino, linked);
    QCOMPARE(int(installed.st_mode & 07777), 0755);
    QCOMPARE(readFile(m_target + QStringLiteral("/Uninstall")), QByteArray("#!/bin/sh\n"));
    QCOMPARE(::stat(QFile::encodeName(bobs).constData(), &bobsSource), 0);
    QCOMPARE(::stat(QFile::encodeName(m_target + QStringLiteral("/bobs.dat")).constData(), &bobsInstalled), 0);
    QVERIFY(bobsInstalled.st_ino != bobsSource.st_ino);
    QCOMPARE(bobsInstalled.st_uid, ::geteuid());
}

void InstallSilentTest::anotherAccountBesideRoot_data()
{
    QTest::addColumn<QString>("attack");
    QTest::addColumn<int>("code");
    QTest::newRow("sticky target created mid-run") << "appears" << 5;
    QTest::newRow("staging folder planted before the run") << "staging" << 5;
    QTest::newRow("staging written to under umask 000") << "write" << 0;
    QTest::newRow("foreign folder in an upgrade target") << "upgrade" << 3;
    QTest::newRow("planted locks without XDG_RUNTIME_DIR") << "lock" << 0;
    QTest::newRow("folder lock planted beside a user's installation") << "userlock" << 0;
}

// Another account beside a root Install into a folder both may write (sticky, like /tmp):
// whatever it does, nothing of its own lands in root's installation or goes, and the run
// ends with the code of the table.
void InstallSilentTest::anotherAccountBesideRoot()
{
    QFETCH(QString, attack);
    QFETCH(int, code);
    if (::geteuid() != 0)
        QSKIP("needs root to make a throw-away account");
    ThrowawayAccount eve;
    QVERIFY(eve.valid());
    QVERIFY(QFile::setPermissions(m_work->path(), QFile::permissions(m_work->path()) | QFile::ReadOther | QFile::ExeOther));
    const QString shared = m_work->filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(shared));
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString target = shared + QStringLiteral("/x");
    const QString staging = shared + QStringLiteral("/.x.orv-staging");
    const QStringList args{target, staging};
    // Whatever of eve's is in `folder`, as it was.
    const auto evesOwn = [&](const QString &folder) {
        QMap<QString, uint> owners;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            owners.insert(it.filePath(), it.fileInfo().ownerId());
        }
        return owners.keys(eve.uid());
    };

    if (attack == QLatin1String("appears") || attack == QLatin1String("write")) {
        const QString big = bigDistribution();
        QVERIFY(!big.isEmpty());
        // The copy takes long enough for eve to act while it runs; she gives up after a while.
        const QString script = attack == QLatin1String("appears")
            ? QStringLiteral("i=0; while [ $i -lt 20000 ]; do i=$((i+1));\n"
                             "  if [ -e \"$2\" ]; then mkdir -p \"$1/lib\" 2>/dev/null || exit 2;\n"
                             "    echo evil > \"$1/lib/libz.so.1\" || exit 2; exit 0; fi; sleep 0.003; done; exit 1")
            : QStringLiteral("i=0; wrote=1; while [ $i -lt 4000 ] && [ ! -e \"$1\" ]; do i=$((i+1));\n"
                             "  if [ -e \"$2\" ]; then echo evil 2>/dev/null > \"$2/planted\" && wrote=0;\n"
                             "    mkdir \"$2/data/planted\" 2>/dev/null && wrote=0;\n"
                             "    echo evil 2>/dev/null > \"$2/data/0/planted\" && wrote=0; fi; sleep 0.005; done; exit $wrote");
        for (int attempt = 0; attempt < 3; ++attempt) {
            TreeRemoval().remove(target);
            // Eve watches before root starts.
            QProcess watcher;
            eve.startScript(watcher, script, args);
            QVERIFY(watcher.waitForStarted());
            QProcess root;
            root.setProcessEnvironment(environment());
            root.setWorkingDirectory(m_work->path());
            root.start(QStringLiteral("sh"), QStringList{QStringLiteral("-c"), QStringLiteral("umask 000; exec \"$0\" \"$@\""),
                                                         big + QStringLiteral("/Install")} + silent(target));
            QVERIFY(root.waitForStarted());
            QVERIFY(watcher.waitForFinished(120000));
            const int evesCode = watcher.exitCode();
            QVERIFY(root.waitForFinished(120000));
            const int rootCode = root.exitCode();
            if (attack == QLatin1String("write")) {
                QCOMPARE(evesCode, 1); // never wrote into the staging folder
                QCOMPARE(rootCode, code);
                QVERIFY(evesOwn(target).isEmpty());
                QVERIFY(!QFileInfo::exists(target + QStringLiteral("/planted")));
                return;
            }
            if (evesCode == 0) {
                // Her folder appeared while the copy ran: left to her, nothing carried.
                QCOMPARE(rootCode, code);
                QCOMPARE(QFileInfo(target).ownerId(), eve.uid());
                QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"lib"});
                QCOMPARE(readFile(target + QStringLiteral("/lib/libz.so.1")), QByteArray("evil\n"));
                QVERIFY(!QFileInfo::exists(staging));
                return;
            }
            // Too late: root's installation, which she cannot write.
            QCOMPARE(rootCode, 0);
            QVERIFY(evesOwn(target).isEmpty());
        }
        QSKIP("the copy ended before the other account could act");
    }

    if (attack == QLatin1String("staging")) {
        QCOMPARE(eve.runScript(QStringLiteral("mkdir -p \"$2/lib\" && echo evil > \"$2/lib/libz.so.1\""), args), 0);
        const auto before = snapshot(staging);
        const Outcome outcome = install(silent(target));
        QCOMPARE(outcome.code, code);
        QVERIFY2(outcome.lines.last().contains(staging + QStringLiteral(" is in the way")), qPrintable(outcome.lines.last()));
        QCOMPARE(snapshot(staging), before);
        QCOMPARE(QFileInfo(staging).ownerId(), eve.uid());
        QVERIFY(!QFileInfo::exists(target));
        return;
    }

    if (attack == QLatin1String("upgrade")) {
        QCOMPARE(install(silent(target)).code, 0);
        QVERIFY(QDir().mkpath(target + QStringLiteral("/keys")));
        QCOMPARE(::chown(QFile::encodeName(target + QStringLiteral("/keys")).constData(), eve.uid(), eve.gid()), 0);
        QCOMPARE(eve.runScript(QStringLiteral("umask 077; echo secret > \"$1/keys/private.key\""), args), 0);
        const auto before = snapshot(target);
        const Outcome outcome = install(silent(target));
        QCOMPARE(outcome.code, code);
        QVERIFY2(outcome.lines.last().contains(target + QStringLiteral("/keys is owned by ") + eve.name()),
                 qPrintable(outcome.lines.last()));
        QCOMPARE(snapshot(target), before);
        QVERIFY(nothingBeside(target));
        return;
    }

    if (attack == QLatin1String("userlock")) {
        // Another user installs into the shared folder; eve holds a lock file under the
        // name that would lie beside it. The user's lock lies in their runtime folder.
        ThrowawayAccount ann;
        QVERIFY(ann.valid());
        const QString runtime = m_work->filePath(QStringLiteral("annrun"));
        const QString home = m_work->filePath(QStringLiteral("annhome"));
        for (const QString &folder : {runtime, home}) {
            QVERIFY(QDir().mkpath(folder));
            QCOMPARE(::chown(QFile::encodeName(folder).constData(), ann.uid(), ann.gid()), 0);
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        QProcess holder;
        // One process holds it, so that it ends with the kill below.
        eve.startScript(holder, QStringLiteral("exec 9>\"$1\" && flock 9 && exec sleep 120"), {shared + QStringLiteral("/.x.orv-lock")});
        QVERIFY(holder.waitForStarted());
        QTRY_VERIFY(QFileInfo::exists(shared + QStringLiteral("/.x.orv-lock")));
        QTest::qWait(200);
        m_extraEnv.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        m_extraEnv.insert(QStringLiteral("HOME"), home);
        const Outcome outcome = install(silent(target) + QStringList{"--no-menu-entry", "--no-autostart"}, QString(),
                                        ann.runAs());
        holder.kill();
        holder.waitForFinished();
        QVERIFY2(outcome.code == code, qPrintable(outcome.lines.join(QLatin1Char('\n'))));
        QCOMPARE(QFileInfo(target).ownerId(), ann.uid());
        QVERIFY(evesOwn(target).isEmpty());
        QCOMPARE(QFileInfo(shared + QStringLiteral("/.x.orv-lock")).ownerId(), eve.uid());
        return;
    }

    // Lock files in the shared temporary folder, as a running holder would leave them, and
    // the runtime folder Qt would fall back to: root's locks lie elsewhere.
    QStringList planted;
    for (const char *name : {"/tmp/Install.lock", "/tmp/OrvUninstall.lock", "/tmp/runtime-root"}) {
        if (QFileInfo::exists(QLatin1String(name)))
            continue;
        const QString script = QLatin1String(name).endsWith(QLatin1String(".lock"))
            ? QStringLiteral("printf '1\\n\\n\\n' > \"$1\"")
            : QStringLiteral("mkdir -m 700 \"$1\"");
        QCOMPARE(eve.runScript(script, {QLatin1String(name)}), 0);
        planted << QLatin1String(name);
    }
    const Outcome outcome = install(silent(target), QString(), {QStringLiteral("env"), QStringLiteral("-u"), QStringLiteral("XDG_RUNTIME_DIR")});
    for (const QString &name : qAsConst(planted)) {
        QCOMPARE(QFileInfo(name).ownerId(), eve.uid());
        TreeRemoval().remove(name);
    }
    QCOMPARE(outcome.code, code);
    QVERIFY(evesOwn(target).isEmpty());
}

// A bind mount that shows a folder of another account's home elsewhere: the target is
// judged by what it really is.
void InstallSilentTest::bindMountedTargetIsWhatItReallyIs()
{
    if (::geteuid() != 0)
        QSKIP("mounting needs root");
    QVERIFY(plantBob());
    const QString share = m_work->filePath(QStringLiteral("home/bob/share"));
    QVERIFY(QDir().mkpath(share));
    const QString shown = m_work->filePath(QStringLiteral("opt/shown"));
    QVERIFY(QDir().mkpath(shown));
    const QString script = QStringLiteral("mount --bind \"$3\" \"$4\" || exit 99\n"
                                          "\"$2\" --silent --accept-license --dir \"$1\" | tail -n 1\n");
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setWorkingDirectory(m_work->path());
    process.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                                              QStringLiteral("sh"), shown + QStringLiteral("/OrvVPN"),
                                              m_dist + QStringLiteral("/Install"), share, shown});
    QVERIFY(process.waitForFinished(120000));
    if (process.exitCode() == 99 || process.exitStatus() != QProcess::NormalExit)
        QSKIP("no private mount namespace here");
    const QString line = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    QVERIFY2(line.contains(QStringLiteral("inside ")) && line.contains(QStringLiteral("the home folder of bob")), qPrintable(line));
    QVERIFY(QDir(share).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

QTEST_GUILESS_MAIN(InstallSilentTest)
#include "tst_install_silent.moc"
