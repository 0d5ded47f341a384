// "Uninstall --silent" run as a program from temporary installation folders, against the
// stand-in API server (or a closed port), with a private system root, runtime folder and
// credential service. Runs substitute client programs: keep it under the client lock.

#include "AppConfig.h"
#include "CredentialStore.h"
#include "FolderLock.h"
#include "InstallRecord.h"
#include "RegistryStore.h"
#include "SingleInstance.h"
#include "StandIn.h"
#include "TestFiles.h"
#include "ThrowawayAccount.h"
#include "TreeSnapshot.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <unistd.h>

namespace {

const QString kFlagKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\OrvVpn");
const QString kForeignKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Another\\Program");
const QString kMenuEntry = QStringLiteral("/usr/share/applications/Orv.desktop");
const QString kAutostartEntry = QStringLiteral("/etc/xdg/autostart/Orv.desktop");

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class UninstallSilentTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void endToEnd_data();
    void endToEnd();
    void usage_data();
    void usage();
    void refused_data();
    void refused();
    void clientRunning();
    void secondRunFindsNothing();
    void oneAtATime();
    void folderHeldByInstall();
    void leftoversAndMadeParentsGo();
    void mountedFolderStays();
    void ancestorSwappedByAnotherAccount();

private:
    // An installation as Install leaves it: the program, its record, the entries outside,
    // the install flag, the user data file and the credentials.
    void install(const QString &folder);
    QProcessEnvironment environment(bool withServer = true) const;
    Run uninstall(const QString &folder, const QStringList &arguments, bool withServer = true);
    void verifyUntouched(const QString &folder);
    QString installFlag() const { return RegistryStore::openKey(kFlagKey)->value(QStringLiteral("isInstall")).toString(); }
    QString folder(const QString &name) const { return m_tmp.filePath(QStringLiteral("opt/") + name); }
    QStringList outsideFiles() const
    {
        return {m_tmp.filePath(QStringLiteral("precious.txt")), m_tmp.filePath(QStringLiteral("elsewhere/OrvRun.sh")),
                m_tmp.filePath(QStringLiteral("elsewhere/UninstallRun.sh")),
                m_tmp.filePath(QStringLiteral("data/applications/Other.lnk"))};
    }

    QTemporaryDir m_tmp;
    StandIn m_server;
    QString m_sysroot;
    QString m_runtime;
    bool m_keyring = false;
};

void UninstallSilentTest::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    m_sysroot = m_tmp.filePath(QStringLiteral("sysroot"));
    m_runtime = m_tmp.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(m_runtime));
    QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("ORV_SYSROOT", m_sysroot.toUtf8());
    qputenv("XDG_RUNTIME_DIR", m_runtime.toUtf8());
    qputenv("XDG_DATA_HOME", m_tmp.filePath(QStringLiteral("data")).toUtf8());
    qputenv("ORV_REQUEST_TIMEOUT_MS", "3000");
    qputenv("ORV_CREDENTIAL_SERVICE", QByteArray("OrvVPN-uninstall-test-") + QByteArray::number(QCoreApplication::applicationPid()));
    qputenv("ORV_CREDENTIAL_TIMEOUT_MS", "3000");
    AppConfig::instance().reload();
    QVERIFY(m_server.start());

    CredentialStore probe;
    m_keyring = probe.setValue(QStringLiteral("session"), QStringLiteral("probe")) && probe.isAvailable();
    probe.setValue(QStringLiteral("session"), QString());
    if (!m_keyring)
        qWarning("no credential store here: the credential checks are left out");
}

void UninstallSilentTest::init()
{
    QVERIFY(m_server.reset());
    QFile::remove(m_sysroot + QStringLiteral("/etc/passwd"));
}

