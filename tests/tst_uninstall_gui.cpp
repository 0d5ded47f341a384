// Uninstall's real document with the real library types, against the stand-in API
// server and a private system root. The document removes the folder its program runs
// from, so the test first copies itself into a temporary installation folder (with an
// Uninstall beside it) and runs from there; each case puts the installation back.
//
// With ORV_SCREENSHOT_DIR set, a picture of each screen is written there.

#include "AppConfig.h"
#include "DTMainWindows.h"
#include "DataManager.h"
#include "InstallRecord.h"
#include "Operating.h"
#include "QmlRegistration.h"
#include "RegistryStore.h"
#include "RemovalSequence.h"
#include "SingleInstance.h"
#include "StandIn.h"
#include "TestFiles.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

const char kChildMarker[] = "ORV_UNINSTALL_TEST_CHILD";
const QString kFlagKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\OrvVpn");
const QString kMenuEntry = QStringLiteral("/usr/share/applications/Orv.desktop");
const QString kAutostartEntry = QStringLiteral("/etc/xdg/autostart/Orv.desktop");
const QStringList kReasons{QStringLiteral("线路不稳定，总是卡住"), QStringLiteral("软件经常出现问题，功能不能正常使用"),
                           QStringLiteral("其他问题")};

} // namespace

class UninstallGuiTest : public QObject, public WindowDriver
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void closingOnFarewellRemovesNothing_data();
    void closingOnFarewellRemovesNothing();
    void runningClientBlocksRemoval();
    void removalThenCommitSendsFeedback_data();
    void removalThenCommitSendsFeedback();
    void closeAfterRemovalDeletesFolder();
    void failedFeedbackOffersRetry_data();
    void failedFeedbackOffersRetry();
    void folderLeftBehindIsTheResult();
    void largeRemovalKeepsTheWindowDrawing();
    void nothingToRemoveIsShown_data();
    void nothingToRemoveIsShown();
    void everyScreenFitsInEveryLanguage_data();
    void everyScreenFitsInEveryLanguage();
    void keyboardOnlyUninstallWithTypedComment();

private:
    void runRemoval();
    bool installationLeft() const;
    QString installFlag() const;
    // Empty while the installation, its entries and its flag are all in place and no
    // "uninstall" record was sent; otherwise what changed.
    QString whatWasTouched();
    void reopen();

    QTemporaryDir m_tmp;
    StandIn m_server;
    QString m_sysroot;
    QString m_folder;
};

QString UninstallGuiTest::whatWasTouched()
{
    QStringList touched;
    if (!installationLeft())
        touched << QStringLiteral("installation folder");
    for (const QString &entry : {kMenuEntry, kAutostartEntry}) {
        if (!QFile::exists(m_sysroot + entry))
            touched << entry;
    }
    if (installFlag() != QLatin1String("1"))
        touched << QStringLiteral("install flag");
    if (!m_server.records(QStringLiteral("/api/system/operation")).isEmpty())
        touched << QStringLiteral("uninstall record sent");
    return touched.join(QStringLiteral(", "));
}

bool UninstallGuiTest::installationLeft() const
{
    return QFile::exists(m_folder + QStringLiteral("/Uninstall"));
}

QString UninstallGuiTest::installFlag() const
{
    return RegistryStore::openKey(kFlagKey)->value(QStringLiteral("isInstall")).toString();
}

void UninstallGuiTest::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    m_sysroot = m_tmp.filePath(QStringLiteral("sysroot"));
    m_folder = QCoreApplication::applicationDirPath();
    qputenv("ORV_SYSROOT", m_sysroot.toUtf8());
    qputenv("ORV_REQUEST_TIMEOUT_MS", "3000");
    qputenv("ORV_PUBLIC_IP_RETRY_MS", "60000");
    qputenv("ORV_SUBSTITUTE_RECORD", m_tmp.filePath(QStringLiteral("substitutes.jsonl")).toUtf8());
    // The one-copy lock of this run's windows, away from any other Uninstall.
    QVERIFY(QDir().mkpath(m_tmp.filePath(QStringLiteral("runtime"))));
    QFile::setPermissions(m_tmp.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", m_tmp.filePath(QStringLiteral("runtime")).toUtf8());
    QVERIFY(m_server.start());
    m_server.configureClient();

    // The windows come and go; the settings singleton stays with the test.
    QQmlEngine::setObjectOwnership(DataManager::getInstance(), QQmlEngine::CppOwnership);
    DataManager::getInstance()->changeLanguage(0);
    registerOrvQmlTypes();
    qmlRegisterType<RemovalSequence>("ORV.RemovalSequence", 1, 0, "RemovalSequence");
}

