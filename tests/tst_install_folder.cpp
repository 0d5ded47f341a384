// The installation record, the folder guard (with a password file under a private system
// root standing for the machine's other accounts), the removal of an installation folder
// and the one-copy lock.

#include "AppConfig.h"
#include "InstallFolderGuard.h"
#include "InstallRecord.h"
#include "Operating.h"
#include "SelfRemoval.h"
#include "SingleInstance.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

namespace {

// A name that is not valid UTF-8.
const QByteArray kOddName("caf\xe9-\xff.dat");

} // namespace

// Tests the installation record, the folder guard, folder removal, Operating::deleteDir and the
// one-copy lock. All slots share m_tmp, and QtTest runs initTestCase first, so the planted
// password file, the home/other folder and the homes-link link it makes are already there for
// guard, guardKnowsTheElevatingAccount and deleteDirIsGuarded.
class InstallFolderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordRoundTrip();
    void recordReadTolerantly_data();
    void recordReadTolerantly();
    void guard_data();
    void guard();
    void guardKnowsTheElevatingAccount();
    void removalKeepsAndReportsReasons();
    void deleteDirIsGuarded();
    void oneCopyAtATime();

private:
    // Every path the tests touch lies under m_tmp, which QTemporaryDir removes with the test
    // object, so no run leaves files behind or meets another run's files.
    QString path(const QString &relative) const { return m_tmp.filePath(relative); }
    // Plants an empty Uninstall and ORV; the "old" guard rows pass withRecord false, so the folder
    // has both programs but no record. A failing QVERIFY here returns only from this helper, and
    // the calling slot still runs on with the failure recorded.
    void plantInstallation(const QString &folder, bool withRecord);

    QTemporaryDir m_tmp;
};

void InstallFolderTest::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    const QString sysroot = path(QStringLiteral("sysroot"));
    // Four lines: root, an account whose home lies under m_tmp, a line without fields, and an
    // account whose home (gone/ghost) is never created. The reader has to skip the malformed line
    // and still use the homes listed after it.
    const QByteArray passwd = "root:x:0:0:root:/root:/bin/bash\n"
                              "other:x:1500:1500:Other:" + QFile::encodeName(path(QStringLiteral("home/other")))
        + ":/bin/sh\n"
          "broken line\n"
          "ghost:x:1501:1501::" + QFile::encodeName(path(QStringLiteral("gone/ghost"))) + ":/bin/sh\n";
    QVERIFY(writeFile(sysroot + QStringLiteral("/etc/passwd"), passwd));
    // The guard is meant to read the accounts from this private root; AppConfig has to be reloaded
    // so it picks up the new ORV_SYSROOT.
    qputenv("ORV_SYSROOT", sysroot.toUtf8());
    AppConfig::instance().reload();
    QVERIFY(QDir().mkpath(path(QStringLiteral("home/other"))));
    // The link lets the guard rows reach home/other by a second path, so a verdict has to hold
    // whichever spelling of the folder is given.
    QVERIFY(QFile::link(path(QStringLiteral("home")), path(QStringLiteral("homes-link"))));
}

void InstallFolderTest::plantInstallation(const QString &folder, bool withRecord)
{
    QVERIFY(writeFile(folder + QStringLiteral("/Uninstall")));
    QVERIFY(writeFile(folder + QStringLiteral("/ORV")));
    if (withRecord)
        QVERIFY(InstallRecord().save(folder));
}