void UninstallSilentTest::install(const QString &folder)
{
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(QStringLiteral(ORV_BIN_DIR "/Uninstall"), folder + QStringLiteral("/Uninstall")));
    QVERIFY(writeFile(folder + QStringLiteral("/lib/libsomething.so")));
    QVERIFY(writeFile(folder + QStringLiteral("/OrvData.json"), R"({"userName":"someone"})"));
    QVERIFY(writeFile(m_sysroot + kMenuEntry, "[Desktop Entry]\n"));
    QVERIFY(writeFile(m_sysroot + kAutostartEntry, "[Desktop Entry]\n"));
    // Files the record names outside the places an installation writes to stay: any file,
    // run scripts elsewhere or behind a link in the folder, a shortcut of another name.
    for (const QString &file : outsideFiles())
        QVERIFY(writeFile(file));
    QVERIFY(QFile::link(m_tmp.filePath(QStringLiteral("elsewhere")), folder + QStringLiteral("/link")));
    RegistryStore::openKey(kFlagKey)->setValue(QStringLiteral("isInstall"), QStringLiteral("1"));
    RegistryStore::openKey(kForeignKey)->setValue(QStringLiteral("Setting"), QStringLiteral("keep"));
    InstallRecord record;
    record.version = QStringLiteral("1.0");
    record.files = {"Uninstall", "lib/libsomething.so"};
    record.entries = QStringList{m_sysroot + kMenuEntry, m_sysroot + kAutostartEntry,
                                 m_tmp.filePath(QStringLiteral("precious.txt")),
                                 m_tmp.filePath(QStringLiteral("data/applications/Other.lnk"))};
    record.runScripts = QStringList{m_tmp.filePath(QStringLiteral("elsewhere/OrvRun.sh")),
                                    folder + QStringLiteral("/link/UninstallRun.sh")};
    record.registryValues = {{kFlagKey, QStringLiteral("isInstall")}, {kForeignKey, QStringLiteral("Setting")}};
    QVERIFY(record.save(folder));
    if (m_keyring) {
        CredentialStore store;
        QVERIFY(store.setValue(QStringLiteral("userPassword"), QStringLiteral("secret-pw")));
        QVERIFY(store.setValue(QStringLiteral("session"), QStringLiteral("secret-session")));
    }
}

