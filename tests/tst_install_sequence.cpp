// The install sequence in this process, on real folders under a temporary system root:
// which targets the preflight refuses, the staged copy and swap over an earlier
// installation, cancelling, and the recovery after an interrupted run.

#include "AppConfig.h"
#include "DataManager.h"
#include "InstallRecord.h"
#include "InstallPreflight.h"
#include "InstallSequence.h"
#include "StagedInstall.h"
#include "TestFiles.h"
#include "TreeSnapshot.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns the marker "<missing>" instead of an empty array when the file cannot be opened, so a
// comparison against expected content fails with a readable value and an absent file never matches
// an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The home folder of an account other than the one running the test.
QString otherAccountsHome()
{
    // Looks up the "nobody" account and returns its home only when that account exists and is not
    // the one running the test; otherwise the empty result makes the caller skip the row.
    const passwd *entry = getpwnam("nobody");
    return entry && entry->pw_uid != ::getuid() ? QString::fromLocal8Bit(entry->pw_dir) : QString();
}

} // namespace

// Qt Test runs each private slot as a test function, calling init before each one, so every test
// starts with its own temporary folder, system root and distribution.
class InstallSequenceTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test; the others run once per data row or once per test.
    void initTestCase();
    void init();
    void preflight_data();
    void preflight();
    void rootTargets_data();
    void rootTargets();
    void upgradeCarriesUserFilesAndNeverFollowsTargetLinks();
    void cancelLeavesTheEarlierInstallation();
    void failedCopyLeavesTheEarlierInstallation();
    void parentFoldersItMadeGoOrAreNoted();
    void interruptedRunIsRecovered();
    void restartAsAdministrator_data();
    void restartAsAdministrator();

private:
    // Resolves a name against the current test's temporary folder, so it is only meaningful after
    // init has replaced m_tmp.
    QString path(const QString &relative) const { return m_tmp->filePath(relative); }
    // The outcome's name ("Installed", "CopyFailed", ...) and its reason.
    QString runSequence(InstallSequence &sequence, const QString &target, QString *error = nullptr);

    // Replaced in each init; resetting the pointer deletes the previous test's folder together
    // with everything written into it.
    std::unique_ptr<QTemporaryDir> m_tmp;
    // Distribution folder the sequence copies from, filled by init and added to by some tests
    // before they start a run.
    QString m_dist;
};

void InstallSequenceTest::initTestCase()
{
    // Calls DataManager::getInstance once before any test, so its instance exists before the first
    // sequence or preflight runs.
    DataManager::getInstance();
}

void InstallSequenceTest::init()
{
    // Resetting the pointer deletes the previous test's folder before the new one is made.
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    // The system root is set before AppConfig reloads, so the reload sees it; the folder itself is
    // not created here, and each test makes only the paths under it that it needs.
    qputenv("ORV_SYSROOT", path(QStringLiteral("sysroot")).toUtf8());
    AppConfig::instance().reload();
    m_dist = path(QStringLiteral("dist"));
    // The client, the uninstaller, a proxy in a subfolder and a 200000-byte library make up the
    // smallest distribution every test installs from.
    QVERIFY(writeFile(m_dist + QStringLiteral("/ORV"), "new client"));
    QVERIFY(writeFile(m_dist + QStringLiteral("/Uninstall"), "new uninstaller"));
    QVERIFY(writeFile(m_dist + QStringLiteral("/OrvProtocal/ORVproxy"), "new proxy"));
    QVERIFY(writeFile(m_dist + QStringLiteral("/lib/libdemo.so"), QByteArray(200000, 'L')));
}