void UninstallGuiTest::init()
{
    // What an install leaves: the folder with the program, the two entries, the flag.
    QVERIFY(writeFile(m_folder + QStringLiteral("/Uninstall"), "placeholder"));
    QVERIFY(writeFile(m_folder + QStringLiteral("/OrvRun.sh"), "#!/bin/sh\n"));
    QVERIFY(InstallRecord().save(m_folder));
    QVERIFY(writeFile(m_sysroot + kMenuEntry, "[Desktop Entry]\n"));
    QVERIFY(writeFile(m_sysroot + kAutostartEntry, "[Desktop Entry]\n"));
    {
        const auto flag = RegistryStore::openKey(kFlagKey);
        flag->setValue(QStringLiteral("isInstall"), QStringLiteral("1"));
    }
    QCOMPARE(installFlag(), QStringLiteral("1"));
    QVERIFY(m_server.reset());

    // A client left running by another program would turn every case into the blocked one.
    Operating operating;
    QTRY_VERIFY_WITH_TIMEOUT(!operating.checkExeIsRun(QStringLiteral("ORV.exe")), 90000);

    m_window = new DTMainWindows;
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(m_window->rootObject());
    QCOMPARE(m_window->size(), QSize(640, 420));
    QVERIFY(item(QStringLiteral("farewellScreen"))->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!m_server.records(QStringLiteral("/discovery/us/cookie.txt")).isEmpty(), 10000);
}

void UninstallGuiTest::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void UninstallGuiTest::closingOnFarewellRemovesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("close button") << QStringLiteral("closeButton");
    QTest::newRow("wrong point") << QStringLiteral("wrongButton");
}

void UninstallGuiTest::closingOnFarewellRemovesNothing()
{
    QFETCH(QString, button);
    snapshot(QStringLiteral("uninstall-1-farewell"));
    QSignalSpy closed(m_window->rootObject(), SIGNAL(closeWindows()));
    click(button);
    QCOMPARE(closed.count(), 1);
    QTest::qWait(300);
    QCOMPARE(whatWasTouched(), QString());
}

void UninstallGuiTest::runningClientBlocksRemoval()
{
    QProcess client;
    client.start(QStringLiteral(ORV_BIN_DIR "/../substitute/ORV"), {QStringLiteral("--run-ms"), QStringLiteral("60000")});
    QVERIFY(client.waitForStarted());
    Operating operating;
    QTRY_VERIFY(operating.checkExeIsRun(QStringLiteral("ORV.exe")));

    click(QStringLiteral("leaveButton"));
    QVERIFY(item(QStringLiteral("runningScreen"))->isVisible());
    snapshot(QStringLiteral("uninstall-2-running"));
    QVERIFY(!item(QStringLiteral("farewellScreen"))->isVisible());
    QVERIFY(!item(QStringLiteral("removalScreen"))->isVisible());
    QVERIFY(item(QStringLiteral("determineButton"))->isVisible());
    QVERIFY(item(QStringLiteral("cancelButton"))->isVisible());
    QCOMPARE(item(QStringLiteral("determineButton"))->width(), item(QStringLiteral("cancelButton"))->width());
    QVERIFY(!m_window->rootObject()->property("doUnInstallFlag").toBool());

    // Both buttons only close; the close button deletes nothing either.
    QSignalSpy closed(m_window->rootObject(), SIGNAL(closeWindows()));
    for (const QString &button : {QStringLiteral("determineButton"), QStringLiteral("cancelButton"),
                                  QStringLiteral("closeButton")}) {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        const int before = closed.count();
        click(button);
        QCOMPARE(closed.count(), before + 1);
    }
    client.kill();
    client.waitForFinished();

    QTest::qWait(300);
    QCOMPARE(whatWasTouched(), QString());
}