QProcessEnvironment UninstallSilentTest::environment(bool withServer) const
{
    QProcessEnvironment env = m_server.environment();
    if (!withServer) {
        // Nothing listens on port 1: every request fails at once, as without a network.
        for (const QString &name : env.keys()) {
            if (name.startsWith(QLatin1String("ORV_")) && env.value(name).startsWith(m_server.baseUrl()))
                env.insert(name, env.value(name).replace(m_server.baseUrl(), QStringLiteral("http://127.0.0.1:1")));
        }
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    return env;
}

Run UninstallSilentTest::uninstall(const QString &folder, const QStringList &arguments, bool withServer)
{
    QProcess process;
    process.setProcessEnvironment(environment(withServer));
    process.setWorkingDirectory(m_tmp.path());
    process.start(folder + QStringLiteral("/Uninstall"), arguments);
    Run run;
    if (!process.waitForStarted() || !process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

void UninstallSilentTest::verifyUntouched(const QString &folder)
{
    QVERIFY(QFile::exists(folder + QStringLiteral("/Uninstall")));
    QVERIFY(QFile::exists(folder + QStringLiteral("/lib/libsomething.so")));
    QVERIFY(QFile::exists(folder + QStringLiteral("/OrvData.json")));
    QVERIFY(QFile::exists(m_sysroot + kMenuEntry));
    QVERIFY(QFile::exists(m_sysroot + kAutostartEntry));
    QCOMPARE(installFlag(), QStringLiteral("1"));
    QVERIFY(m_server.records(QStringLiteral("/api/system/operation")).isEmpty());
    QVERIFY(m_server.records(QStringLiteral("/api/system/feedback")).isEmpty());
    if (m_keyring)
        QCOMPARE(CredentialStore().value(QStringLiteral("session")), QStringLiteral("secret-session"));
}

void UninstallSilentTest::endToEnd_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<bool>("keepSettings");
    QTest::addColumn<QStringList>("reasons");
    QTest::newRow("everything, two reasons") << true << false << QStringList{QStringLiteral("too slow"), QStringLiteral("换了")};
    QTest::newRow("keep settings, no reason") << true << true << QStringList();
    QTest::newRow("server unreachable") << false << false << QStringList{QStringLiteral("offline")};
}

void UninstallSilentTest::endToEnd()
{
    QFETCH(bool, server);
    QFETCH(bool, keepSettings);
    QFETCH(QStringList, reasons);
    const QString target = folder(QStringLiteral("Orv VPN"));
    install(target);

    const QString log = m_tmp.filePath(QStringLiteral("uninstall.log"));
    QFile::remove(log);
    QStringList arguments{QStringLiteral("--silent"), QStringLiteral("--log"), log};
    if (keepSettings)
        arguments << QStringLiteral("--keep-settings");
    for (const QString &reason : reasons)
        arguments << QStringLiteral("--reason") << reason;
    const Run run = uninstall(target, arguments, server);
    QVERIFY2(run.exitCode == 0, qPrintable(run.out + QLatin1Char('\n') + run.err));
    QCOMPARE(run.out, QStringLiteral("removed ") + target);

    // The console keeps to warnings and errors: the debug records (the settings, the
    // network interfaces, the signed requests) go to the log alone.
    QFile logFile(log);
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QString records = QString::fromUtf8(logFile.readAll());
    QVERIFY2(records.contains(QStringLiteral("[Debug]")), qPrintable(records));
    const QRegularExpression mac(QStringLiteral("([0-9A-Fa-f]{2}[:-]){5}[0-9A-Fa-f]{2}"));
    QVERIFY2(!run.err.contains(mac), qPrintable(run.err));
    const QStringList recordList = records.split(QStringLiteral("\r\n\r\n"), Qt::SkipEmptyParts);
    for (const QString &line : run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const bool warning = std::any_of(recordList.cbegin(), recordList.cend(), [&line](const QString &record) {
            return !record.startsWith(QStringLiteral("[Debug]")) && !record.startsWith(QStringLiteral("[Info]"))
                && record.contains(line);
        });
        QVERIFY2(warning, qPrintable(QStringLiteral("not a warning of the log: ") + line));
    }

    if (keepSettings) {
        QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("OrvData.json")});
    } else {
        QVERIFY(!QFileInfo::exists(target));
    }
    QVERIFY(!QFile::exists(m_sysroot + kMenuEntry));
    QVERIFY(!QFile::exists(m_sysroot + kAutostartEntry));
    QVERIFY(installFlag().isEmpty());
    for (const QString &file : outsideFiles())
        QVERIFY2(QFile::exists(file), qPrintable(file));
    QCOMPARE(RegistryStore::openKey(kForeignKey)->value(QStringLiteral("Setting")).toString(), QStringLiteral("keep"));
    if (m_keyring) {
        CredentialStore store;
        QCOMPARE(store.value(QStringLiteral("session")), keepSettings ? QStringLiteral("secret-session") : QString());
        QCOMPARE(store.value(QStringLiteral("userPassword")), keepSettings ? QStringLiteral("secret-pw") : QString());
        store.setValue(QStringLiteral("session"), QString());
        store.setValue(QStringLiteral("userPassword"), QString());
    }

    const QJsonArray operations = m_server.records(QStringLiteral("/api/system/operation"));
    const QJsonArray feedback = m_server.records(QStringLiteral("/api/system/feedback"));
    if (!server) {
        QVERIFY(operations.isEmpty());
        QVERIFY(feedback.isEmpty());
        return;
    }
    QCOMPARE(operations.size(), 1);
    QCOMPARE(operations.at(0)[QLatin1String("form")][QLatin1String("type")].toString(), QStringLiteral("uninstall"));
    QCOMPARE(feedback.size(), reasons.isEmpty() ? 0 : 1);
    if (!reasons.isEmpty())
        QCOMPARE(feedback.at(0)[QLatin1String("form")][QLatin1String("tag")].toString(), reasons.join(QLatin1Char('|')));
}

