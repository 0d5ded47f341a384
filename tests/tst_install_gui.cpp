// Install's real document with the real library types, in one window for the whole
// run (the settings singleton goes with the window's engine), against the stand-in API
// server and a private system root. The binary runs from a folder of its own laid out
// like a distribution folder, so a full install copies that folder.
//
// With ORV_SCREENSHOT_DIR set, a picture of each screen is written there
// (tools/screenshots.sh).

#include "AppConfig.h"
#include "BusyNotice.h"
#include "DTMainWindows.h"
#include "DataManager.h"
#include "ExitSettings.h"
#include "FolderLock.h"
#include "InstallSequence.h"
#include "ProgramShell.h"
#include "StandIn.h"
#include "TestFiles.h"
#include "WindowDriver.h"
#include "WindowPreload.h"

#include <QAccessible>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QJsonArray>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <dlfcn.h>
#include <thread>
#include <unistd.h>

namespace {
// While set, the copy's transfers wait: a test holds the copy at its first file to act
// on the screens while it runs, however fast the machine copies.
std::atomic_bool g_holdCopy{false};
}

// The copier's in-kernel transfer, taken in this executable before the C library's.
extern "C" ssize_t copy_file_range(int in, loff_t *inOffset, int out, loff_t *outOffset, size_t length,
                                   unsigned int flags)
{
    using Real = ssize_t (*)(int, loff_t *, int, loff_t *, size_t, unsigned int);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "copy_file_range"));
    while (g_holdCopy.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return real(in, inOffset, out, outOffset, length, flags);
}

class InstallGuiTest : public QObject, public WindowDriver
{
    Q_OBJECT

public slots:
    // Watch the installing screen's bar against the copy's own progress.
    void copyProgressed(int percent) { m_copyPercent = percent; }
    void barMoved();

private slots:
    void initTestCase();
    void cleanupTestCase();
    void picturesShowWithDoubleSizeTwins();
    void languageSwitchRetranslates();
    void pathPanelToggles();
    void quickInstallNeedsAccept();
    void refusedTargetStaysOnTheInitialScreen();
    void everyScreenFitsInEveryLanguage_data();
    void everyScreenFitsInEveryLanguage();
    void slideTitlesFitAtDoubleScale();
    void tabFollowsReadingOrder();
    void startFailureReachesTheErrorScreen();
    void busyNoticeSpeaksTheUsersLanguage();
    void oneLargeFileMovesTheBarInSteps();
    void stopMidCopyLeavesTheEarlierInstallation();
    void fullInstallLandsAndStartsTheClient();

private:
    void showScreen(const QString &screen);
    int logRecords(const QString &flag) const;
    // The text of `key` in the traditional Chinese catalogue of the screens.
    static QString chinese(const char *key);
    // The wizard back on its first screen, as before "Quick Install".
    void backToStart();

    QTemporaryDir m_tmp;
    StandIn m_server;
    std::unique_ptr<WindowPreload> m_document;
    QString m_sysroot;
    QString m_target;
    QString m_substituteRecord;
    QString m_bulk;
    int m_copyPercent = 0;
    int m_barMoves = 0;
    QList<qreal> m_barValues; // each new value of the bar, in order
    QStringList m_barAhead;
};

namespace {

// Every file under `folder` with its content, by path relative to it.
QMap<QString, QByteArray> folderContents(const QString &folder)
{
    QMap<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        contents.insert(QDir(folder).relativeFilePath(file.fileName()), file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return contents;
}

} // namespace

void InstallGuiTest::barMoved()
{
    ++m_barMoves;
    const qreal value = item(QStringLiteral("installingScreen"))->property("progressValue").toReal();
    if (m_barValues.isEmpty() || m_barValues.last() != value)
        m_barValues << value;
    const int bar = int(value);
    const bool complete = m_window->rootObject()->property("installState").toString() == QLatin1String("done");
    if (bar > m_copyPercent && !complete)
        m_barAhead << QStringLiteral("bar %1 %, copy %2 %").arg(bar).arg(m_copyPercent);
}

// Shows one screen the way the document's flow does, for looking at its layout.
void InstallGuiTest::showScreen(const QString &screen)
{
    QVERIFY(QMetaObject::invokeMethod(m_window->rootObject(), "showOnly",
                                      Q_ARG(QVariant, QVariant::fromValue<QObject *>(item(screen)))));
    QVERIFY(item(screen)->isVisible());
}

QString InstallGuiTest::chinese(const char *key)
{
    QTranslator catalogue;
    if (!catalogue.load(QStringLiteral(":/internationalization/os_language_ChineseTraditional.qm")))
        return QString();
    return catalogue.translate("main", key);
}

void InstallGuiTest::backToStart()
{
    m_window->rootObject()->setProperty("installState", QStringLiteral("idle"));
    showScreen(QStringLiteral("initialScreen"));
}

int InstallGuiTest::logRecords(const QString &flag) const
{
    int count = 0;
    for (const QJsonValue &r : m_server.records(QStringLiteral("/api/system/log"))) {
        if (r.toObject().value(QLatin1String("form")).toObject().value(QLatin1String("flag")).toString() == flag)
            ++count;
    }
    return count;
}

void InstallGuiTest::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    m_sysroot = m_tmp.filePath(QStringLiteral("sysroot"));
    m_target = m_tmp.filePath(QStringLiteral("target dir/OrvVPN"));
    m_substituteRecord = m_tmp.filePath(QStringLiteral("substitutes.jsonl"));
    QVERIFY(QDir().mkpath(m_sysroot + QStringLiteral("/usr/share/applications")));
    QVERIFY(QDir().mkpath(m_sysroot + QStringLiteral("/etc/xdg/autostart")));
    QVERIFY(QDir().mkpath(QFileInfo(m_target).path()));