void InstallFolderTest::recordRoundTrip()
{
    InstallRecord record;
    record.version = QStringLiteral("2.4.1");
    // Files are kept as raw bytes, so a name that is not valid UTF-8 (kOddName), a non-Latin name,
    // a space and a percent sign must all come back unchanged.
    record.files = QList<QByteArray>{"ORV", "lib/libQt5Core.so.5", "docs/" + kOddName, QStringLiteral("名字 with space%.txt").toUtf8()};
    record.runScripts = QStringList{path(QStringLiteral("inst/OrvRun.sh")), path(QStringLiteral("inst/UninstallRun.sh"))};
    record.entries = QStringList{QStringLiteral("/usr/share/applications/Orv.desktop")};
    record.logonTask = QStringLiteral("OrvVpnStart");
    record.registryValues = {{QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\X"), QStringLiteral("DisplayName")}};
    const QString folder = path(QStringLiteral("inst"));
    QVERIFY(QDir().mkpath(folder));
    QString error;
    QVERIFY2(record.save(folder, &error), qPrintable(error));
    QVERIFY(InstallRecord::existsIn(folder));

    // Stored as text a reader can check: no raw byte above 127 in the file.
    QFile file(InstallRecord::pathIn(folder));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    // Every byte is below 128, so the odd and non-Latin names must be written in some escaped
    // form; the comparison after load shows that this escaping is undone exactly.
    QVERIFY(std::all_of(stored.begin(), stored.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));

    InstallRecord loaded;
    QVERIFY(loaded.load(folder));
    QVERIFY(loaded == record);
    QCOMPARE(loaded.files.at(2), QByteArray("docs/" + kOddName));
    // nativeName and fileName must be inverses, shown here for a name with a non-ASCII letter and
    // a space.
    QCOMPARE(InstallRecord::fileName(InstallRecord::nativeName(QStringLiteral("a/ü b"))), QStringLiteral("a/ü b"));

    // A folder that cannot take the file: the system's reason comes back.
    QVERIFY(!record.save(path(QStringLiteral("no/such/folder")), &error));
    QVERIFY(!error.isEmpty());
}

void InstallFolderTest::recordReadTolerantly_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("files");
    QTest::newRow("not JSON") << QByteArray("{broken") << false << QString() << 0;
    QTest::newRow("array") << QByteArray("[1,2]") << false << QString() << 0;
    QTest::newRow("empty object") << QByteArray("{}") << true << QString() << 0;
    // Only the two string entries of "files" count, so 3 and null are dropped and the result is 2.
    // The string "entries" and the malformed registryValues items leave both lists empty instead
    // of failing the load.
    QTest::newRow("wrong types skipped")
        << QByteArray(R"({"version":"1.0","files":["a",3,null,"b%2Fc"],"entries":"x","registryValues":[{"path":1},7]})")
        << true << QStringLiteral("1.0") << 2;
}

void InstallFolderTest::recordReadTolerantly()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, loaded);
    QFETCH(QString, version);
    QFETCH(int, files);
    const QString folder = path(QStringLiteral("tolerant"));
    QVERIFY(writeFile(InstallRecord::pathIn(folder), content));
    InstallRecord record;
    // This value is set before load, but the rows where load fails return before it is checked.
    record.version = QStringLiteral("kept when unreadable");
    QCOMPARE(record.load(folder), loaded);
    if (!loaded)
        return;
    QCOMPARE(record.version, version);
    QCOMPARE(record.files.size(), files);
    QVERIFY(record.entries.isEmpty());
    QVERIFY(record.registryValues.isEmpty());
}

// Each target gets two verdicts: checkTarget, for installing into it, and checkRemoval, for
// deleting it. They differ only where a folder is allowed to install into but does not look like
// an installation: a new folder in a home, an Uninstall alone, or foreign content. Those give
// Allowed and NotAnInstallation.
void InstallFolderTest::guard_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("plant");   // "record", "old", "uninstaller", "foreign" or empty
    QTest::addColumn<int>("target_verdict");
    QTest::addColumn<int>("removal_verdict");
    using G = InstallFolderGuard;
    const QString home = path(QStringLiteral("home/other"));
    QTest::newRow("empty") << QString() << QString() << int(G::NoPath) << int(G::NoPath);
    QTest::newRow("relative") << QStringLiteral("OrvVPN") << QString() << int(G::RelativePath) << int(G::RelativePath);
    QTest::newRow("root") << QStringLiteral("/") << QString() << int(G::RootFolder) << int(G::RootFolder);
    // "/usr/.." must be normalised to "/" before it is judged, so the verdict is RootFolder and
    // not SystemFolder.
    QTest::newRow("root by dots") << QStringLiteral("/usr/..") << QString() << int(G::RootFolder) << int(G::RootFolder);
    QTest::newRow("system folder") << QStringLiteral("/usr/") << QString() << int(G::SystemFolder) << int(G::SystemFolder);
    // The system folder check ignores case, so "/ETC" is caught like "/etc".
    QTest::newRow("system folder, other case") << QStringLiteral("/ETC") << QString() << int(G::SystemFolder)
                                               << int(G::SystemFolder);
    QTest::newRow("another account's home, planted") << home << QStringLiteral("record") << int(G::HomeFolder)
                                                     << int(G::HomeFolder);
    QTest::newRow("home through a link") << path(QStringLiteral("homes-link/other")) << QStringLiteral("old")
                                         << int(G::HomeFolder) << int(G::HomeFolder);
    QTest::newRow("holds a home") << path(QStringLiteral("home")) << QString() << int(G::HoldsHomeFolder)
                                  << int(G::HoldsHomeFolder);
    // gone/ghost never exists on disk, so this verdict comes from the password file's text alone.
    QTest::newRow("holds a home that does not exist") << path(QStringLiteral("gone")) << QString()
                                                      << int(G::HoldsHomeFolder) << int(G::HoldsHomeFolder);
    QTest::newRow("new folder inside a home") << home + QStringLiteral("/apps/OrvVPN") << QString()
                                              << int(G::Allowed) << int(G::NotAnInstallation);
    QTest::newRow("new folder behind a link") << path(QStringLiteral("homes-link/other/OrvVPN")) << QString()
                                              << int(G::Allowed) << int(G::NotAnInstallation);
    // An installation with a record, and an older one with Uninstall and ORV but no record, are
    // the only targets whose removal is Allowed.
    QTest::newRow("installation with record") << path(QStringLiteral("opt/Orv VPN")) << QStringLiteral("record")
                                              << int(G::Allowed) << int(G::Allowed);
    QTest::newRow("older installation") << path(QStringLiteral("opt/older")) << QStringLiteral("old")
                                        << int(G::Allowed) << int(G::Allowed);
    QTest::newRow("uninstaller alone") << path(QStringLiteral("opt/planted")) << QStringLiteral("uninstaller")
                                       << int(G::Allowed) << int(G::NotAnInstallation);
    QTest::newRow("foreign folder") << path(QStringLiteral("opt/foreign")) << QStringLiteral("foreign")
                                    << int(G::Allowed) << int(G::NotAnInstallation);
    QTest::newRow("a file") << path(QStringLiteral("opt/file")) << QStringLiteral("file") << int(G::NotAFolder)
                            << int(G::NotAFolder);
}