// "Cruelly leave" with no client running: the removal screen, the removal steps, then the
// feedback screen once the bar has run.
void UninstallGuiTest::runRemoval()
{
    click(QStringLiteral("leaveButton"));
    QVERIFY(item(QStringLiteral("removalScreen"))->isVisible());
    snapshot(QStringLiteral("uninstall-3-removal"));
    QVERIFY(!item(QStringLiteral("farewellScreen"))->isVisible());
    QVERIFY(m_window->rootObject()->property("doUnInstallFlag").toBool());
    QVERIFY(!QFile::exists(m_sysroot + kMenuEntry));
    QVERIFY(!QFile::exists(m_sysroot + kAutostartEntry));
    // The flag was the store's only value: the store file goes with it.
    QVERIFY(!QFile::exists(RegistryStore::storeFile()));
    QVERIFY(installFlag().isEmpty());
    // The folder itself waits for the feedback or the close button.
    QVERIFY(installationLeft());

    QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("feedbackScreen"))->isVisible(), 20000);
    QVERIFY(!item(QStringLiteral("removalScreen"))->isVisible());
    QCOMPARE(item(QStringLiteral("percentText"))->property("text").toString(), QStringLiteral("99%"));
    QVERIFY(!m_window->rootObject()->findChild<QObject *>(QStringLiteral("progressTimer"))->property("running").toBool());

    QTRY_COMPARE(m_server.records(QStringLiteral("/api/system/operation")).size(), 1);
    const QJsonObject form = m_server.records(QStringLiteral("/api/system/operation")).at(0).toObject()
        .value(QLatin1String("form")).toObject();
    QCOMPARE(form.value(QLatin1String("type")).toString(), QStringLiteral("uninstall"));
}

void UninstallGuiTest::removalThenCommitSendsFeedback_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("tag");
    QTest::newRow("a comment only") << QList<int>{} << QStringLiteral("thanks") << QString();
    QTest::newRow("one reason") << QList<int>{1} << QStringLiteral("slow at night") << kReasons.at(1);
    QTest::newRow("two reasons") << QList<int>{2, 0} << QStringLiteral("a \"quoted\" | comment")
                                 << kReasons.at(0) + QLatin1Char('|') + kReasons.at(2);
    QTest::newRow("three reasons") << QList<int>{0, 1, 2} << QStringLiteral("多谢")
                                   << kReasons.join(QLatin1Char('|'));
}

void UninstallGuiTest::removalThenCommitSendsFeedback()
{
    QFETCH(QList<int>, ticked);
    QFETCH(QString, comment);
    QFETCH(QString, tag);
    runRemoval();

    for (int box : ticked)
        click(QStringLiteral("reasonBox%1").arg(box));
    for (int box = 0; box < kReasons.size(); ++box)
        QCOMPARE(item(QStringLiteral("reasonBox%1").arg(box))->property("checked").toBool(), ticked.contains(box));
    item(QStringLiteral("commentField"))->setProperty("text", comment);
    snapshot(QStringLiteral("uninstall-4-feedback"));

    QSignalSpy closed(m_window->rootObject(), SIGNAL(closeWindows()));
    click(QStringLiteral("complainButton"));
    QVERIFY(!item(QStringLiteral("complainButton"))->property("enabled").toBool());
    QTRY_VERIFY(!QFile::exists(m_folder));
    // The server's answer brings the result, whose Close ends the program.
    QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("resultScreen"))->isVisible(), 10000);
    QCOMPARE(item(QStringLiteral("resultTitle"))->property("text").toString(), QStringLiteral("OrvVPN has been removed."));
    QCOMPARE(item(QStringLiteral("resultText"))->property("text").toString(), QStringLiteral("Thank you for your feedback."));
    snapshot(QStringLiteral("uninstall-7-result"));
    QCOMPARE(closed.count(), 0);
    click(QStringLiteral("resultCloseButton"));
    QCOMPARE(closed.count(), 1);

    const QJsonArray sent = m_server.records(QStringLiteral("/api/system/feedback"));
    QCOMPARE(sent.size(), 1);
    const QJsonObject form = sent.at(0).toObject().value(QLatin1String("form")).toObject();
    QCOMPARE(form.value(QLatin1String("tag")).toString(), tag);
    QCOMPARE(form.value(QLatin1String("content")).toString(), comment);
    QCOMPARE(form.value(QLatin1String("type")).toString(), QStringLiteral("0"));
}

