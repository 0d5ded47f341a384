// Install -> Update -> Uninstall with the real programs on a private X display, driven
// through their windows with pointer clicks and key presses (xdotool), against the
// stand-in API server, the substitute client and a temporary system root. The test
// re-runs itself under dbus-run-session and xvfb-run, so it needs no display of its own.

#include "AppConfig.h"
#include "Operating.h"
#include "RegistryStore.h"
#include "ReleaseKeys.h"
#include "StandIn.h"
#include "TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

const char kUnderDisplay[] = "ORV_E2E_UNDER_XVFB";
const QString kPassword = QStringLiteral("e2e-Pa55word-7q");
const QString kSession = QStringLiteral("e2e-session-b9f41c");
const QString kSignKey = QStringLiteral("E2eKey7Hq2Lm9Zx4");
const QString kUserName = QStringLiteral("leaver@example.org");
const QString kComment = QStringLiteral("moving on");
const QString kFlagKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\OrvVpn");
const QByteArray kNewClientMark("\n#orv-e2e-new-client\n");

// Whether process `pid` holds a process descriptor of `target`, as one waiting for its end does.
bool waitsFor(qint64 pid, qint64 target)
{
    const QDir fdinfo(QStringLiteral("/proc/%1/fdinfo").arg(pid));
    const QByteArray line = "\nPid:\t" + QByteArray::number(target) + '\n';
    for (const QString &fd : fdinfo.entryList(QDir::Files)) {
        QFile info(fdinfo.filePath(fd));
        if (info.open(QIODevice::ReadOnly) && info.readAll().contains(line))
            return true;
    }
    return false;
}

QString run(const QString &program, const QStringList &args, int timeoutMs = 20000)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return QString();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

} // namespace

class E2eLifecycleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void installUpdateUninstall();

private:
    void startProgram(QProcess &process, const QString &program, const QString &workDir);
    QRect findWindow(const QProcess &process, const QSize &size) const;
    bool clickUntil(const QRect &window, const QPoint &at, const std::function<bool()> &done, int timeoutMs = 30000);
    void clickAt(const QRect &window, int x, int y);
    bool isWhite(const QRect &window, int x, int y) const;
    QList<QJsonObject> substituteRecords(const QString &name, const QString &event) const;
    bool clientRunning() const;
    void stopClients();
    void install();
    void update();
    void uninstallBlockedByClient();
    void uninstall();
    void nothingLeftAndNoSecrets();

    QTemporaryDir m_tmp;
    StandIn m_server;
    QProcessEnvironment m_env;
    QString m_dist;
    QString m_target;
    QString m_sysroot;
    QString m_logs;
    QString m_records;
    bool m_failed = false;
};

void E2eLifecycleTest::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    m_dist = m_tmp.filePath(QStringLiteral("dist"));
    m_target = m_tmp.filePath(QStringLiteral("target dir/OrvVPN"));
    m_sysroot = m_tmp.filePath(QStringLiteral("sysroot"));
    m_logs = m_tmp.filePath(QStringLiteral("logs"));
    m_records = m_tmp.filePath(QStringLiteral("substitutes.jsonl"));
    QVERIFY(QDir().mkpath(m_logs));
    QVERIFY(QDir().mkpath(QFileInfo(m_target).path()));

    // The sample distribution folder, with settings from an older client that still
    // carry the password and the session in clear.
    QProcess dist;
    dist.setProcessChannelMode(QProcess::ForwardedChannels);
    dist.start(QStringLiteral(ORV_SOURCE_DIR "/tools/make_dist.sh"), {m_dist, QStringLiteral(ORV_BIN_DIR "/..")});
    QVERIFY(dist.waitForFinished(120000));
    QCOMPARE(dist.exitCode(), 0);
    const QJsonObject old{{QStringLiteral("userName"), kUserName}, {QStringLiteral("userPassword"), kPassword},
                          {QStringLiteral("session"), kSession}, {QStringLiteral("softUseLanguage"), QStringLiteral("_en")}};
    QVERIFY(writeFile(m_dist + QStringLiteral("/OrvData.json"), QJsonDocument(old).toJson()));

    // pkexec needs a polkit agent; this stand-in runs the command as it is.
    const QString shimDir = m_tmp.filePath(QStringLiteral("shim"));
    QVERIFY(writeFile(shimDir + QStringLiteral("/pkexec"), "#!/bin/sh\nexec \"$@\"\n", true));

    qputenv("ORV_SIGN_KEY", kSignKey.toUtf8());
    AppConfig::instance().reload();
    QVERIFY(m_server.start());
    m_env = m_server.environment();
    m_env.insert(QStringLiteral("ORV_SIGN_KEY"), kSignKey);
    m_env.insert(QStringLiteral("ORV_SYSROOT"), m_sysroot);
    m_env.insert(QStringLiteral("ORV_INSTALL_PATH"), m_target);
    m_env.insert(QStringLiteral("ORV_REQUEST_TIMEOUT_MS"), QStringLiteral("5000"));
    m_env.insert(QStringLiteral("ORV_PUBLIC_IP_RETRY_MS"), QStringLiteral("60000"));
    m_env.insert(QStringLiteral("ORV_CREDENTIAL_SERVICE"), QStringLiteral("OrvVPN-e2e-%1").arg(QCoreApplication::applicationPid()));
    m_env.insert(QStringLiteral("ORV_SUBSTITUTE_RECORD"), m_records);
    // A backstop: a client the test loses ends by itself.
    m_env.insert(QStringLiteral("ORV_SUBSTITUTE_RUN_MS"), QStringLiteral("180000"));
    m_env.insert(QStringLiteral("PATH"), shimDir + QLatin1Char(':') + m_env.value(QStringLiteral("PATH")));
    m_env.insert(QStringLiteral("XDG_CACHE_HOME"), m_tmp.filePath(QStringLiteral("cache")));
    // The programs' one-at-a-time locks live here, apart from any other run's.
    const QString runtime = m_tmp.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    // The test's own look at the registry substitute.
    qputenv("ORV_SYSROOT", m_sysroot.toUtf8());
    AppConfig::instance().reload();

    // Every client process on the machine counts; the test starts with none.
    QTRY_VERIFY_WITH_TIMEOUT(!clientRunning(), 30000);
}