void InstallSequenceTest::preflight_data()
{
    QTest::addColumn<QString>("target");   // "@" stands for the temporary folder
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");

    // An empty target is refused with the same reason as a relative one.
    QTest::newRow("empty") << "" << "" << "relative";
    QTest::newRow("relative") << "OrvVPN" << "" << "relative";
    QTest::newRow("root") << "/" << "" << "forbidden";
    QTest::newRow("system folder") << "/usr" << "" << "forbidden";
    // The "<home>" placeholder is replaced in preflight by the home of another account, or the row
    // is skipped when there is none.
    QTest::newRow("another account's home") << "<home>" << "" << "forbidden";
    QTest::newRow("distribution folder") << "@/dist" << "" << "distribution";
    QTest::newRow("inside the distribution") << "@/dist/lib/OrvVPN" << "" << "distribution";
    // "@" alone is the temporary folder itself, which holds dist, so the target would contain the
    // distribution.
    QTest::newRow("holding the distribution") << "@" << "" << "distribution";
    QTest::newRow("non-empty foreign folder") << "@/mine" << "foreign" << "foreign";
    // The target is a plain file, which is refused with the same reason as a folder holding
    // someone else's files.
    QTest::newRow("a file") << "@/mine" << "file" << "foreign";
    QTest::newRow("equals sign") << "@/a=b/OrvVPN" << "" << "characters";
    QTest::newRow("colon") << "@/a:b/OrvVPN" << "" << "characters";
    QTest::newRow("percent") << "@/100%/OrvVPN" << "" << "characters";
    QTest::newRow("newline") << "@/a\nb/OrvVPN" << "" << "characters";
    // The setup writes a file named "blocker", so the parent of OrvVPN cannot be made as a folder.
    QTest::newRow("file in the way") << "@/blocker/OrvVPN" << "blocker" << "notWritable";
    // The setup puts a file where the applications folder under the system root would be, so no
    // menu entry can be written there.
    QTest::newRow("entry folder blocked") << "@/new/OrvVPN" << "entries" << "entries";
    // The staging folder ".<name>.orv-staging" must fit in 255 bytes.
    QTest::newRow("name too long for the staging folder") << "@/" + QString(243, QLatin1Char('n')) << "" << "nameTooLong";

    QTest::newRow("new folder") << "@/new/OrvVPN" << "" << "ok";
    // The staging name adds one leading dot and the 12 bytes of ".orv-staging", so 1 + 242 + 12 =
    // 255 bytes fits, while the 243-byte name above needs 256 and is refused.
    QTest::newRow("longest name") << "@/" + QString(242, QLatin1Char('n')) << "" << "ok";
    QTest::newRow("empty folder") << "@/mine" << "empty" << "ok";
    QTest::newRow("earlier installation with record") << "@/mine" << "record" << "ok";
    // An installation with the client and Uninstall but no record is still taken as an earlier
    // installation and accepted.
    QTest::newRow("earlier installation without record") << "@/mine" << "older" << "ok";
}

void InstallSequenceTest::preflight()
{
    QFETCH(QString, target);
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    // The home placeholder is handled before "@" is replaced, and the row is skipped rather than
    // failed on machines without a second account.
    if (target.contains(QStringLiteral("<home>"))) {
        const QString home = otherAccountsHome();
        if (home.isEmpty())
            QSKIP("no other account on this machine");
        target.replace(QStringLiteral("<home>"), home);
    }
    // Every "@" is replaced, so it must not appear in a row for any other purpose.
    target.replace(QLatin1Char('@'), m_tmp->path());
    const QString mine = path(QStringLiteral("mine"));
    if (setup == QLatin1String("foreign"))
        QVERIFY(writeFile(mine + QStringLiteral("/thesis.odt"), "years of work"));
    else if (setup == QLatin1String("file"))
        QVERIFY(writeFile(mine, "a file"));
    else if (setup == QLatin1String("blocker"))
        QVERIFY(writeFile(path(QStringLiteral("blocker")), "a file"));
    else if (setup == QLatin1String("entries"))
        QVERIFY(writeFile(path(QStringLiteral("sysroot/usr/share/applications")), "a file"));
    else if (setup == QLatin1String("empty"))
        QVERIFY(QDir().mkpath(mine));
    else if (setup == QLatin1String("record"))
        QVERIFY(InstallRecord().save((QDir().mkpath(mine), mine)));
    else if (setup == QLatin1String("older"))
        QVERIFY(writeFile(mine + QStringLiteral("/ORV"), "old") && writeFile(mine + QStringLiteral("/Uninstall"), "old"));

    InstallSequence sequence;
    sequence.setDistribution(m_dist);
    // The snapshot taken before and compared after the check means preflight may not create,
    // remove or change anything under the temporary folder, whether it accepts or refuses.
    const auto before = snapshot(m_tmp->path());
    const QVariantMap result = sequence.preflight(target, true, true);
    QCOMPARE(result.value(QStringLiteral("reason")).toString(), reason);
    // "ok" is true exactly for the rows whose reason is "ok", and a message is present exactly
    // when the target is refused.
    QCOMPARE(result.value(QStringLiteral("ok")).toBool(), reason == QLatin1String("ok"));
    QCOMPARE(result.value(QStringLiteral("message")).toString().isEmpty(), reason == QLatin1String("ok"));
    QCOMPARE(snapshot(m_tmp->path()), before);
}