void UninstallGuiTest::closeAfterRemovalDeletesFolder()
{
    runRemoval();
    QSignalSpy closed(m_window->rootObject(), SIGNAL(closeWindows()));
    click(QStringLiteral("closeButton"));
    QCOMPARE(closed.count(), 1);
    // The window is gone; the removal goes on until the program ends.
    QTRY_VERIFY(!QFile::exists(m_folder));
    QVERIFY(m_server.records(QStringLiteral("/api/system/feedback")).isEmpty());
}

// The feedback fails (an HTTP 500, or no answer within the time-out): the screen says so
// and "Retry" sends it again, which then goes through. Nothing ticked or typed, there is
// nothing to send.
void UninstallGuiTest::failedFeedbackOffersRetry_data()
{
    QTest::addColumn<QJsonObject>("fault");
    // Answered after a while, so that the sending state can be seen first.
    QTest::newRow("HTTP 500") << QJsonObject{{QStringLiteral("fault"), QStringLiteral("http500")},
                                             {QStringLiteral("delayMs"), 1500}};
    QTest::newRow("time-out") << QJsonObject{{QStringLiteral("delayMs"), 8000}};
}

void UninstallGuiTest::failedFeedbackOffersRetry()
{
    QFETCH(QJsonObject, fault);
    QVERIFY(m_server.setScenario(QJsonObject{
        {QStringLiteral("endpoints"), QJsonObject{{QStringLiteral("/api/system/feedback"), fault}}}}));
    runRemoval();
    QVERIFY(!item(QStringLiteral("complainButton"))->property("enabled").toBool());
    click(QStringLiteral("complainButton"));
    QVERIFY(!item(QStringLiteral("sendingText"))->isVisible());
    click(QStringLiteral("reasonBox0"));
    QVERIFY(item(QStringLiteral("complainButton"))->property("enabled").toBool());

    QSignalSpy closed(m_window->rootObject(), SIGNAL(closeWindows()));
    click(QStringLiteral("complainButton"));
    // The screen says that it is sending, to screen readers too, and then that it could not.
    QVERIFY(item(QStringLiteral("sendingText"))->isVisible());
    QCOMPARE(item(QStringLiteral("sendingText"))->property("text").toString(), QStringLiteral("Sending..."));
    QCOMPARE(QAccessible::queryAccessibleInterface(item(QStringLiteral("sendingText")))->role(),
             QAccessible::AlertMessage);
    QTRY_COMPARE_WITH_TIMEOUT(item(QStringLiteral("sendingText"))->property("text").toString(),
                              QStringLiteral("The feedback could not be sent."), 15000);
    QCOMPARE(m_server.records(QStringLiteral("/api/system/feedback")).size(), 1);
    QTRY_VERIFY(!QFile::exists(m_folder));
    QVERIFY(item(QStringLiteral("feedbackScreen"))->isVisible());
    QCOMPARE(closed.count(), 0);
    snapshot(QStringLiteral("uninstall-4-feedback-failed"));

    // "Retry" sends it again; this time it goes through.
    QVERIFY(m_server.setScenario(QJsonObject{
        {QStringLiteral("endpoints"), QJsonObject{{QStringLiteral("/api/system/feedback"), QJsonObject()}}}}));
    QCOMPARE(item(QStringLiteral("complainButton"))->property("btText").toString(), QStringLiteral("Retry"));
    QVERIFY(item(QStringLiteral("complainButton"))->property("enabled").toBool());
    click(QStringLiteral("complainButton"));
    QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("resultScreen"))->isVisible(), 10000);
    QCOMPARE(item(QStringLiteral("resultText"))->property("text").toString(), QStringLiteral("Thank you for your feedback."));
    QCOMPARE(m_server.records(QStringLiteral("/api/system/feedback")).size(), 2);
    click(QStringLiteral("resultCloseButton"));
    QCOMPARE(closed.count(), 1);
}

