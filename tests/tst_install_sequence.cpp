// The install sequence in this process, on real folders under a temporary system root:
// which targets the preflight refuses, the staged copy and swap over an earlier
// installation, cancelling, and the recovery after an interrupted run.

#include "AppConfig.h"
#include "DataManager.h"
#include "InstallRecord.h"
#include "InstallSequence.h"
#include "StagedInstall.h"
#include "TestFiles.h"
#include "TreeSnapshot.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The home folder of an account other than the one running the test.
QString otherAccountsHome()
{
    const passwd *entry = getpwnam("nobody");
    return entry && entry->pw_uid != ::getuid() ? QString::fromLocal8Bit(entry->pw_dir) : QString();
}

} // namespace

class InstallSequenceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void preflight_data();
    void preflight();
    void upgradeCarriesUserFilesAndNeverFollowsTargetLinks();
    void cancelLeavesTheEarlierInstallation();
    void failedCopyLeavesTheEarlierInstallation();
    void interruptedRunIsRecovered();
    void restartAsAdministratorKeepsDisplayAndPath();

private:
    QString path(const QString &relative) const { return m_tmp->filePath(relative); }
    QString runSequence(InstallSequence &sequence, const QString &target, QString *error = nullptr);

    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_dist;
};

void InstallSequenceTest::initTestCase()
{
    DataManager::getInstance();
}

void InstallSequenceTest::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    qputenv("ORV_SYSROOT", path(QStringLiteral("sysroot")).toUtf8());
    AppConfig::instance().reload();
    m_dist = path(QStringLiteral("dist"));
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

    QTest::newRow("empty") << "" << "" << "relative";
    QTest::newRow("relative") << "OrvVPN" << "" << "relative";
    QTest::newRow("root") << "/" << "" << "forbidden";
    QTest::newRow("system folder") << "/usr" << "" << "forbidden";
    QTest::newRow("another account's home") << "<home>" << "" << "forbidden";
    QTest::newRow("distribution folder") << "@/dist" << "" << "distribution";
    QTest::newRow("inside the distribution") << "@/dist/lib/OrvVPN" << "" << "distribution";
    QTest::newRow("holding the distribution") << "@" << "" << "distribution";
    QTest::newRow("non-empty foreign folder") << "@/mine" << "foreign" << "foreign";
    QTest::newRow("a file") << "@/mine" << "file" << "foreign";
    QTest::newRow("equals sign") << "@/a=b/OrvVPN" << "" << "characters";
    QTest::newRow("colon") << "@/a:b/OrvVPN" << "" << "characters";
    QTest::newRow("percent") << "@/100%/OrvVPN" << "" << "characters";
    QTest::newRow("newline") << "@/a\nb/OrvVPN" << "" << "characters";
    QTest::newRow("file in the way") << "@/blocker/OrvVPN" << "blocker" << "notWritable";
    QTest::newRow("entry folder blocked") << "@/new/OrvVPN" << "entries" << "entries";

    QTest::newRow("new folder") << "@/new/OrvVPN" << "" << "ok";
    QTest::newRow("empty folder") << "@/mine" << "empty" << "ok";
    QTest::newRow("earlier installation with record") << "@/mine" << "record" << "ok";
    QTest::newRow("earlier installation without record") << "@/mine" << "older" << "ok";
}

void InstallSequenceTest::preflight()
{
    QFETCH(QString, target);
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    if (target.contains(QStringLiteral("<home>"))) {
        const QString home = otherAccountsHome();
        if (home.isEmpty())
            QSKIP("no other account on this machine");
        target.replace(QStringLiteral("<home>"), home);
    }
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
    const auto before = snapshot(m_tmp->path());
    const QVariantMap result = sequence.preflight(target, true, true);
    QCOMPARE(result.value(QStringLiteral("reason")).toString(), reason);
    QCOMPARE(result.value(QStringLiteral("ok")).toBool(), reason == QLatin1String("ok"));
    QCOMPARE(result.value(QStringLiteral("message")).toString().isEmpty(), reason == QLatin1String("ok"));
    QCOMPARE(snapshot(m_tmp->path()), before);
}