void E2eLifecycleTest::cleanupTestCase()
{
    stopClients();
    if (!m_failed)
        return;
    // The programs' own account of what went wrong.
    QDirIterator logs(m_logs, QDir::Files);
    while (logs.hasNext()) {
        QFile log(logs.next());
        if (log.open(QIODevice::ReadOnly))
            qInfo().noquote() << "----" << log.fileName() << "(last part)\n" << log.readAll().right(6000);
    }
}

void E2eLifecycleTest::startProgram(QProcess &process, const QString &program, const QString &workDir)
{
    process.setProcessEnvironment(m_env);
    process.setWorkingDirectory(workDir);
    const QString log = m_logs + QLatin1Char('/') + QFileInfo(program).fileName() + QStringLiteral(".log");
    process.setStandardOutputFile(log, QIODevice::Append);
    process.setStandardErrorFile(log, QIODevice::Append);
    process.start(program, QStringList());
    QVERIFY2(process.waitForStarted(10000), qPrintable(program));
}

// The visible window of `process` with the given size, in screen coordinates; null
// while there is none.
QRect E2eLifecycleTest::findWindow(const QProcess &process, const QSize &size) const
{
    const QString ids = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                        QStringLiteral("--pid"), QString::number(process.processId())});
    for (const QString &id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QHash<QString, int> g;
        const QString shell = run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
        for (const QString &line : shell.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            g.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1).toInt());
        if (g.value(QStringLiteral("WIDTH")) == size.width() && g.value(QStringLiteral("HEIGHT")) == size.height())
            return QRect(g.value(QStringLiteral("X")), g.value(QStringLiteral("Y")), size.width(), size.height());
    }
    return QRect();
}

void E2eLifecycleTest::clickAt(const QRect &window, int x, int y)
{
    const QPoint at = window.topLeft() + QPoint(x, y);
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                                    QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// A click can be lost while a program is still busy starting: click again until it shows.
bool E2eLifecycleTest::clickUntil(const QRect &window, const QPoint &at, const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        clickAt(window, at.x(), at.y());
        for (int waited = 0; waited < 1500; waited += 100) {
            if (done())
                return true;
            QTest::qWait(100);
        }
    }
    return done();
}

bool E2eLifecycleTest::isWhite(const QRect &window, int x, int y) const
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, window.x() + x, window.y() + y, 1, 1).toImage();
    return !shot.isNull() && qGray(shot.pixel(0, 0)) > 200;
}

QList<QJsonObject> E2eLifecycleTest::substituteRecords(const QString &name, const QString &event) const
{
    QList<QJsonObject> found;
    QFile file(m_records);
    if (!file.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QJsonObject r = QJsonDocument::fromJson(line).object();
        if (r.value(QLatin1String("name")).toString() == name && r.value(QLatin1String("event")).toString() == event)
            found.append(r);
    }
    return found;
}