// The folder cannot go (it became someone's home after the farewell): "Skip" leads to a
// result that says so and names it, and Return on it closes the window.
void UninstallGuiTest::folderLeftBehindIsTheResult()
{
    runRemoval();
    const QString passwd = m_sysroot + QStringLiteral("/etc/passwd");
    QVERIFY(writeFile(passwd, "other:x:1500:1500::" + QFile::encodeName(m_folder) + ":/bin/sh\n"));
    click(QStringLiteral("skipButton"));
    QTRY_VERIFY(item(QStringLiteral("resultScreen"))->isVisible());
    QFile::remove(passwd);
    QVERIFY(installationLeft());
    QCOMPARE(item(QStringLiteral("resultTitle"))->property("text").toString(),
             QStringLiteral("Some files could not be removed."));
    // The path, shortened in the middle where it must be, and why.
    QQuickItem *path = item(QStringLiteral("leftBehindPath"));
    QVERIFY(path);
    QCOMPARE(path->property("text").toString(), m_folder);
    QCOMPARE(path->property("elide").toInt(), int(Qt::ElideMiddle));
    QVERIFY(!prop(QStringLiteral("leftBehindReason"), "text").toString().isEmpty());
    snapshot(QStringLiteral("uninstall-8-left-behind"));
    QCOMPARE(focusedControl(), QStringLiteral("resultCloseButton"));
    QSignalSpy closed(m_window->rootObject(), SIGNAL(closeWindows()));
    key(Qt::Key_Return);
    QCOMPARE(closed.count(), 1);
    QVERIFY(m_server.records(QStringLiteral("/api/system/feedback")).isEmpty());
}

// 30,000 files go on a worker thread: the window draws new frames and the bar moves
// while they are removed, and the result follows the removal's end.
void UninstallGuiTest::largeRemovalKeepsTheWindowDrawing()
{
    runRemoval();
    for (int folder = 0; folder < 30; ++folder) {
        const QString path = m_folder + QStringLiteral("/many/%1").arg(folder);
        QVERIFY(QDir().mkpath(path));
        for (int file = 0; file < 1000; ++file)
            QVERIFY(writeFile(path + QStringLiteral("/%1").arg(file), "x"));
    }
    QQuickItem *bar = item(QStringLiteral("progressBar"));
    QList<int> values;
    QSignalSpy frames(m_window, &QQuickWindow::frameSwapped);
    QTimer sample;
    connect(&sample, &QTimer::timeout, this, [&] {
        if (item(QStringLiteral("removalScreen"))->isVisible() && (values.isEmpty() || values.last() != int(bar->property("value").toReal())))
            values << int(bar->property("value").toReal());
    });
    sample.start(5);
    click(QStringLiteral("skipButton"));
    QVERIFY(item(QStringLiteral("removalScreen"))->isVisible());
    const int framesAtStart = frames.count();
    QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("resultScreen"))->isVisible(), 120000);
    sample.stop();
    QVERIFY(!QFile::exists(m_folder));
    QCOMPARE(item(QStringLiteral("resultTitle"))->property("text").toString(), QStringLiteral("OrvVPN has been removed."));
    QVERIFY2(frames.count() - framesAtStart > 2, qPrintable(QString::number(frames.count() - framesAtStart)));
    QVERIFY2(values.size() > 2, qPrintable(QString::number(values.size())));
}

void UninstallGuiTest::reopen()
{
    m_window = new DTMainWindows;
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

// Another account's home, a folder without an installation, an Uninstall already open:
// the notice says so, and closing it removes and sends nothing.
void UninstallGuiTest::nothingToRemoveIsShown_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("title");
    QTest::newRow("home folder of another account") << QStringLiteral("home") << QStringLiteral("This folder is kept!");
    QTest::newRow("no installation") << QStringLiteral("none") << QStringLiteral("OrvVPN is not installed here!");
    QTest::newRow("another Uninstall open") << QStringLiteral("running") << QStringLiteral("Uninstall is already running!");
}