QString InstallSequenceTest::runSequence(InstallSequence &sequence, const QString &target, QString *error)
{
    QSignalSpy finished(&sequence, &InstallSequence::finished);
    sequence.start(target, -1, true, true, nullptr);
    if (finished.isEmpty() && !finished.wait(60000))
        return QStringLiteral("<timeout>");
    if (error)
        *error = finished.first().at(1).toString();
    return finished.first().at(0).toString();
}

void InstallSequenceTest::upgradeCarriesUserFilesAndNeverFollowsTargetLinks()
{
    const QString target = path(QStringLiteral("opt/OrvVPN"));
    InstallSequence sequence;
    sequence.setDistribution(m_dist);
    QString error;
    QCOMPARE(runSequence(sequence, target, &error), QStringLiteral("installed"));

    // The client's own files since, and links pointing out of the installation.
    QVERIFY(writeFile(target + QStringLiteral("/OrvData.json"), "{\"userName\":\"kept\"}"));
    QVERIFY(writeFile(target + QStringLiteral("/logs/client.log"), "log"));
    QVERIFY(writeFile(target + QStringLiteral("/.cache/state"), "hidden"));
    const QString outside = path(QStringLiteral("outside"));
    QVERIFY(writeFile(outside + QStringLiteral("/ORVproxy"), "not ours"));
    QVERIFY(writeFile(outside + QStringLiteral("/mine.txt"), "not ours either"));
    QVERIFY(QDir(target + QStringLiteral("/OrvProtocal")).removeRecursively());
    QVERIFY(QFile::link(outside, target + QStringLiteral("/OrvProtocal")));
    QVERIFY(QFile::link(outside, target + QStringLiteral("/downloads")));
    QVERIFY(writeFile(m_dist + QStringLiteral("/ORV"), "newer client"));
    const auto outsideBefore = snapshot(outside);
    struct stat logBefore {};
    QCOMPARE(::stat(QFile::encodeName(target + QStringLiteral("/logs/client.log")).constData(), &logBefore), 0);

    QCOMPARE(runSequence(sequence, target, &error), QStringLiteral("installed"));
    QCOMPARE(snapshot(outside), outsideBefore);
    QCOMPARE(readFile(target + QStringLiteral("/ORV")), QByteArray("newer client"));
    QCOMPARE(readFile(target + QStringLiteral("/OrvProtocal/ORVproxy")), QByteArray("new proxy"));
    QVERIFY(!QFileInfo(target + QStringLiteral("/OrvProtocal")).isSymLink());
    QCOMPARE(readFile(target + QStringLiteral("/.cache/state")), QByteArray("hidden"));
    QVERIFY(QFileInfo(target + QStringLiteral("/downloads")).isSymLink());
    // Carried over as the same file, not copied.
    struct stat logAfter {};
    QCOMPARE(::stat(QFile::encodeName(target + QStringLiteral("/logs/client.log")).constData(), &logAfter), 0);
    QCOMPARE(logAfter.st_ino, logBefore.st_ino);
    // The settings of the earlier installation were taken over.
    QCOMPARE(DataManager::getInstance()->getInstallPath(), target);

    InstallRecord record;
    QVERIFY(record.load(target));
    QVERIFY(record.files.contains("ORV"));
    QVERIFY(record.files.contains("OrvProtocal/ORVproxy"));
    QVERIFY(!record.files.contains("logs/client.log"));
    QCOMPARE(record.runScripts, QStringList({target + QStringLiteral("/OrvRun.sh"), target + QStringLiteral("/UninstallRun.sh")}));
    QCOMPARE(record.entries.size(), 2);
    QVERIFY(readFile(target + QStringLiteral("/OrvRun.sh")).contains(target.toUtf8()));

    // The earlier installation goes in the background; nothing is left beside the target.
    QTRY_VERIFY(!QFileInfo::exists(StagedInstall::previousPath(target)));
    QVERIFY(!QFileInfo::exists(StagedInstall::stagingPath(target)));
    QCOMPARE(QDir(path(QStringLiteral("opt"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("OrvVPN")});
}

void InstallSequenceTest::cancelLeavesTheEarlierInstallation()
{
    for (int i = 0; i < 400; ++i)
        QVERIFY(writeFile(m_dist + QStringLiteral("/data/f%1.bin").arg(i), QByteArray(64 * 1024, char(i))));
    const QString target = path(QStringLiteral("opt/OrvVPN"));
    QVERIFY(writeFile(target + QStringLiteral("/ORV"), "old client"));
    QVERIFY(writeFile(target + QStringLiteral("/Uninstall"), "old uninstaller"));
    const auto before = snapshot(target);

    InstallSequence sequence;
    sequence.setDistribution(m_dist);
    connect(&sequence, &InstallSequence::progress, &sequence, &InstallSequence::cancel);
    QString error;
    QCOMPARE(runSequence(sequence, target, &error), QStringLiteral("cancelled"));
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
    QCOMPARE(runSequence(sequence, target, &error), QStringLiteral("failed"));
    QVERIFY2(error.contains(m_dist + QStringLiteral("/zz_unreadable")), qPrintable(error));
    QCOMPARE(snapshot(target), before);
    QVERIFY(!QFileInfo::exists(StagedInstall::stagingPath(target)));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("sysroot/etc/xdg/autostart/Orv.desktop"))));
}