bool E2eLifecycleTest::clientRunning() const
{
    Operating operating;
    return operating.checkExeIsRun(QStringLiteral("ORV.exe"));
}

void E2eLifecycleTest::stopClients()
{
    Operating operating;
    operating.killProcess(QStringLiteral("ORV.exe"));
}

void E2eLifecycleTest::installUpdateUninstall()
{
    m_failed = true;
    for (void (E2eLifecycleTest::*step)() : {&E2eLifecycleTest::install, &E2eLifecycleTest::update,
                                              &E2eLifecycleTest::uninstallBlockedByClient, &E2eLifecycleTest::uninstall,
                                              &E2eLifecycleTest::nothingLeftAndNoSecrets}) {
        (this->*step)();
        if (QTest::currentTestFailed())
            return;
    }
    m_failed = false;
}

// "Quick Install" with the configured folder, then "Try It Now" on the finish screen.
void E2eLifecycleTest::install()
{
    QProcess installer;
    startProgram(installer, m_dist + QStringLiteral("/Install"), m_dist);
    QRect window;
    QTRY_VERIFY_WITH_TIMEOUT((window = findWindow(installer, QSize(640, 520))).isValid(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_server.records(QStringLiteral("/api/system/index")).isEmpty(), 30000);

    const QPoint button(320, 283);    // "Quick Install", later "Try It Now"
    QVERIFY(clickUntil(window, button, [this] { return !m_server.records(QStringLiteral("/api/system/log")).isEmpty(); }));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_sysroot + QStringLiteral("/etc/xdg/autostart/Orv.desktop")), 60000);
    // The finish screen follows the progress bar; until then the button does nothing.
    QVERIFY(clickUntil(window, button, [&] { return installer.state() == QProcess::NotRunning; }, 60000));
    QCOMPARE(installer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(installer.exitCode(), 0);

    for (const QString &name : {QStringLiteral("Install"), QStringLiteral("Uninstall"), QStringLiteral("Update"),
                                QStringLiteral("ORV"), QStringLiteral("OrvProtocal/ORVproxy"), QStringLiteral("OrvRun.sh"),
                                QStringLiteral("UninstallRun.sh"), QStringLiteral("OrvData.json"), QStringLiteral("lib")})
        QVERIFY2(QFile::exists(m_target + QLatin1Char('/') + name), qPrintable(name));
    QVERIFY(QFile::exists(m_sysroot + QStringLiteral("/usr/share/applications/Orv.desktop")));
    QCOMPARE(RegistryStore::openKey(kFlagKey)->value(QStringLiteral("isInstall")).toString(), QStringLiteral("1"));
    QTRY_VERIFY_WITH_TIMEOUT(clientRunning(), 20000);
    QTRY_COMPARE(substituteRecords(QStringLiteral("ORV"), QStringLiteral("start")).size(), 1);
    // Started as from the menu: no arguments, in the installation folder (the wizard's own
    // folder may be a package's temporary one, gone after it).
    const QJsonObject start = substituteRecords(QStringLiteral("ORV"), QStringLiteral("start")).at(0);
    QCOMPARE(start.value(QLatin1String("args")).toArray(), QJsonArray());
    QCOMPARE(QFileInfo(start.value(QLatin1String("cwd")).toString()).canonicalFilePath(),
             QFileInfo(m_target).canonicalFilePath());
    QVERIFY(!m_server.records(QStringLiteral("/api/system/log")).isEmpty());
}

// A downloaded "ORVTemp" replaces the client once it has ended, and is started.
void E2eLifecycleTest::update()
{
    QFile client(m_target + QStringLiteral("/ORV"));
    QVERIFY(client.open(QIODevice::ReadOnly));
    const QByteArray newClient = client.readAll() + kNewClientMark;
    client.close();
    QVERIFY(writeFile(m_target + QStringLiteral("/ORVTemp"), newClient, true));
    QVERIFY(ReleaseKeys::signBeside(m_target + QStringLiteral("/ORVTemp"), QStringLiteral("client")));
    const qint64 oldPid = qint64(substituteRecords(QStringLiteral("ORV"), QStringLiteral("start")).at(0)
                                     .value(QLatin1String("pid")).toDouble());

    QProcess updater;
    startProgram(updater, m_target + QStringLiteral("/Update"), m_target);
    // It waits for the running client: it holds a descriptor of that process.
    QTRY_VERIFY_WITH_TIMEOUT(updater.state() != QProcess::Running || waitsFor(updater.processId(), oldPid), 30000);
    QCOMPARE(updater.state(), QProcess::Running);
    QVERIFY(QFile::exists(m_target + QStringLiteral("/ORVTemp")));

    stopClients();
    QVERIFY(updater.waitForFinished(30000));
    QCOMPARE(updater.exitCode(), 0);
    QVERIFY(!QFile::exists(m_target + QStringLiteral("/ORVTemp")));
    QVERIFY(client.open(QIODevice::ReadOnly));
    QVERIFY(client.readAll().endsWith(kNewClientMark));
    client.close();
    QTRY_COMPARE_WITH_TIMEOUT(substituteRecords(QStringLiteral("ORV"), QStringLiteral("start")).size(), 2, 20000);
    const QJsonObject restart = substituteRecords(QStringLiteral("ORV"), QStringLiteral("start")).at(1);
    QVERIFY(qint64(restart.value(QLatin1String("pid")).toDouble()) != oldPid);
    QCOMPARE(QFileInfo(restart.value(QLatin1String("cwd")).toString()).canonicalFilePath(),
             QFileInfo(m_target).canonicalFilePath());
    QVERIFY(clientRunning());
}