    // The run script starts the client through pkexec, which needs a polkit agent; this
    // stand-in runs the command as it is.
    const QString shimDir = m_tmp.filePath(QStringLiteral("shim"));
    QVERIFY(QDir().mkpath(shimDir));
    QSaveFile shim(shimDir + QStringLiteral("/pkexec"));
    QVERIFY(shim.open(QIODevice::WriteOnly));
    shim.write("#!/bin/sh\nexec \"$@\"\n");
    QVERIFY(shim.commit());
    QVERIFY(QFile::setPermissions(shim.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    qputenv("PATH", shimDir.toUtf8() + ':' + qgetenv("PATH"));
    qputenv("ORV_SYSROOT", m_sysroot.toUtf8());
    qputenv("ORV_REQUEST_TIMEOUT_MS", "3000");
    qputenv("ORV_PUBLIC_IP_RETRY_MS", "60000");
    qputenv("ORV_SUBSTITUTE_RECORD", m_substituteRecord.toUtf8());
    qputenv("ORV_SUBSTITUTE_RUN_MS", "4000");
    QVERIFY(m_server.start());
    m_server.configureClient();

    QVERIFY(QDir::setCurrent(QCoreApplication::applicationDirPath()));
    // The distribution carries no settings file; an older run of this test may have left one.
    QFile::remove(QStringLiteral("OrvData.json"));
    QVERIFY2(QFile::exists(QStringLiteral("ORV")), "the substitute client belongs beside the test");

    // Started the way the entry starts it: the document is loaded in the background while
    // the settings are set up.
    qmlRegisterType<InstallSequence>("ORV.InstallSequence", 1, 0, "InstallSequence");
    ProgramShell::StartedProgram started = ProgramShell::startUp();
    m_document = std::move(started.document);
    started.settings->changeLanguage(0);
    m_window = new DTMainWindows(nullptr,
                                 {{QStringLiteral("configuredInstallPath"), m_target},
                                  {QStringLiteral("configuredAutoStart"), true},
                                  {QStringLiteral("configuredShortcut"), true}},
                                 m_document->engine());
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(m_window->rootObject());
    QCOMPARE(m_window->flags(), Qt::WindowFlags(Qt::FramelessWindowHint));
    QCOMPARE(m_window->size(), QSize(640, 520));
    QCOMPARE(m_window->rootObject()->property("installPath").toString(), m_target);
    // The screen's pixel density over the reference screen's 4.86589250847806 px/mm.
    QCOMPARE(m_window->rootObject()->property("scale").toReal(),
             m_window->screen()->physicalDotsPerInch() / 25.4 / 4.86589250847806);

    // Discovery, region and init run against the stand-in; init enables the link.
    QTRY_VERIFY_WITH_TIMEOUT(prop(QStringLiteral("licenseButton"), "enabled").toBool(), 15000);
    snapshot(QStringLiteral("1-initial"));
}

void InstallGuiTest::cleanupTestCase()
{
    if (!m_bulk.isEmpty())
        QFile::remove(m_bulk);
    delete m_window;
    m_window = nullptr;
    m_document.reset();
}

// Every picture shows, and has a twice-as-large twin for high-density screens.
void InstallGuiTest::picturesShowWithDoubleSizeTwins()
{
    for (QQuickItem *picture : m_window->rootObject()->findChildren<QQuickItem *>()) {
        if (!picture->inherits("QQuickImage") || !picture->isVisible())
            continue;
        const QUrl source = picture->property("source").toUrl();
        if (!source.isEmpty())
            QVERIFY2(picture->property("status").toInt() == 1, qPrintable(source.toString())); // Image.Ready
    }
    const QImage shown = frame();
    QVERIFY(!shown.isNull());
    // The card's teal, not the transparent window behind it.
    QCOMPARE(qAlpha(shown.pixel(320, 200)), 255);
    QVERIFY(qGreen(shown.pixel(320, 200)) > qRed(shown.pixel(320, 200)));

    // Every picture has a twice-as-large twin for high-density screens.
    const QStringList pictures = QDir(QStringLiteral(":/image")).entryList({QStringLiteral("*.png")});
    QVERIFY(pictures.size() > 10);
    for (const QString &name : pictures) {
        if (name.endsWith(QLatin1String("@2x.png")))
            continue;
        const QImage single(QStringLiteral(":/image/") + name);
        const QImage twice(QStringLiteral(":/image/") + name.chopped(4) + QStringLiteral("@2x.png"));
        QVERIFY2(!single.isNull() && twice.size() == single.size() * 2, qPrintable(name));
    }

    QQuickItem *accept = item(QStringLiteral("acceptBox"));
    QVERIFY(accept);
    QQuickItem *box = accept->childItems().value(0);
    QVERIFY(box && box->inherits("QQuickImage"));
    accept->setProperty("checked", false);
    QCOMPARE(box->property("source").toUrl(), QUrl(QStringLiteral("qrc:/image/checkBoxNor.png")));
    QTRY_COMPARE(box->property("status").toInt(), 1);
    accept->setProperty("checked", true);
    QTRY_COMPARE(box->property("status").toInt(), 1);
}

void InstallGuiTest::languageSwitchRetranslates()
{
    QCOMPARE(prop(QStringLiteral("quickInstallButton"), "btText").toString(), QStringLiteral("Quick Install"));
    QQuickItem *box = item(QStringLiteral("languageBox"));
    QVERIFY(box);

    click(findQuickItem(box, QStringLiteral("comboButton")));
    QTRY_VERIFY(box->property("checked").toBool());
    snapshot(QStringLiteral("2-languages"));
    click(findQuickItem(box, QStringLiteral("comboEntry4")));

    QCOMPARE(box->property("textForShow").toString(), QStringLiteral("Deutsch"));
    QVERIFY(!box->property("checked").toBool());
    QCOMPARE(DataManager::getInstance()->getSoftUseLanguage(), QStringLiteral("_de"));
    QCOMPARE(prop(QStringLiteral("quickInstallButton"), "btText").toString(), QStringLiteral("Installation"));
    QCOMPARE(prop(QStringLiteral("pathButton"), "btText").toString(), QStringLiteral("Benutzerdefinierter Pfad"));
    QCOMPARE(prop(QStringLiteral("acceptBox"), "text").toString(), QStringLiteral("Akzeptieren"));

    click(findQuickItem(box, QStringLiteral("comboButton")));
    click(findQuickItem(box, QStringLiteral("comboEntry0")));
    QCOMPARE(prop(QStringLiteral("quickInstallButton"), "btText").toString(), QStringLiteral("Quick Install"));
    QCOMPARE(prop(QStringLiteral("pathButton"), "btText").toString(), QStringLiteral("Custom path"));
}

void InstallGuiTest::pathPanelToggles()
{
    QVERIFY(!prop(QStringLiteral("pathPanel"), "visible").toBool());
    // The panel's fields are built when it is first shown, with the configured path.
    QVERIFY(!m_window->rootObject()->findChild<QQuickItem *>(QStringLiteral("pathEdit")));
    click(item(QStringLiteral("pathButton")));
    QVERIFY(prop(QStringLiteral("pathPanel"), "visible").toBool());
    QCOMPARE(prop(QStringLiteral("pathEdit"), "text").toString(), m_target);
    // An emptied field must not look filled in: its placeholder is no path.
    QCOMPARE(prop(QStringLiteral("pathEdit"), "placeholderText").toString(), QStringLiteral("Select Directory"));
    QVERIFY(prop(QStringLiteral("autoStartBox"), "checked").toBool());
    QVERIFY(prop(QStringLiteral("shortcutBox"), "checked").toBool());
    snapshot(QStringLiteral("3-path-panel"));
    click(item(QStringLiteral("pathButton")));
    QVERIFY(!prop(QStringLiteral("pathPanel"), "visible").toBool());
    click(item(QStringLiteral("pathButton")));
    QVERIFY(prop(QStringLiteral("pathPanel"), "visible").toBool());

    // "Browse" builds the folder dialog on first use and opens it.
    QQuickItem *dialog = item(QStringLiteral("folderDialog"));
    QVERIFY(dialog);
    QVERIFY(!dialog->property("item").value<QObject *>());
    click(item(QStringLiteral("browseButton")));
    QTRY_VERIFY(dialog->property("item").value<QObject *>());
    QObject *fileDialog = dialog->property("item").value<QObject *>();
    QTRY_VERIFY(fileDialog->property("visible").toBool());
    QCOMPARE(fileDialog->property("title").toString(), QStringLiteral("Select Directory"));
    // It opens beside the current target, not in the distribution folder.
    QCOMPARE(fileDialog->property("folder").toUrl(), QUrl::fromLocalFile(QFileInfo(m_target).path()));
    QMetaObject::invokeMethod(fileDialog, "close");

    // In Chinese the dialog is Chinese, down to Qt's own texts in it.
    DataManager::getInstance()->changeLanguage(1);
    click(item(QStringLiteral("browseButton")));
    QTRY_VERIFY(fileDialog->property("visible").toBool());
    QCOMPARE(fileDialog->property("title").toString(), chinese("Select Directory"));
    QTranslator qtCatalogue;
    QVERIFY(qtCatalogue.load(QStringLiteral("qtbase_zh_TW"), QLibraryInfo::location(QLibraryInfo::TranslationsPath)));
    const QString lookIn = qtCatalogue.translate("QFileDialog", "Look in:");
    QVERIFY(!lookIn.isEmpty());
    QFileDialog *widget = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *dialogWidget = qobject_cast<QFileDialog *>(top); dialogWidget && dialogWidget->isVisible())
            widget = dialogWidget;
    }
    QVERIFY2(widget, "the folder dialog is Qt's own");
    QLabel *lookInLabel = widget->findChild<QLabel *>(QStringLiteral("lookInLabel"));
    QVERIFY(lookInLabel);
    QCOMPARE(lookInLabel->text(), lookIn);
    snapshot(QStringLiteral("3-browse-chinese"));
    QMetaObject::invokeMethod(fileDialog, "close");
    DataManager::getInstance()->changeLanguage(0);
    m_window->requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), m_window);
}