void UninstallSilentTest::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("--keep-settings");
    QTest::newRow("unknown switch") << QStringList{QStringLiteral("--silent"), QStringLiteral("--force")} << 2
                                    << QStringLiteral("Unknown option 'force'");
    QTest::newRow("reason without text") << QStringList{QStringLiteral("--silent"), QStringLiteral("--reason")} << 2
                                         << QStringLiteral("Missing value after '--reason'");
    QTest::newRow("keep settings alone") << QStringList{QStringLiteral("--keep-settings")} << 2
                                         << QStringLiteral("need --silent");
    QTest::newRow("log that cannot be written")
        << QStringList{QStringLiteral("--silent"), QStringLiteral("--log"), QStringLiteral("/proc/no-such-folder/log.txt")} << 2
        << QStringLiteral("cannot write the log file /proc/no-such-folder/log.txt");
    QTest::newRow("stray argument") << QStringList{QStringLiteral("--silent"), QStringLiteral("now")} << 2
                                    << QStringLiteral("Unexpected argument: now");
}

void UninstallSilentTest::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const QString target = folder(QStringLiteral("usage"));
    install(target);
    const Run run = uninstall(target, arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2((exitCode == 0 ? run.out : run.err).contains(message), qPrintable(run.out + run.err));
    if (exitCode == 0)
        QVERIFY(run.out.contains(QStringLiteral("Exit codes")));
    verifyUntouched(target);
}

void UninstallSilentTest::refused_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");
    QTest::newRow("home folder of another account, planted")
        << QStringLiteral("home") << QStringLiteral("a home folder");
    QTest::newRow("folder holding a home") << QStringLiteral("holds") << QStringLiteral("holds a home folder");
    QTest::newRow("no installation") << QStringLiteral("none") << QStringLiteral("not an installation");
    QTest::newRow("another account's installation, as root")
        << QStringLiteral("owned") << QStringLiteral("(uid 1500), which removes it itself");
    QTest::newRow("writable by others, as root") << QStringLiteral("writable") << QStringLiteral("writable by other accounts");
}

void UninstallSilentTest::refused()
{
    QFETCH(QString, situation);
    QFETCH(QString, message);
    const QString target = folder(QStringLiteral("refused"));
    install(target);
    if (situation == QLatin1String("home")) {
        QVERIFY(writeFile(m_sysroot + QStringLiteral("/etc/passwd"), "other:x:1500:1500::" + QFile::encodeName(target) + ":/bin/sh\n"));
        // The uninstaller beside a client program, as an older installation would have it.
        QVERIFY(QFile::remove(InstallRecord::pathIn(target)));
        QVERIFY(writeFile(target + QStringLiteral("/ORV")));
    } else if (situation == QLatin1String("holds")) {
        QVERIFY(writeFile(m_sysroot + QStringLiteral("/etc/passwd"),
                          "other:x:1500:1500::" + QFile::encodeName(target) + "/users/other:/bin/sh\n"));
    } else if (situation == QLatin1String("owned") || situation == QLatin1String("writable")) {
        if (::geteuid() != 0)
            QSKIP("the owner rule is root's");
        if (situation == QLatin1String("owned"))
            QVERIFY(::chown(QFile::encodeName(target).constData(), 1500, 1500) == 0);
        else
            QVERIFY(QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOther));
    } else {
        QVERIFY(QFile::remove(InstallRecord::pathIn(target)));
    }
    const Run run = uninstall(target, {QStringLiteral("--silent"), QStringLiteral("--reason"), QStringLiteral("x")});
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.out.startsWith(QStringLiteral("failed: ")) && run.out.contains(message), qPrintable(run.out));
    verifyUntouched(target);
}

void UninstallSilentTest::clientRunning()
{
    const QString target = folder(QStringLiteral("busy"));
    install(target);
    QProcess client;
    client.start(QStringLiteral(ORV_BIN_DIR "/../substitute/ORV"), {QStringLiteral("--run-ms"), QStringLiteral("60000")});
    QVERIFY(client.waitForStarted());
    const Run run = uninstall(target, {QStringLiteral("--silent")});
    client.kill();
    client.waitForFinished();
    QCOMPARE(run.exitCode, 6);
    QVERIFY2(run.out.contains(QStringLiteral("the client is running")), qPrintable(run.out));
    verifyUntouched(target);
}