// Layout of the Uninstall card: the left and right button of the row at y 301 (both at
// least 182 wide, 30 apart; the result screen's Close is centred over them), the first and
// third feedback box (under the screen's heading), the comment field and "Make Complaints"
// (the left one of the row at y 333, taken at its rounded left end, clear of its text).
namespace Card {
const QPoint left(280, 325), firstBox(69, 112), thirdBox(69, 180), comment(300, 240), complain(132, 357);

}

void E2eLifecycleTest::uninstallBlockedByClient()
{
    QProcess uninstaller;
    startProgram(uninstaller, m_target + QStringLiteral("/Uninstall"), m_target);
    QRect window;
    QTRY_VERIFY_WITH_TIMEOUT((window = findWindow(uninstaller, QSize(640, 420))).isValid(), 60000);

    // "Cruelly leave", then "Determine" at the same place on the running-client screen.
    QVERIFY(clickUntil(window, Card::left, [&] { return uninstaller.state() == QProcess::NotRunning; }));
    QCOMPARE(uninstaller.exitCode(), 0);

    QVERIFY(QFile::exists(m_target + QStringLiteral("/Uninstall")));
    QVERIFY(QFile::exists(m_sysroot + QStringLiteral("/usr/share/applications/Orv.desktop")));
    QVERIFY(QFile::exists(m_sysroot + QStringLiteral("/etc/xdg/autostart/Orv.desktop")));
    QVERIFY(m_server.records(QStringLiteral("/api/system/operation")).isEmpty());
    QVERIFY(clientRunning());
}

void E2eLifecycleTest::uninstall()
{
    stopClients();
    QTRY_VERIFY_WITH_TIMEOUT(!clientRunning(), 20000);

    QProcess uninstaller;
    startProgram(uninstaller, m_target + QStringLiteral("/Uninstall"), m_target);
    QRect window;
    QTRY_VERIFY_WITH_TIMEOUT((window = findWindow(uninstaller, QSize(640, 420))).isValid(), 60000);
    QVERIFY(!isWhite(window, Card::complain.x(), Card::complain.y()));

    QVERIFY(clickUntil(window, Card::left,            // "Cruelly leave"
                       [this] { return !m_server.records(QStringLiteral("/api/system/operation")).isEmpty(); }));
    QCOMPARE(m_server.records(QStringLiteral("/api/system/operation")).size(), 1);
    QVERIFY(!QFile::exists(m_sysroot + QStringLiteral("/usr/share/applications/Orv.desktop")));
    QVERIFY(!QFile::exists(m_sysroot + QStringLiteral("/etc/xdg/autostart/Orv.desktop")));
    // Once the bar has run, the feedback screen's boxes take the clicks; a ticked box is
    // filled white inside its border, and "Make Complaints" turns white with it.
    for (const QPoint &box : {Card::firstBox, Card::thirdBox})
        QVERIFY(clickUntil(window, box, [&] { return isWhite(window, box.x() - 5, box.y() - 5); }));
    QTRY_VERIFY(isWhite(window, Card::complain.x(), Card::complain.y()));
    clickAt(window, Card::comment.x(), Card::comment.y());
    const QString wid = run(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation"), QStringLiteral("--shell")})
                            .section(QStringLiteral("WINDOW="), 1).trimmed();
    run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), wid});
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), kComment});
    QTest::qWait(300);
    clickAt(window, Card::complain.x(), Card::complain.y());

    // The server's answer leads to the result screen, whose Close ends the program.
    QTRY_VERIFY_WITH_TIMEOUT(!m_server.records(QStringLiteral("/api/system/feedback")).isEmpty(), 30000);
    QVERIFY(clickUntil(window, Card::left, [&] { return uninstaller.state() == QProcess::NotRunning; }));
    QCOMPARE(uninstaller.exitStatus(), QProcess::NormalExit);
    QCOMPARE(uninstaller.exitCode(), 0);

    const QJsonArray operations = m_server.records(QStringLiteral("/api/system/operation"));
    QCOMPARE(operations.size(), 1);
    QCOMPARE(operations.at(0)[QLatin1String("form")][QLatin1String("type")].toString(), QStringLiteral("uninstall"));
    const QJsonArray feedback = m_server.records(QStringLiteral("/api/system/feedback"));
    QCOMPARE(feedback.size(), 1);
    const QJsonObject form = feedback.at(0)[QLatin1String("form")].toObject();
    QCOMPARE(form.value(QLatin1String("tag")).toString(), QStringLiteral("线路不稳定，总是卡住|其他问题"));
    QCOMPARE(form.value(QLatin1String("content")).toString(), kComment);
    QCOMPARE(form.value(QLatin1String("type")).toString(), QStringLiteral("0"));
    QVERIFY(form.value(QLatin1String("linkman")).toString().contains(kUserName));
    QVERIFY(!QFile::exists(m_target));
}