void InstallGuiTest::quickInstallNeedsAccept()
{
    click(item(QStringLiteral("acceptBox")));
    QVERIFY(!prop(QStringLiteral("acceptBox"), "checked").toBool());
    click(item(QStringLiteral("quickInstallButton")));
    QTest::qWait(300);
    QVERIFY(prop(QStringLiteral("initialScreen"), "visible").toBool());
    QVERIFY(!prop(QStringLiteral("installingScreen"), "visible").toBool());
    QCOMPARE(m_window->rootObject()->property("installState").toString(), QStringLiteral("idle"));
    QCOMPARE(logRecords(QStringLiteral("language")), 0);
    QVERIFY(!QFile::exists(m_target));

    click(item(QStringLiteral("acceptBox")));
    QVERIFY(prop(QStringLiteral("acceptBox"), "checked").toBool());
}

void InstallGuiTest::refusedTargetStaysOnTheInitialScreen()
{
    // A plain file where a folder would have to be: not writable even for root.
    const QString blocker = m_tmp.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    item(QStringLiteral("pathEdit"))->setProperty("text", blocker + QStringLiteral("/OrvVPN"));
    const int languageLogsBefore = logRecords(QStringLiteral("language"));

    click(item(QStringLiteral("quickInstallButton")));
    QVERIFY(prop(QStringLiteral("initialScreen"), "visible").toBool());
    QVERIFY(!prop(QStringLiteral("installingScreen"), "visible").toBool());
    QCOMPARE(m_window->rootObject()->property("installState").toString(), QStringLiteral("idle"));
    QObject *timer = m_window->rootObject()->findChild<QObject *>(QStringLiteral("progressTimer"));
    QVERIFY(timer);
    QVERIFY(!timer->property("running").toBool());
    QVERIFY(prop(QStringLiteral("preflightMessage"), "visible").toBool());
    QCOMPARE(prop(QStringLiteral("preflightMessage"), "text").toString(), QStringLiteral("This folder cannot be written to."));
    // Root needs no second start as administrator.
    QVERIFY(!prop(QStringLiteral("elevateButton"), "visible").toBool());
    snapshot(QStringLiteral("6-refused"));

    // The message follows the language.
    DataManager::getInstance()->changeLanguage(4);
    QCOMPARE(prop(QStringLiteral("preflightMessage"), "text").toString(),
             QStringLiteral("In diesen Ordner kann nicht geschrieben werden."));
    DataManager::getInstance()->changeLanguage(0);

    // Nothing was done for the refused folder.
    QTest::qWait(300);
    QCOMPARE(logRecords(QStringLiteral("language")), languageLogsBefore);
    QVERIFY(!QFile::exists(blocker + QStringLiteral("/OrvVPN")));
    QVERIFY(!QFile::exists(m_sysroot + QStringLiteral("/usr/share/applications/Orv.desktop")));
    QVERIFY(!QFile::exists(m_sysroot + QStringLiteral("/etc/xdg/autostart/Orv.desktop")));

    // Another path clears the refusal, and is checked again.
    item(QStringLiteral("pathEdit"))->setProperty("text", m_target);
    QVERIFY(!prop(QStringLiteral("preflightMessage"), "visible").toBool());
    item(QStringLiteral("pathEdit"))->setProperty("text", blocker + QStringLiteral("/OrvVPN"));
    QCOMPARE(prop(QStringLiteral("preflightMessage"), "text").toString(), QStringLiteral("This folder cannot be written to."));
    item(QStringLiteral("pathEdit"))->setProperty("text", m_target);
    QCOMPARE(prop(QStringLiteral("preflightMessage"), "text").toString(), QString());
}