void InstallSequenceTest::interruptedRunIsRecovered()
{
    // Killed between the two renames: the earlier installation is aside, and a complete
    // staging folder waits beside it.
    const QString target = path(QStringLiteral("opt/OrvVPN"));
    QVERIFY(writeFile(StagedInstall::previousPath(target) + QStringLiteral("/ORV"), "earlier"));
    QVERIFY(writeFile(StagedInstall::stagingPath(target) + QStringLiteral("/ORV"), "half"));
    StagedInstall::recover(target);
    QCOMPARE(readFile(target + QStringLiteral("/ORV")), QByteArray("earlier"));
    QVERIFY(!QFileInfo::exists(StagedInstall::stagingPath(target)));
    QVERIFY(!QFileInfo::exists(StagedInstall::previousPath(target)));

    // A leftover that is a link is removed as a link.
    QVERIFY(writeFile(path(QStringLiteral("elsewhere/keep")), "keep"));
    QVERIFY(QFile::link(path(QStringLiteral("elsewhere")), StagedInstall::stagingPath(target)));
    StagedInstall::recover(target);
    QVERIFY(!QFileInfo(StagedInstall::stagingPath(target)).isSymLink());
    QCOMPARE(readFile(path(QStringLiteral("elsewhere/keep"))), QByteArray("keep"));
}

void InstallSequenceTest::restartAsAdministratorKeepsDisplayAndPath()
{
    // A stand-in pkexec records what it would run as root.
    const QString bin = path(QStringLiteral("bin"));
    const QString record = path(QStringLiteral("pkexec.txt"));
    QVERIFY(writeFile(bin + QStringLiteral("/pkexec"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$PKEXEC_RECORD.part\"\n"
                                                       "mv \"$PKEXEC_RECORD.part\" \"$PKEXEC_RECORD\"\n"));
    QVERIFY(QFile::setPermissions(bin + QStringLiteral("/pkexec"), QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);
    qputenv("PKEXEC_RECORD", QFile::encodeName(record));
    qputenv("DISPLAY", ":5");
    qputenv("XAUTHORITY", "/tmp/x auth");

    InstallSequence sequence;
    sequence.setDistribution(m_dist);
    const bool started = sequence.restartAsAdministrator(QStringLiteral("/opt/Orv VPN"));
    qputenv("PATH", path);
    QVERIFY(started);
    QTRY_VERIFY(QFile::exists(record));
    QCOMPARE(QString::fromUtf8(readFile(record)).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList({QStringLiteral("env"), QStringLiteral("DISPLAY=:5"), QStringLiteral("XAUTHORITY=/tmp/x auth"),
                          QStringLiteral("LD_LIBRARY_PATH=") + m_dist + QStringLiteral("/lib"),
                          QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH=") + m_dist + QStringLiteral("/plugins"),
                          QStringLiteral("QML2_IMPORT_PATH=") + m_dist + QStringLiteral("/qml"),
                          QStringLiteral("ORV_INSTALL_PATH=/opt/Orv VPN"), m_dist + QStringLiteral("/Install")}));
}

QTEST_GUILESS_MAIN(InstallSequenceTest)
#include "tst_install_sequence.moc"