void UninstallGuiTest::nothingToRemoveIsShown()
{
    QFETCH(QString, situation);
    QFETCH(QString, title);
    const QString passwd = m_sysroot + QStringLiteral("/etc/passwd");
    // The window of init() holds the lock; the one under test comes after the change.
    delete m_window;
    SingleInstance other;
    if (situation == QLatin1String("home"))
        QVERIFY(writeFile(passwd, "other:x:1500:1500::" + QFile::encodeName(m_folder) + ":/bin/sh\n"));
    else if (situation == QLatin1String("none"))
        QVERIFY(QFile::remove(InstallRecord::pathIn(m_folder)));
    else
        QVERIFY(other.acquire(QStringLiteral("OrvUninstall")));
    reopen();
    QFile::remove(passwd);

    QVERIFY(item(QStringLiteral("noticeScreen"))->isVisible());
    QVERIFY(!item(QStringLiteral("farewellScreen"))->isVisible());
    QCOMPARE(item(QStringLiteral("noticeTitle"))->property("text").toString(), title);
    if (situation != QLatin1String("running"))
        QVERIFY(item(QStringLiteral("noticeText"))->property("text").toString().contains(m_folder));
    snapshot(QStringLiteral("uninstall-5-notice-") + situation);

    QSignalSpy closed(m_window->rootObject(), SIGNAL(closeWindows()));
    click(QStringLiteral("noticeButton"));
    QCOMPARE(closed.count(), 1);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    click(QStringLiteral("closeButton"));
    QCOMPARE(closed.count(), 2);
    QTest::qWait(300);
    QCOMPARE(whatWasTouched(), QString());
}

void UninstallGuiTest::everyScreenFitsInEveryLanguage_data()
{
    QTest::addColumn<int>("language");
    const char *codes[] = {"en", "zh_hk", "id", "ru", "de", "ko", "fr", "es"};
    for (int language = 0; language < 8; ++language)
        QTest::newRow(codes[language]) << language;
}

// Every text of every screen stays inside the window; the reasons, however long their
// translation, stay above the comment box and clear of each other.
void UninstallGuiTest::everyScreenFitsInEveryLanguage()
{
    QFETCH(int, language);
    DataManager::getInstance()->changeLanguage(language);
    QQuickItem *root = m_window->rootObject();
    const QRectF window(-0.5, -0.5, 641, 421);
    const QString tag = QStringLiteral("uninstall-%1-").arg(QString::fromLatin1(QTest::currentDataTag()));
    const QStringList screens{"farewellScreen", "runningScreen", "noticeScreen", "removalScreen", "feedbackScreen",
                              "resultScreen"};
    for (int i = 0; i < screens.size(); ++i) {
        QVERIFY(QMetaObject::invokeMethod(root, "showOnly", Q_ARG(QVariant, QVariant::fromValue<QObject *>(item(screens[i])))));
        QVERIFY(item(screens[i])->isVisible());
        QCOMPARE(textsOutside(root, window), QString());
        snapshot(tag + QString::number(i + 1) + QLatin1Char('-') + screens[i]);
    }
    qreal below = 0;
    for (int box = 0; box < kReasons.size(); ++box) {
        QQuickItem *reason = item(QStringLiteral("reasonBox%1").arg(box));
        const QRectF area = reason->mapRectToScene(QRectF(0, 0, reason->width(), reason->height()));
        QVERIFY(area.top() >= below);
        // A one-line label may stand a little below its 16 px row; the next row must still clear it.
        below = area.bottom();
        for (QQuickItem *text : reason->findChildren<QQuickItem *>()) {
            if (text->inherits("QQuickText"))
                below = qMax(below, textSceneRect(text).bottom() - 0.5);
        }
    }
    QQuickItem *comment = item(QStringLiteral("commentField"));
    QVERIFY(below <= comment->mapToScene(QPointF(0, 0)).y());
    DataManager::getInstance()->changeLanguage(0);
}