// What a delayed removal leaves (the uninstaller alone) is no installation any more: a
// second run reports nothing a second time.
void UninstallSilentTest::secondRunFindsNothing()
{
    const QString target = folder(QStringLiteral("twice"));
    install(target);
    QCOMPARE(uninstall(target, {QStringLiteral("--silent"), QStringLiteral("--reason"), QStringLiteral("bye")}).exitCode, 0);
    QVERIFY(QDir().mkpath(target));
    QVERIFY(QFile::copy(QStringLiteral(ORV_BIN_DIR "/Uninstall"), target + QStringLiteral("/Uninstall")));
    const Run second = uninstall(target, {QStringLiteral("--silent"), QStringLiteral("--reason"), QStringLiteral("bye")});
    QCOMPARE(second.exitCode, 3);
    QVERIFY(QFile::exists(target + QStringLiteral("/Uninstall")));
    QCOMPARE(m_server.records(QStringLiteral("/api/system/operation")).size(), 1);
    QCOMPARE(m_server.records(QStringLiteral("/api/system/feedback")).size(), 1);
}

// An open Uninstall window holds the lock: a second Uninstall says so and leaves
// everything; once the first has gone (even killed), the next one runs.
void UninstallSilentTest::oneAtATime()
{
    const QString target = folder(QStringLiteral("locked"));
    install(target);
    const QString lock = SingleInstance::lockPath(QStringLiteral("OrvUninstall"));
    QFile::remove(lock);
    QProcess first;
    first.setProcessEnvironment(environment());
    first.start(target + QStringLiteral("/Uninstall"), QStringList());
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 30000);
    QVERIFY(first.state() == QProcess::Running);

    const Run second = uninstall(target, {QStringLiteral("--silent")});
    QCOMPARE(second.exitCode, 1);
    QVERIFY2(second.out.contains(QStringLiteral("another Uninstall is running")), qPrintable(second.out));
    verifyUntouched(target);

    first.kill();
    QVERIFY(first.waitForFinished());
    QVERIFY(QFile::exists(lock));
    const Run after = uninstall(target, {QStringLiteral("--silent")});
    QVERIFY2(after.exitCode == 0, qPrintable(after.out + after.err));
    QVERIFY(!QFileInfo::exists(target));
}