void InstallFolderTest::guard()
{
    QFETCH(QString, target);
    QFETCH(QString, plant);
    QFETCH(int, target_verdict);
    QFETCH(int, removal_verdict);
    // Planting happens before both checks, so the verdicts see the folder's content. The "file"
    // case makes the target itself a file, which gives NotAFolder.
    if (plant == QLatin1String("record") || plant == QLatin1String("old"))
        plantInstallation(target, plant == QLatin1String("record"));
    else if (plant == QLatin1String("uninstaller"))
        QVERIFY(writeFile(target + QStringLiteral("/Uninstall")));
    else if (plant == QLatin1String("foreign"))
        QVERIFY(writeFile(target + QStringLiteral("/notes.txt")));
    else if (plant == QLatin1String("file"))
        QVERIFY(writeFile(target));

    QCOMPARE(int(InstallFolderGuard::checkTarget(target)), target_verdict);
    QCOMPARE(int(InstallFolderGuard::checkRemoval(target)), removal_verdict);
    // refusal is empty exactly when checkRemoval allows the folder, so callers can use its text as
    // the reason for a refusal.
    QCOMPARE(InstallFolderGuard::refusal(target).isEmpty(), removal_verdict == InstallFolderGuard::Allowed);
}

// Elevated through pkexec, HOME is root's; the caller's home still counts.
void InstallFolderTest::guardKnowsTheElevatingAccount()
{
    // The account's real home comes from the system database, independent of both HOME and the
    // planted password file.
    const passwd *self = getpwuid(getuid());
    QVERIFY(self && self->pw_dir);
    const QString ownHome = QFile::decodeName(self->pw_dir);
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", path(QStringLiteral("elsewhere")).toUtf8());
    qputenv("PKEXEC_UID", QByteArray::number(uint(getuid())));
    const InstallFolderGuard::Verdict verdict = InstallFolderGuard::checkTarget(ownHome);
    // HOME and PKEXEC_UID are restored before any check, so a failed check cannot leave them
    // changed for the slots that follow.
    qputenv("HOME", savedHome);
    qunsetenv("PKEXEC_UID");
    // Either verdict is accepted; the check is that the caller's own home is refused even though
    // HOME points elsewhere.
    QVERIFY(verdict == InstallFolderGuard::HomeFolder || verdict == InstallFolderGuard::SystemFolder);
    // With HOME restored, the folder HOME pointed to a moment ago is an ordinary allowed target.
    QCOMPARE(InstallFolderGuard::checkTarget(path(QStringLiteral("elsewhere"))), InstallFolderGuard::Allowed);
}