// The whole way with the keyboard: Tab to "Cruelly leave", Return, the comment typed
// straight away (the box has the focus), Tab out of it, a reason ticked with Space,
// "Make Complaints" pressed with Return. What reaches the server is what was typed.
void UninstallGuiTest::keyboardOnlyUninstallWithTypedComment()
{
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // The highlighted button, "Wrong point", has the focus from the start.
    QCOMPARE(focusedControl(), QStringLiteral("wrongButton"));
    QStringList order;
    for (int i = 0; i < 5; ++i) {
        key(Qt::Key_Tab);
        order << focusedControl();
        QQuickItem *mark = findQuickItem(item(focusedControl()), QStringLiteral("focusMark"));
        QVERIFY2(mark && mark->isVisible(), qPrintable(focusedControl()));
    }
    QCOMPARE(order, QStringList({"miniButton", "closeButton", "leaveButton", "wrongButton", "miniButton"}));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedControl(), QStringLiteral("leaveButton"));
    key(Qt::Key_Return);
    QVERIFY(item(QStringLiteral("removalScreen"))->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("feedbackScreen"))->isVisible(), 20000);

    QCOMPARE(focusedControl(), QStringLiteral("commentField"));
    const QString comment = QStringLiteral("slow at night");
    for (const QChar c : comment)
        QTest::keyClick(m_window, c.toLatin1());
    // Escape first leaves the box, keeping the text; Shift+Tab goes back into it.
    key(Qt::Key_Escape);
    QCOMPARE(focusedControl(), QString());
    QVERIFY(!item(QStringLiteral("leaveDialog"))->isVisible());
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedControl(), QStringLiteral("commentField"));
    key(Qt::Key_Tab);
    QCOMPARE(focusedControl(), QStringLiteral("complainButton"));
    QCOMPARE(item(QStringLiteral("commentField"))->property("text").toString(), comment);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedControl(), QStringLiteral("commentField"));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedControl(), QStringLiteral("reasonBox2"));
    key(Qt::Key_Space);
    QVERIFY(item(QStringLiteral("reasonBox2"))->property("checked").toBool());
    QQuickItem *mark = findQuickItem(item(QStringLiteral("reasonBox2")), QStringLiteral("focusMark"));
    QVERIFY(mark && mark->isVisible());
    snapshot(QStringLiteral("uninstall-6-keyboard"));

    // A stray Escape does nothing; closing with a comment typed asks before throwing it
    // away, and Escape keeps it.
    QSignalSpy closed(m_window->rootObject(), SIGNAL(closeWindows()));
    key(Qt::Key_Escape);
    QVERIFY(!item(QStringLiteral("leaveDialog"))->isVisible());
    QCOMPARE(focusedControl(), QStringLiteral("reasonBox2"));
    click(QStringLiteral("closeButton"));
    QVERIFY(item(QStringLiteral("leaveDialog"))->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(item(QStringLiteral("leaveDialog")))->role(), QAccessible::Dialog);
    QCOMPARE(focusedControl(), QStringLiteral("keepWritingButton"));
    key(Qt::Key_Escape);
    QVERIFY(!item(QStringLiteral("leaveDialog"))->isVisible());
    QCOMPARE(focusedControl(), QStringLiteral("reasonBox2"));
    QCOMPARE(closed.count(), 0);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    QCOMPARE(focusedControl(), QStringLiteral("complainButton"));
    key(Qt::Key_Return);
    QTRY_VERIFY(!QFile::exists(m_folder));
    QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("resultScreen"))->isVisible(), 10000);
    QCOMPARE(focusedControl(), QStringLiteral("resultCloseButton"));
    key(Qt::Key_Return);
    QCOMPARE(closed.count(), 1);
    const QJsonArray sent = m_server.records(QStringLiteral("/api/system/feedback"));
    QCOMPARE(sent.size(), 1);
    const QJsonObject form = sent.at(0).toObject().value(QLatin1String("form")).toObject();
    QCOMPARE(form.value(QLatin1String("content")).toString(), comment);
    QCOMPARE(form.value(QLatin1String("tag")).toString(), kReasons.at(2));
}

// Runs the tests from a copy of this program inside a temporary installation folder
// (with a space in its path), so that the folder the document removes is that one.
static int runFromInstallFolder(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    if (!tmp.isValid())
        return 1;
    const QString folder = tmp.filePath(QStringLiteral("Orv VPN"));
    const QString copy = folder + QLatin1Char('/') + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (!QDir().mkpath(folder) || !QFile::copy(QCoreApplication::applicationFilePath(), copy)) {
        qCritical() << "cannot copy the test into" << folder;
        return 1;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kChildMarker), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(copy, app.arguments().mid(1));
    if (!child.waitForStarted() || !child.waitForFinished(-1))
        return 1;
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
}

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet(kChildMarker))
        return runFromInstallFolder(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    UninstallGuiTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_uninstall_gui.moc"