void E2eLifecycleTest::nothingLeftAndNoSecrets()
{
    QVERIFY(QFileInfo::exists(QFileInfo(m_target).path()));
    QStringList leftOnSysroot;
    QDirIterator files(m_sysroot, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // The menu's type cache is the desktop's, shared by every entry: refreshed, not removed.
        if (files.fileName() == QLatin1String("mimeinfo.cache") && files.fileInfo().path().endsWith(QLatin1String("/applications"))) {
            QFile cache(file);
            QVERIFY(cache.open(QIODevice::ReadOnly));
            QVERIFY2(!cache.readAll().contains("Orv.desktop"), qPrintable(file));
            continue;
        }
        leftOnSysroot << file;
    }
    QVERIFY2(leftOnSysroot.isEmpty(), qPrintable(leftOnSysroot.join(QLatin1Char(' '))));

    // Every file the run produced or touched, the programs' logs included.
    QDirIterator all(m_tmp.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int checked = 0;
    while (all.hasNext()) {
        const QString path = all.next();
        if (path.startsWith(m_dist + QStringLiteral("/lib/")) || path.startsWith(m_dist + QStringLiteral("/plugins/"))
            || path.startsWith(m_dist + QStringLiteral("/qml/")))
            continue;
        // The older settings planted in the distribution above: Install leaves the folder it
        // runs from as it found it.
        if (path == m_dist + QStringLiteral("/OrvData.json"))
            continue;
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray content = file.readAll();
        // This run's bus has no credential store, so the user data files keep the password
        // and session, readable by their owner only.
        const bool userData = QFileInfo(path).fileName() == QLatin1String("OrvData.json");
        if (userData)
            QVERIFY2(!(file.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                              | QFileDevice::WriteUser)),
                     qPrintable(path + QStringLiteral(" is readable by others")));
        for (const QString &secret : {kPassword, kSession, kSignKey}) {
            if (userData && secret != kSignKey)
                continue;
            QVERIFY2(!content.contains(secret.toUtf8()), qPrintable(path + QStringLiteral(" holds a secret in clear")));
        }
        ++checked;
    }
    QVERIFY(QFileInfo(m_logs + QStringLiteral("/Install.log")).size() > 0);
    QVERIFY(checked > 5);
}

int main(int argc, char *argv[])
{
    // Re-run under a private X server: the programs need a real display for the clicks.
    if (!qEnvironmentVariableIsSet(kUnderDisplay)) {
        QCoreApplication app(argc, argv);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kUnderDisplay), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // A private session bus as well: without one, the first D-Bus client would start a
        // bus of its own through the X server, which swallows the programs' pointer input.
        child.start(QStringLiteral("dbus-run-session"),
                    QStringList{QStringLiteral("--"), QStringLiteral("xvfb-run"), QStringLiteral("-a"), QStringLiteral("-s"),
                                QStringLiteral("-screen 0 1280x1024x24"), QCoreApplication::applicationFilePath()}
                        + app.arguments().mid(1));
        if (!child.waitForStarted() || !child.waitForFinished(-1))
            return 1;
        return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
    }
    QApplication app(argc, argv);
    E2eLifecycleTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e_lifecycle.moc"