// What root may install into: every folder on the way owned by root and writable by no
// one else, nothing in another account's home or in the system's own trees. "bob"
// (uid 4242) lives in the test system root's password file.
void InstallSequenceTest::rootTargets_data()
{
    QTest::addColumn<QString>("target");   // "@" stands for the temporary folder
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message");  // "@" as above

    // rootTargets hands "bobs" to bob with chown, so a root install would sit inside a folder
    // another account controls.
    QTest::newRow("parent a user owns") << "@/bobs/OrvVPN" << "unsafe" << "@/bobs is owned by bob";
    // rootTargets sets this folder to 0775, which gives its group write access.
    QTest::newRow("group-writable parent") << "@/shared/OrvVPN" << "unsafe"
                                           << "@/shared (owned by root) is writable by its group or others";
    QTest::newRow("earlier installation a user owns") << "@/bobs" << "unsafe" << "@/bobs is owned by bob";
    QTest::newRow("inside another account's home") << "@/home/bob/newdir" << "forbidden"
                                                   << "a folder inside @/home/bob, the home folder of bob";
    QTest::newRow("empty folder in another account's home") << "@/home/bob/empty" << "forbidden"
                                                            << "the home folder of bob";
    // "tobob" is a link to bob's home, so the check must resolve it and refuse, even though the
    // link's own path lies outside that home.
    QTest::newRow("link into another account's home") << "@/tobob/newdir" << "forbidden" << "the home folder of bob";
    // The link points at the root-owned opt folder, but lchown gives the link itself to bob, and
    // that owner alone makes the path unsafe.
    QTest::newRow("link a user owns") << "@/sticky/bobslink/OrvVPN" << "unsafe" << "@/sticky/bobslink is owned by bob";
    QTest::newRow("/etc/x") << "/etc/x" << "forbidden" << "a system folder";
    QTest::newRow("/usr/share/x") << "/usr/share/x" << "forbidden" << "a system folder";
    QTest::newRow("/var/lib/x") << "/var/lib/x" << "forbidden" << "a system folder";
    // Even inside a sticky folder, a subfolder bob owns is refused.
    QTest::newRow("folder a user owns in a sticky folder") << "@/sticky/bobs/OrvVPN" << "unsafe"
                                                           << "@/sticky/bobs is owned by bob";
    // The sticky folder is 01777, writable by everyone, yet it is accepted as a parent because of
    // its sticky bit.
    QTest::newRow("sticky folder") << "@/sticky/OrvVPN" << "ok" << "";
    QTest::newRow("/usr/local/x") << "/usr/local/x" << "ok" << "";
    QTest::newRow("/opt/x") << "/opt/x" << "ok" << "";
    // This row runs only when /opt/OrvVPN does not exist yet.
    QTest::newRow("/opt/OrvVPN") << "/opt/OrvVPN" << "ok" << "";
}