void InstallGuiTest::everyScreenFitsInEveryLanguage_data()
{
    QTest::addColumn<int>("language");
    const char *codes[] = {"en", "zh_hk", "id", "ru", "de", "ko", "fr", "es"};
    for (int language = 0; language < 8; ++language)
        QTest::newRow(codes[language]) << language;
}

// Every text of every screen stays inside the window; each slide's title lies inside the
// card, 20 px above the line under it, clear of the header's buttons.
void InstallGuiTest::everyScreenFitsInEveryLanguage()
{
    QFETCH(int, language);
    QQuickItem *root = m_window->rootObject();
    const QString tag = QStringLiteral("install-%1-").arg(QString::fromLatin1(QTest::currentDataTag()));
    const QRectF window(-0.5, -0.5, 641, 521);
    const QRectF card(-0.5, -0.5, 641, 421);
    // Keys go to the focused control only in the active window.
    m_window->requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), m_window);
    DataManager::getInstance()->changeLanguage(language);
    item(QStringLiteral("languageBox"))->setProperty("nowIndex", language);
    item(QStringLiteral("languageBox"))->setProperty("textForShow", root->property("languageList").toList().at(language));

    showScreen(QStringLiteral("initialScreen"));
    item(QStringLiteral("pathPanel"))->setProperty("visible", true);
    item(QStringLiteral("acceptBox"))->setProperty("checked", false);
    QVERIFY(item(QStringLiteral("acceptHint"))->isVisible());
    QCOMPARE(textsOutside(root, window), QString());
    QCOMPARE(textsOutside(item(QStringLiteral("initialScreen")), card), QString());
    // The check boxes' labels are as large as the link beside them, at every scale.
    const auto fontOf = [](QQuickItem *control) {
        for (QQuickItem *child : control->childItems()) {
            if (child->inherits("QQuickText"))
                return child->property("font").value<QFont>();
        }
        return QFont();
    };
    const qreal linkSize = fontOf(item(QStringLiteral("licenseButton"))).pointSizeF();
    QVERIFY(linkSize > 0);
    for (const char *box : {"acceptBox", "autoStartBox", "shortcutBox"})
        QCOMPARE(fontOf(item(QLatin1String(box))).pointSizeF(), linkSize);
    // The licence link and "Custom path" stay clearly apart.
    const auto labelOf = [](QQuickItem *control) {
        for (QQuickItem *child : control->childItems()) {
            if (child->inherits("QQuickText"))
                return textSceneRect(child);
        }
        return QRectF();
    };
    const qreal gap = labelOf(item(QStringLiteral("pathButton"))).left() - labelOf(item(QStringLiteral("licenseButton"))).right();
    QVERIFY2(gap >= 16, qPrintable(QString::number(gap)));
    snapshot(tag + QStringLiteral("1-initial"));
    item(QStringLiteral("acceptBox"))->setProperty("checked", true);

    showScreen(QStringLiteral("installingScreen"));
    QQuickItem *screen = item(QStringLiteral("installingScreen"));
    const QRectF header[] = {item(QStringLiteral("closeButton"))->mapRectToScene(QRectF(0, 0, 18, 16)),
                             item(QStringLiteral("miniButton"))->mapRectToScene(QRectF(0, 0, 22, 17))};
    for (int slide = 1; slide <= 3; ++slide) {
        screen->setProperty("slide", slide);
        QTRY_VERIFY(findQuickItem(screen, QStringLiteral("slideTitle%1").arg(slide)));
        QQuickItem *title = findQuickItem(screen, QStringLiteral("slideTitle%1").arg(slide));
        QQuickItem *row = findQuickItem(screen, QStringLiteral("slideRow%1").arg(slide));
        QVERIFY(title->isVisible() && row);
        // A row lays its words out before the next frame; the words may have changed since.
        if (row->metaObject()->indexOfMethod("forceLayout()") >= 0)
            QVERIFY(QMetaObject::invokeMethod(row, "forceLayout"));
        QTRY_VERIFY(title->height() > 0);
        QCOMPARE(title->height(), title->property("contentHeight").toReal());
        QCOMPARE(title->width(), 280.0);
        QVERIFY(title->property("contentWidth").toReal() <= title->width());
        const QRectF titleBox = textSceneRect(title);
        const QRectF rowBox = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        QVERIFY2(card.contains(titleBox), qPrintable(title->property("text").toString()));
        QCOMPARE(titleBox.bottom() + 20, rowBox.top());
        for (const QRectF &button : header)
            QVERIFY2(!titleBox.intersects(button), qPrintable(title->property("text").toString()));
        QCOMPARE(textsOutside(screen, card), QString());
        // The slide's texts keep 20 px from the window's edges.
        QCOMPARE(textsOutside(findQuickItem(screen, QStringLiteral("slide%1").arg(slide)), QRectF(19.5, 19.5, 601, 381)),
                 QString());
        snapshot(tag + QStringLiteral("2-slide%1").arg(slide));
    }
    screen->setProperty("slide", 0);

    showScreen(QStringLiteral("finishScreen"));
    QTRY_VERIFY(item(QStringLiteral("tryNowButton")));
    QCOMPARE(textsOutside(root, card), QString());
    snapshot(tag + QStringLiteral("3-finish"));

    // Why, in the user's language; the path inside the installation, shortened in the
    // middle; the system's words in a box of their own.
    const QString folder = QStringLiteral("/opt/a-rather-long-folder-name/with-more-below-it/OrvVPN");
    const QString step = QStringLiteral("The new installation could not be moved into place.");
    root->setProperty("copyOutcome", int(InstallSequence::SwapFailed));
    root->setProperty("copyFailure", QVariantMap{{"path", folder}, {"detail", "Permission denied"}});
    showScreen(QStringLiteral("errorScreen"));
    QTRY_VERIFY(item(QStringLiteral("errorDetail")));
    QCOMPARE(prop(QStringLiteral("errorDetail"), "text").toString(), QStringLiteral("Permission denied"));
    QCOMPARE(prop(QStringLiteral("errorText"), "text").toString(), QCoreApplication::translate("main", step.toUtf8()));
    if (language != 0)
        QVERIFY(prop(QStringLiteral("errorText"), "text").toString() != step);
    QCOMPARE(textsOutside(root, card), QString());
    QCOMPARE(prop(QStringLiteral("errorPath"), "text").toString(), folder);
    snapshot(tag + QStringLiteral("4-error"));
    // A folder name too long to show keeps its start and its end; the detail box
    // scrolls, and its text can be selected.
    const QString deep = QStringLiteral("/opt/") + QString(300, QLatin1Char('x')) + QStringLiteral("/OrvVPN");
    root->setProperty("copyFailure", QVariantMap{{"path", deep}, {"detail", QString(40, QLatin1Char('w')).repeated(3)
                                                  + QStringLiteral(" File name too long; and more words to wrap here")}});
    QVERIFY(prop(QStringLiteral("errorPath"), "truncated").toBool());
    QCOMPARE(prop(QStringLiteral("errorPath"), "lineCount").toInt(), 1);
    QVERIFY(prop(QStringLiteral("errorDetail"), "selectByMouse").toBool());
    QCOMPARE(textsOutside(root, card), QString());
    snapshot(tag + QStringLiteral("4-error-long"));
    // The focus is on "Choose Another Folder"; the detail is a Tab away; Return on the
    // button takes the focus to the path field.
    QCOMPARE(focusedControl(), QStringLiteral("chooseAnotherButton"));
    tabTo(QStringLiteral("errorDetail"));
    tabTo(QStringLiteral("chooseAnotherButton"));
    key(Qt::Key_Return);
    QVERIFY(prop(QStringLiteral("initialScreen"), "visible").toBool());
    QCOMPARE(focusedControl(), QStringLiteral("pathEdit"));
    root->setProperty("copyFailure", QVariantMap());

    QQuickItem *dialog = item(QStringLiteral("stopDialog"));
    QVERIFY(QMetaObject::invokeMethod(dialog, "open"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(textsOutside(dialog, window), QString());
    QQuickItem *panel = item(QStringLiteral("stopPanel"));
    QVERIFY(card.contains(panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()))));
    snapshot(tag + QStringLiteral("5-stop"));
    QVERIFY(QMetaObject::invokeMethod(dialog, "keepInstalling"));

    showScreen(QStringLiteral("initialScreen"));
    DataManager::getInstance()->changeLanguage(0);
    item(QStringLiteral("languageBox"))->setProperty("nowIndex", 0);
    item(QStringLiteral("languageBox"))->setProperty("textForShow", QStringLiteral("English"));
}