void InstallFolderTest::removalKeepsAndReportsReasons()
{
    const QString folder = path(QStringLiteral("removal/Orv"));
    const QString outside = path(QStringLiteral("removal/outside"));
    QVERIFY(writeFile(outside + QStringLiteral("/precious")));
    QVERIFY(writeFile(folder + QStringLiteral("/ORV")));
    QVERIFY(writeFile(folder + QStringLiteral("/OrvData.json"), "{}"));
    QVERIFY(writeFile(folder + QStringLiteral("/lib/deep/x.so")));
    // A link inside the folder points to a sibling folder; removal must delete the link itself and
    // leave outside/precious alone.
    QVERIFY(QFile::link(outside, folder + QStringLiteral("/lib/to-outside")));
    const QByteArray odd = QFile::encodeName(folder) + "/" + kOddName;
    // fopen takes the raw bytes, since this name cannot be held as a QString and passed through
    // QFile.
    FILE *raw = fopen(odd.constData(), "w");
    QVERIFY(raw);
    fclose(raw);

    QString error;
    // The keep list spares OrvData.json at the top level. Everything else goes, including the
    // odd-named file and the nested lib/deep folders.
    QVERIFY2(SelfRemoval::removeFolder(folder, {QStringLiteral("OrvData.json")}, &error), qPrintable(error));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("OrvData.json")});
    QVERIFY(access(odd.constData(), F_OK) != 0);
    QVERIFY(QFile::exists(outside + QStringLiteral("/precious")));

    // An empty keep list removes the folder itself as well.
    QVERIFY(SelfRemoval::removeFolder(folder, {}, &error));
    QVERIFY(!QFileInfo::exists(folder));

    // A file the system will not let go: its name and the system's reason are reported.
    const QString stuck = path(QStringLiteral("removal/stuck"));
    QVERIFY(writeFile(stuck + QStringLiteral("/held")));
    // chattr +i needs a file system with the immutable attribute and the right to set it; without
    // either the rest of this slot is skipped.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), stuck + QStringLiteral("/held")}) != 0)
        QSKIP("no immutable attribute on this file system");
    const bool removed = SelfRemoval::removeFolder(stuck, {}, &error);
    // The attribute is cleared before the checks, so m_tmp can still be removed when one of them
    // fails.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), stuck + QStringLiteral("/held")});
    QVERIFY(!removed);
    // The error has the form "<path>: <reason>", with the system's text for a refused operation as
    // the reason.
    QVERIFY2(error.startsWith(stuck + QStringLiteral("/held: ")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("not permitted")), qPrintable(error));
}

void InstallFolderTest::deleteDirIsGuarded()
{
    const QString foreign = path(QStringLiteral("guarded/foreign"));
    QVERIFY(writeFile(foreign + QStringLiteral("/keep")));
    const QString installed = path(QStringLiteral("guarded/Orv VPN"));
    plantInstallation(installed, true);
    Operating op;
    // Each refused deleteDir logs one warning starting "folder not removed:"; each call needs its
    // own ignoreMessage set just before it, or QtTest counts the warning as unexpected.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^folder not removed:")));
    QVERIFY(!op.deleteDir(foreign));
    QVERIFY(QFile::exists(foreign + QStringLiteral("/keep")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^folder not removed:")));
    // home/other holds no installation and is another account's home in the planted password file,
    // so deleteDir refuses it.
    QVERIFY(!op.deleteDir(path(QStringLiteral("home/other"))));
    QVERIFY(op.deleteDir(installed));
    QVERIFY(!QFileInfo::exists(installed));
}

void InstallFolderTest::oneCopyAtATime()
{
    const QString runtime = path(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(runtime));
    // Owner-only rights on the runtime folder, as XDG_RUNTIME_DIR is expected to have; the lock
    // file has to be placed directly in it.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    QCOMPARE(QFileInfo(SingleInstance::lockPath(QStringLiteral("OrvTest"))).path(), runtime);

    {
        SingleInstance first;
        QVERIFY(first.acquire(QStringLiteral("OrvTest")));
        SingleInstance second;
        QVERIFY(!second.acquire(QStringLiteral("OrvTest")));
        SingleInstance other;
        QVERIFY(other.acquire(QStringLiteral("OrvOther")));
    }
    SingleInstance afterRelease;
    // afterRelease keeps the OrvTest lock until the end of this slot.
    QVERIFY(afterRelease.acquire(QStringLiteral("OrvTest")));

    // A lock left by a copy that no longer runs is taken over.
    QProcess gone;
    // The sleep process has already ended when its pid is written, so the lock names a process
    // that no longer runs. This holds unless the system reuses the pid in the meantime.
    gone.start(QStringLiteral("sleep"), {QStringLiteral("0.1")});
    QVERIFY(gone.waitForStarted());
    const qint64 pid = gone.processId();
    QVERIFY(gone.waitForFinished());
    const QString stale = SingleInstance::lockPath(QStringLiteral("OrvStale"));
    // The lock holds three lines: the pid, the program name and the host name. The stale file is
    // written in that form, so acquire has to judge it by the pid and take the lock over.
    QVERIFY(writeFile(stale, QByteArray::number(pid) + "\n" + QCoreApplication::applicationName().toUtf8()
                                 + "\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
    SingleInstance taker;
    QVERIFY(taker.acquire(QStringLiteral("OrvStale")));
}

// No QApplication is created; none of these slots opens a window.
QTEST_GUILESS_MAIN(InstallFolderTest)
#include "tst_install_folder.moc"