void InstallSequenceTest::rootTargets()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QFETCH(QString, message);
    // chown, lchown and the ownership rules below only work as root.
    if (::geteuid() != 0)
        QSKIP("the rule is root's");
    // Accepted system targets are skipped when their parent folder is missing here, except /opt,
    // which runs regardless.
    if (target.startsWith(QLatin1Char('/')) && reason == QLatin1String("ok")
        && !QFileInfo(QFileInfo(target).path()).isDir() && QFileInfo(target).path() != QLatin1String("/opt"))
        QSKIP("no such system folder here");
    // An existing installation there would turn the row into an upgrade.
    if (target == QLatin1String("/opt/OrvVPN") && QFileInfo::exists(target))
        QSKIP("an installation is already there");
    // The uid has to match the one written into the system root's password file on the next line.
    const uint bob = 4242;
    // Writes a passwd line "bob:x:4242:4242::<home>:/bin/sh", placing bob's home under the
    // temporary folder.
    QVERIFY(writeFile(path(QStringLiteral("sysroot/etc/passwd")),
                      QStringLiteral("bob:x:%1:%1::%2:/bin/sh\n").arg(bob).arg(path(QStringLiteral("home/bob"))).toUtf8()));
    // Making "home/bob/empty" also makes "home/bob", and "sticky/bobs" makes "sticky", so every
    // folder exists before the chown and chmod calls below.
    for (const char *folder : {"bobs", "shared", "home/bob/empty", "sticky/bobs"})
        QVERIFY(QDir().mkpath(path(QLatin1String(folder))));
    for (const char *owned : {"bobs", "home/bob", "home/bob/empty", "sticky/bobs"})
        QCOMPARE(::chown(QFile::encodeName(path(QLatin1String(owned))).constData(), bob, bob), 0);
    QCOMPARE(::chmod(QFile::encodeName(path(QStringLiteral("shared"))).constData(), 0775), 0);
    QCOMPARE(::chmod(QFile::encodeName(path(QStringLiteral("sticky"))).constData(), 01777), 0);
    QVERIFY(QFile::link(path(QStringLiteral("home/bob")), path(QStringLiteral("tobob"))));
    // The link to opt is made before opt exists, so it dangles until opt is created two lines
    // later.
    QVERIFY(QFile::link(path(QStringLiteral("opt")), path(QStringLiteral("sticky/bobslink"))));
    // lchown changes the owner of the link itself, leaving opt owned by root.
    QCOMPARE(::lchown(QFile::encodeName(path(QStringLiteral("sticky/bobslink"))).constData(), bob, bob), 0);
    QVERIFY(QDir().mkpath(path(QStringLiteral("opt"))));
    target.replace(QLatin1Char('@'), m_tmp->path());
    message.replace(QLatin1Char('@'), m_tmp->path());

    InstallSequence sequence;
    sequence.setDistribution(m_dist);
    // Only the reason is compared in full; for the message, containing the expected fragment is
    // enough, and the empty fragment of the accepted rows is always contained.
    const QVariantMap result = sequence.preflight(target, true, true);
    QCOMPARE(result.value(QStringLiteral("reason")).toString(), reason);
    const QString text = result.value(QStringLiteral("message")).toString();
    QVERIFY2(text.contains(message), qPrintable(text));
}

// Returns the outcome's enum key, or "<timeout>" when no result arrives within 60 s; either way a
// mismatch fails the caller's comparison.
QString InstallSequenceTest::runSequence(InstallSequence &sequence, const QString &target, QString *error)
{
    // The spy is attached before start, so a finished signal emitted while start is still running
    // is caught too.
    QSignalSpy finished(&sequence, &InstallSequence::finished);
    sequence.start(target, -1, true, true, nullptr);
    // Waits only when nothing has been recorded yet, because waiting after the signal has already
    // arrived would block for the whole timeout.
    if (finished.isEmpty() && !finished.wait(60000))
        return QStringLiteral("<timeout>");
    if (error)
        *error = finished.first().at(1).toString();
    // The first argument of finished is the Outcome and the second is its reason text.
    const auto outcome = finished.first().at(0).value<InstallSequence::Outcome>();
    return QLatin1String(QMetaEnum::fromType<InstallSequence::Outcome>().valueToKey(outcome));
}