// High-DPI scaling has to be chosen before the application starts: the same checks run
// in a copy of this test at twice the scale, on an X server (the offscreen platform
// halves a scaled window).
void InstallGuiTest::slideTitlesFitAtDoubleScale()
{
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2"))
        QSKIP("this is the run at double scale");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (env.contains(QStringLiteral("ORV_SCREENSHOT_DIR")))
        env.insert(QStringLiteral("ORV_SCREENSHOT_DIR"), env.value(QStringLiteral("ORV_SCREENSHOT_DIR")) + QStringLiteral("/2x"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QCoreApplication::applicationFilePath(),
                                             QStringLiteral("everyScreenFitsInEveryLanguage")});
    QVERIFY(child.waitForFinished(150000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

// Tab and Shift+Tab go through the controls in reading order, marking the focused one;
// the language box works from the keyboard; Escape closes only what is open.
void InstallGuiTest::tabFollowsReadingOrder()
{
    // The folder dialog shown before may still hold the application's focus.
    m_window->requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), m_window);
    // The first screen's main button has the focus from the start.
    QCOMPARE(focusedControl(), QStringLiteral("quickInstallButton"));
    if (!prop(QStringLiteral("pathPanel"), "visible").toBool())
        click(item(QStringLiteral("pathButton")));
    QVERIFY(prop(QStringLiteral("pathPanel"), "visible").toBool());

    const QStringList order{"languageBox", "miniButton", "closeButton", "quickInstallButton", "acceptBox",
                            "licenseButton", "pathButton", "pathEdit", "browseButton", "autoStartBox", "shortcutBox"};
    const int first = order.indexOf(QStringLiteral("quickInstallButton"));
    QStringList forward;
    QStringList expected;
    for (int i = 1; i <= order.size() + 1; ++i) {
        key(Qt::Key_Tab);
        forward << focusedControl();
        expected << order.at((first + i) % order.size());
        QQuickItem *mark = findQuickItem(item(focusedControl()), QStringLiteral("focusMark"));
        QVERIFY2(mark && mark->isVisible(), qPrintable(focusedControl()));
    }
    QCOMPARE(forward, expected);
    QStringList backward;
    expected.clear();
    for (int i = 0; i <= order.size(); ++i) {
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        backward << focusedControl();
        expected << order.at((first + 2 * order.size() - i) % order.size());
    }
    QCOMPARE(backward, expected);
    tabTo(QStringLiteral("quickInstallButton"));
    snapshot(QStringLiteral("7-keyboard-focus"));

    // Escape in the path field only leaves the field.
    QSignalSpy closedByEscape(m_window->rootObject(), SIGNAL(closeWindows()));
    tabTo(QStringLiteral("pathEdit"));
    key(Qt::Key_Escape);
    QCOMPARE(focusedControl(), QString());
    QCOMPARE(closedByEscape.count(), 0);
    QVERIFY(prop(QStringLiteral("pathPanel"), "visible").toBool());

    // Return on the path button folds the panel away; the focus stays on the button.
    tabTo(QStringLiteral("pathButton"));
    key(Qt::Key_Return);
    QVERIFY(!prop(QStringLiteral("pathPanel"), "visible").toBool());
    QCOMPARE(focusedControl(), QStringLiteral("pathButton"));

    // The language box: Down opens it on the current entry, Down moves, Return chooses.
    QSignalSpy closed(m_window->rootObject(), SIGNAL(closeWindows()));
    tabTo(QStringLiteral("languageBox"));
    QQuickItem *box = item(QStringLiteral("languageBox"));
    key(Qt::Key_Down);
    QVERIFY(box->property("checked").toBool());
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QVERIFY(!box->property("checked").toBool());
    QCOMPARE(box->property("textForShow").toString(), QStringLiteral("中文繁體"));
    QCOMPARE(prop(QStringLiteral("quickInstallButton"), "btText").toString(), QStringLiteral("一鍵安裝"));
    key(Qt::Key_Space);
    key(Qt::Key_Up);
    key(Qt::Key_Space);
    QCOMPARE(box->property("textForShow").toString(), QStringLiteral("English"));
    QCOMPARE(prop(QStringLiteral("quickInstallButton"), "btText").toString(), QStringLiteral("Quick Install"));
    // Escape closes an open list, one opened with the mouse too (the focus elsewhere),
    // and never the window.
    key(Qt::Key_Return);
    QVERIFY(box->property("checked").toBool());
    key(Qt::Key_Escape);
    QVERIFY(!box->property("checked").toBool());
    tabTo(QStringLiteral("quickInstallButton"));
    click(findQuickItem(box, QStringLiteral("comboButton")));
    QVERIFY(box->property("checked").toBool());
    key(Qt::Key_Escape);
    QVERIFY(!box->property("checked").toBool());
    key(Qt::Key_Escape);
    QCOMPARE(closed.count(), 0);
    QVERIFY(m_window->isVisible());
    QVERIFY(prop(QStringLiteral("initialScreen"), "visible").toBool());
    m_window->show();
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

// A failure the sequence reports at once (here: another Install holds the folder) ends on
// the error screen with its reason, in the user's language; nothing stays behind.
void InstallGuiTest::startFailureReachesTheErrorScreen()
{
    item(QStringLiteral("pathEdit"))->setProperty("text", m_target);
    FolderLock other;
    QVERIFY(other.acquire(m_target));
    DataManager::getInstance()->changeLanguage(1);
    tabTo(QStringLiteral("quickInstallButton"));
    key(Qt::Key_Return);
    QVERIFY(prop(QStringLiteral("errorScreen"), "visible").toBool());
    QVERIFY(!prop(QStringLiteral("installingScreen"), "visible").toBool());
    QCOMPARE(m_window->rootObject()->property("installState").toString(), QStringLiteral("failed"));
    QObject *timer = m_window->rootObject()->findChild<QObject *>(QStringLiteral("progressTimer"));
    QVERIFY(!timer->property("running").toBool());
    QTRY_VERIFY(item(QStringLiteral("errorText")));
    const QString reason = chinese("Another Install or Uninstall is working on this folder.");
    QVERIFY(!reason.isEmpty());
    QCOMPARE(prop(QStringLiteral("errorText"), "text").toString(), reason);
    QCOMPARE(prop(QStringLiteral("errorPath"), "text").toString(), m_target);
    // Announced; no detail box, the system said nothing.
    QCOMPARE(QAccessible::queryAccessibleInterface(item(QStringLiteral("errorText")))->role(), QAccessible::AlertMessage);
    QVERIFY(!item(QStringLiteral("errorDetailBox"))->isVisible());
    snapshot(QStringLiteral("6-start-failure-chinese"));
    other.release();
    DataManager::getInstance()->changeLanguage(0);
    QCOMPARE(prop(QStringLiteral("errorText"), "text").toString(),
             QStringLiteral("Another Install or Uninstall is working on this folder."));
    click(QStringLiteral("chooseAnotherButton"));
    QVERIFY(prop(QStringLiteral("initialScreen"), "visible").toBool());
    QVERIFY(!QFile::exists(m_target));
    backToStart();
}

// A second wizard's notice: in the language asked for, else the one in use.
void InstallGuiTest::busyNoticeSpeaksTheUsersLanguage()
{
    DataManager *settings = DataManager::getInstance();
    QCOMPARE(BusyNotice::languageIndex(QStringLiteral("_ru"), settings), 3);
    std::unique_ptr<QMessageBox> notice = BusyNotice::build(QStringLiteral("_zh_hk"), settings);
    QCOMPARE(notice->text(), chinese("Install is already running."));
    QCOMPARE(notice->buttons().value(0)->text(), chinese("OK"));
    // Without --language the saved (here: the current) language holds.
    QCOMPARE(BusyNotice::languageIndex(QString(), settings), 1);
    notice = BusyNotice::build(QString(), settings);
    QCOMPARE(notice->text(), chinese("Install is already running."));
    settings->changeLanguage(0);
}

// The bar follows the bytes: one large file moves it many times, not once at its end.
// Screen readers see a progress bar with its value.
void InstallGuiTest::oneLargeFileMovesTheBarInSteps()
{
    const QString distribution = m_tmp.filePath(QStringLiteral("one-file-dist"));
    QVERIFY(QDir().mkpath(distribution));
    QFile large(distribution + QStringLiteral("/large.bin"));
    QVERIFY(large.open(QIODevice::WriteOnly));
    const QByteArray block(1 << 20, 'y');
    for (int i = 0; i < 200; ++i)
        QCOMPARE(large.write(block), qint64(block.size()));
    large.close();
    auto *sequence = m_window->rootObject()->findChild<InstallSequence *>(QStringLiteral("sequence"));
    QVERIFY(sequence);
    const QString shipped = sequence->distribution();
    sequence->setDistribution(distribution);
    const auto restore = qScopeGuard([this, sequence, shipped] {
        disconnect(sequence, nullptr, this, nullptr);
        disconnect(item(QStringLiteral("installingScreen")), nullptr, this, nullptr);
        sequence->setDistribution(shipped);
        backToStart();
        // The installation's entries would count as the next test's.
        QFile::remove(m_sysroot + QStringLiteral("/usr/share/applications/Orv.desktop"));
        QFile::remove(m_sysroot + QStringLiteral("/etc/xdg/autostart/Orv.desktop"));
    });
    const QString target = m_tmp.filePath(QStringLiteral("large/OrvVPN"));
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    item(QStringLiteral("pathEdit"))->setProperty("text", target);

    QQuickItem *screen = item(QStringLiteral("installingScreen"));
    m_barValues.clear();
    m_barAhead.clear();
    m_copyPercent = 0;
    QVERIFY(connect(sequence, SIGNAL(progress(int)), this, SLOT(copyProgressed(int))));
    QVERIFY(QQmlProperty(screen, QStringLiteral("progressValue")).connectNotifySignal(this, SLOT(barMoved())));
    tabTo(QStringLiteral("quickInstallButton"));
    key(Qt::Key_Return);
    QVERIFY(screen->isVisible());
    QQuickItem *progressBar = nullptr;
    QTRY_VERIFY((progressBar = item(QStringLiteral("progressBar"))));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(progressBar);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::ProgressBar);
    QVERIFY(accessible->valueInterface());
    QCOMPARE(accessible->valueInterface()->maximumValue().toReal(), 100.0);
    QTRY_VERIFY_WITH_TIMEOUT(prop(QStringLiteral("finishScreen"), "visible").toBool(), 120000);
    QCOMPARE(accessible->valueInterface()->currentValue().toReal(), 100.0);
    QCOMPARE(m_window->rootObject()->property("installState").toString(), QStringLiteral("done"));
    QVERIFY(QFileInfo(target + QStringLiteral("/large.bin")).size() == 200 << 20);
    // More than ten steps between the start and the full bar, each one forward.
    const QList<qreal> values = m_barValues;
    for (int i = 1; i < values.size(); ++i)
        QVERIFY(values[i] > values[i - 1]);
    QCOMPARE(m_barAhead.join(QLatin1String("; ")), QString());
    // The finish screen names the folder.
    QTRY_VERIFY(item(QStringLiteral("finishFolder")));
    QVERIFY(prop(QStringLiteral("finishFolder"), "text").toString().contains(target));
    QVERIFY(item(QStringLiteral("finishCloseButton")));
    snapshot(QStringLiteral("5-finish-folder"));
    QVERIFY2(values.size() > 12, qPrintable(QString::number(values.size())));
}

// Closing while the files are copied asks first; "Stop" undoes the copy and only then
// closes the window, and the earlier installation is left exactly as it was.
void InstallGuiTest::stopMidCopyLeavesTheEarlierInstallation()
{
    QVERIFY(writeFile(m_target + QStringLiteral("/ORV"), "earlier client"));
    QVERIFY(writeFile(m_target + QStringLiteral("/Uninstall"), "earlier uninstaller"));
    QVERIFY(writeFile(m_target + QStringLiteral("/OrvData.json"), "{\"installPath\": \"earlier\"}"));
    QVERIFY(writeFile(m_target + QStringLiteral("/logs/notes.txt"), "the user's"));
    const QMap<QString, QByteArray> before = folderContents(m_target);
    // A large file, held at its first step while the keys below arrive.
    m_bulk = QCoreApplication::applicationDirPath() + QStringLiteral("/bulk.bin");
    QFile bulk(m_bulk);
    QVERIFY(bulk.open(QIODevice::WriteOnly));
    const QByteArray block(1 << 20, 'x');
    for (int i = 0; i < 160; ++i)
        QCOMPARE(bulk.write(block), qint64(block.size()));
    bulk.close();

    item(QStringLiteral("pathEdit"))->setProperty("text", m_target);
    const QString parent = QFileInfo(m_target).path();
    QSignalSpy closed(m_window->rootObject(), SIGNAL(closeWindows()));
    const int languageLogsBefore = logRecords(QStringLiteral("language"));

    g_holdCopy = true;
    auto release = qScopeGuard([] { g_holdCopy = false; });
    tabTo(QStringLiteral("quickInstallButton"));
    QTest::keyClick(m_window, Qt::Key_Return);
    QCOMPARE(m_window->rootObject()->property("installState").toString(), QStringLiteral("copying"));
    // A stray Escape does nothing; the close button asks.
    QTest::keyClick(m_window, Qt::Key_Escape);
    QVERIFY(!item(QStringLiteral("stopDialog"))->isVisible());
    click(QStringLiteral("closeButton"));
    QVERIFY(item(QStringLiteral("stopDialog"))->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(item(QStringLiteral("stopDialog")))->role(), QAccessible::Dialog);
    QCOMPARE(focusedControl(), QStringLiteral("keepInstallingButton"));
    QTest::keyClick(m_window, Qt::Key_Tab);
    QCOMPARE(focusedControl(), QStringLiteral("stopButton"));
    QCOMPARE(closed.count(), 0);
    QTest::keyClick(m_window, Qt::Key_Return);
    g_holdCopy = false;
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 30000);
    // The stopped run's report has arrived, so the next test counts only its own.
    QTRY_COMPARE(logRecords(QStringLiteral("language")), languageLogsBefore + 1);
    QCOMPARE(m_window->rootObject()->property("installState").toString(), QStringLiteral("cancelled"));

    // Started from another folder: the settings file goes nowhere after a stopped run.
    const QString working = m_tmp.filePath(QStringLiteral("working"));
    QVERIFY(QDir().mkpath(working));
    QVERIFY(QDir::setCurrent(working));
    storeSettingsAtExit(DataManager::getInstance(), m_window->rootObject());
    QVERIFY(QDir::setCurrent(QCoreApplication::applicationDirPath()));
    QVERIFY(!QFile::exists(working + QStringLiteral("/OrvData.json")));
    QCOMPARE(folderContents(m_target), before);
    QCOMPARE(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"OrvVPN"});
    QVERIFY(!QFile::exists(m_sysroot + QStringLiteral("/usr/share/applications/Orv.desktop")));
    QVERIFY(!QFile::exists(m_sysroot + QStringLiteral("/etc/xdg/autostart/Orv.desktop")));
    QVERIFY(!QFile::exists(QStringLiteral("OrvData.json")));

    m_window->show();
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QVERIFY(prop(QStringLiteral("initialScreen"), "visible").toBool());
    QVERIFY(!item(QStringLiteral("stopDialog"))->isVisible());
}