// While an Install works on the folder (here the test holds its lock, from another
// session), Uninstall refuses and changes nothing.
void UninstallSilentTest::folderHeldByInstall()
{
    const QString target = folder(QStringLiteral("held"));
    install(target);
    FolderLock lock;
    QVERIFY2(lock.acquire(target), qPrintable(lock.errorString()));
    const Run run = uninstall(target, {QStringLiteral("--silent")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QStringLiteral("failed: another Install/Uninstall is working on ") + target);
    verifyUntouched(target);
}

// The staging and earlier-installation folders an interrupted Install left beside the
// installation go with it, and so do the parent folders Install made, now empty.
void UninstallSilentTest::leftoversAndMadeParentsGo()
{
    const QString made = folder(QStringLiteral("made"));
    const QString target = made + QStringLiteral("/by/OrvVPN");
    install(target);
    InstallRecord record;
    QVERIFY(record.load(target));
    record.createdFolders = QStringList{made + QStringLiteral("/by"), made, m_tmp.filePath(QStringLiteral("precious.txt"))};
    QVERIFY(record.save(target));
    for (const char *leftover : {"/.OrvVPN.orv-staging/ORV", "/.OrvVPN.orv-previous/ORV"})
        QVERIFY(writeFile(made + QStringLiteral("/by") + QLatin1String(leftover)));

    const Run run = uninstall(target, {QStringLiteral("--silent")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
    QVERIFY(!QFileInfo::exists(made));
    QVERIFY(QFileInfo::exists(folder(QString())));
    QVERIFY(QFileInfo::exists(m_tmp.filePath(QStringLiteral("precious.txt"))));
}

// A file system mounted inside the installation (a share, someone's data) is not part of
// it: its files stay, and the removal says that something stayed.
void UninstallSilentTest::mountedFolderStays()
{
    if (::geteuid() != 0)
        QSKIP("mounting needs root");
    const QString target = folder(QStringLiteral("mounted"));
    install(target);
    const QString shared = m_tmp.filePath(QStringLiteral("shared"));
    QVERIFY(writeFile(shared + QStringLiteral("/thesis.odt"), "years of work"));
    QVERIFY(QDir().mkpath(target + QStringLiteral("/share")));
    // A private mount namespace: the mount exists only for this run.
    const QString script = QStringLiteral("mount --bind \"$1\" \"$2/share\" || exit 99\n"
                                          "exec \"$2/Uninstall\" --silent\n");
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                                              QStringLiteral("sh"), shared, target});
    QVERIFY(process.waitForFinished(60000));
    if (process.exitCode() == 99 || process.exitStatus() != QProcess::NormalExit)
        QSKIP("no private mount namespace here");
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(out, QStringLiteral("failed: ") + target + QStringLiteral("/share: a mounted file system, left in place"));
    QVERIFY(QFile::exists(shared + QStringLiteral("/thesis.odt")));
}

// Root's installation below a folder another account owns: that account swaps the
// installation's folder for a link to another root installation, again and again, while
// root's Uninstall runs. Uninstall refuses (exit code 3, naming the folder) and the other
// installation keeps every file.
void UninstallSilentTest::ancestorSwappedByAnotherAccount()
{
    if (::geteuid() != 0)
        QSKIP("needs root to make a throw-away account");
    ThrowawayAccount eve;
    QVERIFY(eve.valid());
    for (const QString &open : {m_tmp.path(), m_tmp.filePath(QStringLiteral("opt"))}) {
        QVERIFY(QDir().mkpath(open));
        QVERIFY(QFile::setPermissions(open, QFile::permissions(open) | QFile::ReadOther | QFile::ExeOther));
    }
    const QString eves = folder(QStringLiteral("eves"));
    const QString target = eves + QStringLiteral("/sub");
    const QString other = folder(QStringLiteral("other"));
    install(other);
    install(target);
    QCOMPARE(::chown(QFile::encodeName(eves).constData(), eve.uid(), eve.gid()), 0);
    const auto otherBefore = snapshot(other);

    QProcess swapper;
    swapper.start(eve.runAs().first(), eve.runAs().mid(1) + QStringList{
        QStringLiteral("sh"), QStringLiteral("-c"),
        QStringLiteral("i=0; while [ $i -lt 3000 ] && [ ! -e \"$1/stop\" ]; do i=$((i+1));\n"
                       "  mv \"$1/sub\" \"$1/real\" && ln -s \"$2\" \"$1/sub\" && rm \"$1/sub\" && mv \"$1/real\" \"$1/sub\"; done"),
        QStringLiteral("sh"), eves, other});
    QVERIFY(swapper.waitForStarted());
    // Started from where the installation is while the swapping goes on.
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setWorkingDirectory(m_tmp.path());
    QTest::qWait(50);
    process.start(eves + QStringLiteral("/real/Uninstall"), {QStringLiteral("--silent")});
    if (!process.waitForStarted()) {
        process.start(target + QStringLiteral("/Uninstall"), {QStringLiteral("--silent")});
        QVERIFY(process.waitForStarted());
    }
    QVERIFY(process.waitForFinished(60000));
    QVERIFY(writeFile(eves + QStringLiteral("/stop")));
    QVERIFY(swapper.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    QCOMPARE(process.exitCode(), 3);
    // Refused for the other account's folder above it, or, when the swapping had just
    // renamed the folder it started from, for a folder that holds no installation.
    QVERIFY2(out.contains(eves + QStringLiteral(" is owned by ") + eve.name())
                 || out.endsWith(QStringLiteral(" is not an installation of this client")),
             qPrintable(out));
    QCOMPARE(snapshot(other), otherBefore);
    QVERIFY(QFileInfo::exists(target + QStringLiteral("/lib/libsomething.so")));
    QCOMPARE(::chown(QFile::encodeName(eves).constData(), 0, 0), 0);
}

QTEST_GUILESS_MAIN(UninstallSilentTest)
#include "tst_uninstall_silent.moc"