void InstallSequenceTest::upgradeCarriesUserFilesAndNeverFollowsTargetLinks()
{
    const QString target = path(QStringLiteral("opt/OrvVPN"));
    InstallSequence sequence;
    sequence.setDistribution(m_dist);
    QString error;
    // The first run is a fresh install; the second run below upgrades over it.
    QCOMPARE(runSequence(sequence, target, &error), QStringLiteral("Installed"));

    // The client's own files since, and links pointing out of the installation.
    QVERIFY(writeFile(target + QStringLiteral("/OrvData.json"), "{\"userName\":\"kept\"}"));
    QVERIFY(writeFile(target + QStringLiteral("/logs/client.log"), "log"));
    QVERIFY(writeFile(target + QStringLiteral("/.cache/state"), "hidden"));
    const QString outside = path(QStringLiteral("outside"));
    QVERIFY(writeFile(outside + QStringLiteral("/ORVproxy"), "not ours"));
    QVERIFY(writeFile(outside + QStringLiteral("/mine.txt"), "not ours either"));
    // Replacing the installed OrvProtocal folder with a link to "outside", which also holds an
    // ORVproxy, means an upgrade that followed the link would overwrite files that are not its
    // own.
    QVERIFY(QDir(target + QStringLiteral("/OrvProtocal")).removeRecursively());
    QVERIFY(QFile::link(outside, target + QStringLiteral("/OrvProtocal")));
    // "downloads" is not in the distribution, so this link should be carried over unchanged.
    QVERIFY(QFile::link(outside, target + QStringLiteral("/downloads")));
    // The distribution's client changes, so the upgrade has new content to lay down.
    QVERIFY(writeFile(m_dist + QStringLiteral("/ORV"), "newer client"));
    const auto outsideBefore = snapshot(outside);
    struct stat logBefore {};
    // The inode recorded now is compared after the upgrade to tell a moved file from a copy.
    QCOMPARE(::stat(QFile::encodeName(target + QStringLiteral("/logs/client.log")).constData(), &logBefore), 0);

    QCOMPARE(runSequence(sequence, target, &error), QStringLiteral("Installed"));
    // Neither file under "outside" may change through either link.
    QCOMPARE(snapshot(outside), outsideBefore);
    QCOMPARE(readFile(target + QStringLiteral("/ORV")), QByteArray("newer client"));
    QCOMPARE(readFile(target + QStringLiteral("/OrvProtocal/ORVproxy")), QByteArray("new proxy"));
    // The link is replaced by a real folder holding the distribution's proxy.
    QVERIFY(!QFileInfo(target + QStringLiteral("/OrvProtocal")).isSymLink());
    QCOMPARE(readFile(target + QStringLiteral("/.cache/state")), QByteArray("hidden"));
    QVERIFY(QFileInfo(target + QStringLiteral("/downloads")).isSymLink());
    // Carried over as the same file, not copied.
    struct stat logAfter {};
    QCOMPARE(::stat(QFile::encodeName(target + QStringLiteral("/logs/client.log")).constData(), &logAfter), 0);
    // The same inode means the log was renamed into the new installation rather than copied.
    QCOMPARE(logAfter.st_ino, logBefore.st_ino);
    // The settings of the earlier installation were taken over.
    QCOMPARE(DataManager::getInstance()->getInstallPath(), target);

    InstallRecord record;
    QVERIFY(record.load(target));
    QVERIFY(record.files.contains("ORV"));
    QVERIFY(record.files.contains("OrvProtocal/ORVproxy"));
    // The record lists only the files taken from the distribution, not the ones the client made
    // later.
    QVERIFY(!record.files.contains("logs/client.log"));
    // Both run scripts are recorded by absolute path, in this order.
    QCOMPARE(record.runScripts, QStringList({target + QStringLiteral("/OrvRun.sh"), target + QStringLiteral("/UninstallRun.sh")}));
    QCOMPARE(record.entries.size(), 2);
    // The run script is written with the target's own path.
    QVERIFY(readFile(target + QStringLiteral("/OrvRun.sh")).contains(target.toUtf8()));

    // The earlier installation goes in the background; nothing is left beside the target.
    QTRY_VERIFY(!QFileInfo::exists(StagedInstall::previousPath(target)));
    QVERIFY(!QFileInfo::exists(StagedInstall::stagingPath(target)));
    // Listing hidden entries too ensures no staging or set-aside folder is left next to the
    // target.
    QCOMPARE(QDir(path(QStringLiteral("opt"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("OrvVPN")});
}

void InstallSequenceTest::cancelLeavesTheEarlierInstallation()
{
    // 400 files of 64 KiB add 26,214,400 bytes, so the copy is still running when the first
    // progress signal cancels it.
    for (int i = 0; i < 400; ++i)
        QVERIFY(writeFile(m_dist + QStringLiteral("/data/f%1.bin").arg(i), QByteArray(64 * 1024, char(i))));
    const QString target = path(QStringLiteral("opt/OrvVPN"));
    QVERIFY(writeFile(target + QStringLiteral("/ORV"), "old client"));
    QVERIFY(writeFile(target + QStringLiteral("/Uninstall"), "old uninstaller"));
    const auto before = snapshot(target);

    InstallSequence sequence;
    sequence.setDistribution(m_dist);
    // A direct connection cancels the run at its first progress report.
    connect(&sequence, &InstallSequence::progress, &sequence, &InstallSequence::cancel);
    QString error;
    QCOMPARE(runSequence(sequence, target, &error), QStringLiteral("Cancelled"));
    // The earlier installation must still be exactly as it was, and no menu entry may appear under
    // the system root.
    QCOMPARE(snapshot(target), before);
    QVERIFY(!QFileInfo::exists(StagedInstall::stagingPath(target)));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("sysroot/usr/share/applications/Orv.desktop"))));
}