void InstallGuiTest::fullInstallLandsAndStartsTheClient()
{
    item(QStringLiteral("pathEdit"))->setProperty("text", m_target);
    const int languageLogsBefore = logRecords(QStringLiteral("language"));

    // From the keyboard alone. "Accept" off greys "Quick Install" out and says why.
    const QString stateBefore = m_window->rootObject()->property("installState").toString();
    tabTo(QStringLiteral("acceptBox"));
    key(Qt::Key_Space);
    QVERIFY(!prop(QStringLiteral("acceptBox"), "checked").toBool());
    QVERIFY(!prop(QStringLiteral("quickInstallButton"), "enabled").toBool());
    QVERIFY(item(QStringLiteral("quickInstallButton"))->opacity() < 0.5);
    QVERIFY(item(QStringLiteral("acceptHint"))->isVisible());
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedControl(), QStringLiteral("quickInstallButton"));
    key(Qt::Key_Return);
    QTest::qWait(200);
    QVERIFY(prop(QStringLiteral("initialScreen"), "visible").toBool());
    QCOMPARE(m_window->rootObject()->property("installState").toString(), stateBefore);
    key(Qt::Key_Tab);
    key(Qt::Key_Space);
    QVERIFY(prop(QStringLiteral("acceptBox"), "checked").toBool());
    QVERIFY(!item(QStringLiteral("acceptHint"))->isVisible());
    QVERIFY(item(QStringLiteral("quickInstallButton"))->opacity() > 0.8);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    // The bar never shows more than the copy has done (the bulk file makes it take a while).
    QObject *sequence = m_window->rootObject()->findChild<QObject *>(QStringLiteral("sequence"));
    QVERIFY(sequence);
    QVERIFY(connect(sequence, SIGNAL(progress(int)), this, SLOT(copyProgressed(int))));
    QVERIFY(QQmlProperty(item(QStringLiteral("installingScreen")), QStringLiteral("progressValue"))
                .connectNotifySignal(this, SLOT(barMoved())));
    m_copyPercent = 0;
    QTest::keyClick(m_window, Qt::Key_Return);
    QVERIFY(prop(QStringLiteral("installingScreen"), "visible").toBool());
    // Closed by the window system mid-copy, the window stays and asks; "Keep installing"
    // lets the installation go on to its end.
    QCOMPARE(m_window->rootObject()->property("installState").toString(), QStringLiteral("copying"));
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());
    QVERIFY(item(QStringLiteral("stopDialog"))->isVisible());
    QCOMPARE(focusedControl(), QStringLiteral("keepInstallingButton"));
    snapshot(QStringLiteral("8-stop-question"));
    key(Qt::Key_Return);
    QVERIFY(!item(QStringLiteral("stopDialog"))->isVisible());
    QVERIFY(m_window->isVisible());
    QTRY_VERIFY(prop(QStringLiteral("progressBar"), "value").toInt() > 10);
    // Under the bar: the megabytes done out of the total.
    QTRY_VERIFY(prop(QStringLiteral("copyDetail"), "text").toString().contains(QLatin1String(" MB of ")));
    snapshot(QStringLiteral("4-installing"));
    QTRY_VERIFY_WITH_TIMEOUT(prop(QStringLiteral("finishScreen"), "visible").toBool(), 60000);
    QVERIFY(!prop(QStringLiteral("preflightMessage"), "visible").toBool());
    QCOMPARE(m_window->rootObject()->property("installState").toString(), QStringLiteral("done"));
    QCOMPARE(prop(QStringLiteral("percentText"), "text").toString(), QStringLiteral("100%"));
    QVERIFY(m_barMoves > 0);
    QCOMPARE(m_barAhead.join(QLatin1String("; ")), QString());
    disconnect(sequence, nullptr, this, nullptr);
    disconnect(item(QStringLiteral("installingScreen")), nullptr, this, nullptr);
    snapshot(QStringLiteral("5-finish"));

    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    for (const QString &name : {exe, QStringLiteral("ORV"), QStringLiteral("OrvProtocal/ORVproxy"),
                                QStringLiteral("OrvRun.sh"), QStringLiteral("UninstallRun.sh")})
        QVERIFY2(QFile::exists(m_target + QLatin1Char('/') + name), qPrintable(name));
    for (const QString &entry : {QStringLiteral("/usr/share/applications/Orv.desktop"),
                                 QStringLiteral("/etc/xdg/autostart/Orv.desktop")}) {
        QFile desktop(m_sysroot + entry);
        QVERIFY2(desktop.open(QIODevice::ReadOnly), qPrintable(entry));
        QVERIFY(desktop.readAll().contains(m_target.toUtf8()));
    }
    QTRY_COMPARE(logRecords(QStringLiteral("language")), languageLogsBefore + 1);

    QSignalSpy quit(m_window->engine(), &QQmlEngine::quit);
    // The finish screen's button has the focus; Return presses it.
    QCOMPARE(focusedControl(), QStringLiteral("tryNowButton"));
    key(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(quit.count(), 1, 5000);
    QTRY_COMPARE(logRecords(QStringLiteral("start")), 1);
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            QFile record(m_substituteRecord);
            if (!record.open(QIODevice::ReadOnly))
                return false;
            for (const QByteArray &line : record.readAll().split('\n')) {
                const QJsonObject r = QJsonDocument::fromJson(line).object();
                if (r.value(QLatin1String("name")).toString() == QLatin1String("ORV")
                    && r.value(QLatin1String("event")).toString() == QLatin1String("start"))
                    return true;
            }
            return false;
        }(),
        10000);

    // The entry's exit step stores the settings in the finished install folder, and
    // only there: not in the folder the wizard was started in.
    const QString working = m_tmp.filePath(QStringLiteral("working"));
    QVERIFY(QDir().mkpath(working));
    QVERIFY(QDir::setCurrent(working));
    storeSettingsAtExit(DataManager::getInstance(), m_window->rootObject());
    QVERIFY(QDir::setCurrent(QCoreApplication::applicationDirPath()));
    QVERIFY(!QFile::exists(working + QStringLiteral("/OrvData.json")));
    QFile settings(m_target + QStringLiteral("/OrvData.json"));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QJsonObject stored = QJsonDocument::fromJson(settings.readAll()).object();
    QCOMPARE(stored.value(QLatin1String("installPath")).toString(), m_target);
    QCOMPARE(stored.value(QLatin1String("isBootUp")).toBool(), true);
    // Started from the distribution folder: that folder stays as shipped.
    QVERIFY(!QFile::exists(QStringLiteral("OrvData.json")));
}

QTEST_MAIN(InstallGuiTest)
#include "tst_install_gui.moc"