void InstallSequenceTest::failedCopyLeavesTheEarlierInstallation()
{
    // This file opens but every read fails.
    QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), m_dist + QStringLiteral("/zz_unreadable")));
    const QString target = path(QStringLiteral("opt/OrvVPN"));
    QVERIFY(writeFile(target + QStringLiteral("/ORV"), "old client"));
    QVERIFY(writeFile(target + QStringLiteral("/Uninstall"), "old uninstaller"));
    const auto before = snapshot(target);

    InstallSequence sequence;
    sequence.setDistribution(m_dist);
    QString error;
    QCOMPARE(runSequence(sequence, target, &error), QStringLiteral("CopyFailed"));
    // The reason must name the path of the file that could not be copied.
    QVERIFY2(error.contains(m_dist + QStringLiteral("/zz_unreadable")), qPrintable(error));
    QCOMPARE(snapshot(target), before);
    QVERIFY(!QFileInfo::exists(StagedInstall::stagingPath(target)));
    // A failed copy writes no autostart entry either.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("sysroot/etc/xdg/autostart/Orv.desktop"))));
}

// A stopped fresh install takes away the empty parent folders it made; a completed one
// notes them in the record, for Uninstall.
void InstallSequenceTest::parentFoldersItMadeGoOrAreNoted()
{
    for (int i = 0; i < 400; ++i)
        QVERIFY(writeFile(m_dist + QStringLiteral("/data/f%1.bin").arg(i), QByteArray(64 * 1024, char(i))));
    {
        InstallSequence sequence;
        sequence.setDistribution(m_dist);
        connect(&sequence, &InstallSequence::progress, &sequence, &InstallSequence::cancel);
        // None of "new", "new/deeper" or the target exists beforehand, so the sequence makes all
        // three.
        QCOMPARE(runSequence(sequence, path(QStringLiteral("new/deeper/OrvVPN")), nullptr), QStringLiteral("Cancelled"));
    }
    // Even the topmost folder it made, "new", must be gone after the cancel.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("new"))));

    InstallSequence sequence;
    sequence.setDistribution(m_dist);
    const QString target = path(QStringLiteral("made/by/OrvVPN"));
    QString error;
    QCOMPARE(runSequence(sequence, target, &error), QStringLiteral("Installed"));
    InstallRecord record;
    QVERIFY(record.load(target));
    // Folders are recorded deepest first, "made/by" before "made", the order in which they can be
    // removed once empty.
    QCOMPARE(record.createdFolders, QStringList({path(QStringLiteral("made/by")), path(QStringLiteral("made"))}));
}

void InstallSequenceTest::interruptedRunIsRecovered()
{
    // Killed between the two renames: the earlier installation is aside, and a complete
    // staging folder waits beside it.
    const QString target = path(QStringLiteral("opt/OrvVPN"));
    // writeFile makes both leftover folders; the target itself does not exist.
    QVERIFY(writeFile(StagedInstall::previousPath(target) + QStringLiteral("/ORV"), "earlier"));
    QVERIFY(writeFile(StagedInstall::stagingPath(target) + QStringLiteral("/ORV"), "half"));
    // With both leftovers present and no target, recover moves the earlier installation back to
    // the target and removes the staging folder.
    StagedInstall::recover(target);
    QCOMPARE(readFile(target + QStringLiteral("/ORV")), QByteArray("earlier"));
    QVERIFY(!QFileInfo::exists(StagedInstall::stagingPath(target)));
    QVERIFY(!QFileInfo::exists(StagedInstall::previousPath(target)));

    // A leftover that is a link is removed as a link.
    QVERIFY(writeFile(path(QStringLiteral("elsewhere/keep")), "keep"));
    // The staging path is now a link to a folder holding a file that must survive.
    QVERIFY(QFile::link(path(QStringLiteral("elsewhere")), StagedInstall::stagingPath(target)));
    StagedInstall::recover(target);
    QVERIFY(!QFileInfo(StagedInstall::stagingPath(target)).isSymLink());
    // The file behind the link still exists, so recover removed only the link.
    QCOMPARE(readFile(path(QStringLiteral("elsewhere/keep"))), QByteArray("keep"));
}

void InstallSequenceTest::restartAsAdministrator_data()
{
    QTest::addColumn<QString>("started");  // "package", "distribution" or "unsafe distribution"
    QTest::newRow("from the package") << "package";
    QTest::newRow("from a distribution folder only root can change") << "distribution";
    QTest::newRow("from a distribution folder another account can change") << "unsafe distribution";
}

// A stand-in pkexec records what it would run as root: the package runs itself again,
// a distribution folder starts its Install, and the wizard keeps the folder, the
// language and the two options.
void InstallSequenceTest::restartAsAdministrator()
{
    QFETCH(QString, started);
    if (::geteuid() != 0)
        QSKIP("the distribution folder must be root's");
    // "bin" is put first on PATH below, so this pkexec is found before any other.
    const QString bin = path(QStringLiteral("bin"));
    const QString record = path(QStringLiteral("pkexec.txt"));
    // The script writes each argument on its own line into a ".part" file and then renames it, so
    // the record appears only once it is complete, which the polling check later relies on.
    QVERIFY(writeFile(bin + QStringLiteral("/pkexec"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$PKEXEC_RECORD.part\"\n"
                                                       "mv \"$PKEXEC_RECORD.part\" \"$PKEXEC_RECORD\"\n"));
    // Read and execute for the owner only, which is enough for root to run it.
    QVERIFY(QFile::setPermissions(bin + QStringLiteral("/pkexec"), QFile::ReadOwner | QFile::ExeOwner));
    const QString package = path(QStringLiteral("OrvInstall.run"));
    QVERIFY(writeFile(package, "#!/bin/sh\n# the package\n"));
    // A library writable by everyone makes the distribution one that another account can change.
    if (started == QLatin1String("unsafe distribution"))
        QCOMPARE(::chmod(QFile::encodeName(m_dist + QStringLiteral("/lib/libdemo.so")).constData(), 0666), 0);
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + savedPath);
    qputenv("PKEXEC_RECORD", QFile::encodeName(record));
    // DISPLAY and XAUTHORITY are set so the expected command line can check that they are passed
    // on, the space in XAUTHORITY included.
    qputenv("DISPLAY", ":5");
    qputenv("XAUTHORITY", "/tmp/x auth");
    // ORV_PACKAGE is set only for the package row.
    if (started == QLatin1String("package"))
        qputenv("ORV_PACKAGE", QFile::encodeName(package));
    QVERIFY(writeFile(path(QStringLiteral("lang/OrvData.json")), "{\"softUseLanguage\":\"_de\"}"));
    // The trailing slash matters because the folder path is passed as given; the file sets the
    // language to "_de".
    QVERIFY(DataManager::getInstance()->readDataFromFile(path(QStringLiteral("lang/"))));

    InstallSequence sequence;
    sequence.setDistribution(m_dist);
    // The folder contains a space, so the record also shows that it arrives as a single argument.
    const bool restarted = sequence.restartAsAdministrator(QStringLiteral("/opt/Orv VPN"), false, true);
    // PATH and ORV_PACKAGE are restored straight after the restart, so the preflight below does
    // not see them.
    qputenv("PATH", savedPath);
    qunsetenv("ORV_PACKAGE");
    // What a user's wizard offers when it cannot write the entries: the administrator,
    // or why not.
    QVERIFY(writeFile(path(QStringLiteral("blocked")), "a file"));
    // XDG_DATA_HOME pointing at a plain file leaves the user's entries folder unwritable.
    qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("blocked"))));
    InstallPreflight::Request request;
    request.target = path(QStringLiteral("new/OrvVPN"));
    request.distribution = m_dist;
    request.administrator = false;
    request.fromPackage = started == QLatin1String("package");
    const InstallPreflight::Finding finding = InstallPreflight::check(request);
    qunsetenv("XDG_DATA_HOME");
    // All three rows are refused for the entries, and they differ only in whether elevation is
    // offered.
    QCOMPARE(finding.reason, InstallPreflight::EntriesNotWritable);
    // An unsafe distribution gets no restart, no pkexec call and no offer to elevate, only a
    // reason naming the writable library.
    if (started == QLatin1String("unsafe distribution")) {
        QVERIFY(!restarted);
        QVERIFY(!QFile::exists(record));
        QVERIFY(!finding.canElevate);
        QVERIFY2(finding.noElevation.contains(m_dist + QStringLiteral("/lib/libdemo.so (owned by root) is writable")),
                 qPrintable(finding.noElevation));
        return;
    }
    QVERIFY(finding.canElevate);
    QVERIFY(restarted);
    // pkexec runs outside this process, so the check polls until the record appears.
    QTRY_VERIFY(QFile::exists(record));
    // pkexec runs env, which passes on the display settings before the command itself.
    QStringList expected{QStringLiteral("env"), QStringLiteral("DISPLAY=:5"), QStringLiteral("XAUTHORITY=/tmp/x auth")};
    // The package gets the digest of the file the wizard came from, for root to check its
    // own copy against.
    if (started == QLatin1String("package"))
        expected << QStringLiteral("/bin/sh") << package << QStringLiteral("--sha256")
                 << QString::fromLatin1(QCryptographicHash::hash("#!/bin/sh\n# the package\n", QCryptographicHash::Sha256).toHex());
    else
        expected << QStringLiteral("LD_LIBRARY_PATH=") + m_dist + QStringLiteral("/lib")
                 << QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH=") + m_dist + QStringLiteral("/plugins")
                 << QStringLiteral("QML2_IMPORT_PATH=") + m_dist + QStringLiteral("/qml") << m_dist + QStringLiteral("/Install");
    // Both routes end with the folder, the language read earlier and the option that turns off
    // autostart.
    expected << QStringLiteral("--dir") << QStringLiteral("/opt/Orv VPN") << QStringLiteral("--language") << QStringLiteral("_de")
             << QStringLiteral("--no-autostart");
    // Empty lines are skipped, so the trailing newline adds no empty argument.
    QCOMPARE(QString::fromUtf8(readFile(record)).split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
}

// The test runs without a GUI application, but the event loop that the signal spies and QTRY
// checks wait on is still available.
QTEST_GUILESS_MAIN(InstallSequenceTest)
#include "tst_install_sequence.moc"
