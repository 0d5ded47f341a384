/*
 * Makes a frameless, transparent Qt Quick window that hands helper objects and caller-given values
 * to main.qml, loads it, and wires the root object's signals to window operations. When the root
 * has a shownHeight property, the window mask follows it and the width. The first frame shown lets
 * DataManager release the deferred secret lookups, and the document's quit ends the application.
 */
#include "DTMainWindows.h"

#include "DataManager.h"
#include "HostWindowInfo.h"
#include "LocalPath.h"
#include "WindowLogCategories.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QRegion>
#include <QQuickItem>
#include <QtDebug>

namespace {

// The root's signals and the host's slots they drive; a root that lacks one of them
// only costs a warning from Qt.
struct RootLink {
    const char *signal;
    const char *slot;
};
// String-based SIGNAL/SLOT pairs are resolved at run time, so one table serves both the connects
// in the constructor and the disconnects in the destructor.
const RootLink kRootLinks[] = {
    {SIGNAL(send_drag(int,int)), SLOT(slot_drag(int,int))},
    {SIGNAL(closeWindows()), SLOT(onCloseWindows())},
    {SIGNAL(miniWindows()), SLOT(onMiniWindows())},
    {SIGNAL(hideWindows()), SLOT(onHideWindows())},
    {SIGNAL(showWindows()), SLOT(onShowWindows())},
};

} // namespace

DTMainWindows::DTMainWindows(QWindow *parent, const QVariantMap &contextValues, QQmlEngine *sharedEngine)
    : QQuickView(sharedEngine, parent)
{
    const QString systemType = DataManager::getInstance()->getSystemType();
    qCDebug(lcWindow) << "sys:" << systemType;
    // On Linux only the frameless hint is set; elsewhere the system menu and the minimise and
    // maximise hints are kept.
    if (systemType == QLatin1String("linux"))
        setFlags(Qt::FramelessWindowHint);
    else
        setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
                 | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setColor(Qt::transparent);

    // Context properties are set before setSource, so bindings see them when the document is first
    // evaluated.
    rootContext()->setContextProperty(QStringLiteral("localPath"), new LocalPath(this));
    auto *hostInfo = new HostWindowInfo(this);
    // Secrets the start-up held back (ProgramShell::startUp) are asked for once the first
    // frame is on the screen; the first screen needs none.
    connect(hostInfo, &HostWindowInfo::firstFrameShown, DataManager::getInstance(), &DataManager::releaseSecretLookups);
    rootContext()->setContextProperty(QStringLiteral("hostWindow"), hostInfo);
    for (auto it = contextValues.cbegin(); it != contextValues.cend(); ++it)
        rootContext()->setContextProperty(it.key(), it.value());
    setSource(QUrl(QStringLiteral("qrc:/main.qml")));
    m_rootObject = rootObject();

    for (const RootLink &link : kRootLinks)
        connect(m_rootObject, link.signal, this, link.slot);
    connect(this, &QWindow::widthChanged, this, &DTMainWindows::onWidthChanged);
    const QQmlProperty shown(m_rootObject, QStringLiteral("shownHeight"));
    if (shown.isValid()) {
        shown.connectNotifySignal(this, SLOT(updateShape()));
        connect(this, &QWindow::widthChanged, this, &DTMainWindows::updateShape);
        // Applies the mask once at start, before any width or height change arrives.
        updateShape();
    }
    // Qt.quit() in the document ends the application's event loop.
    connect(engine(), &QQmlEngine::quit, QCoreApplication::instance(), &QCoreApplication::quit);
    show();
}

DTMainWindows::~DTMainWindows()
{
    for (const RootLink &link : kRootLinks)
        disconnect(m_rootObject, link.signal, this, link.slot);
    delete m_rootObject;
    m_rootObject = nullptr;
}

void DTMainWindows::slot_drag(int x, int y)
{
    // The document sends movement deltas, so the window moves by them from its current position.
    setPosition(this->x() + x, this->y() + y);
}

void DTMainWindows::onCloseWindows()
{
    close();
    QCoreApplication::quit();
    QCoreApplication::exit(0);
}

void DTMainWindows::onMiniWindows()
{
    showMinimized();
}

void DTMainWindows::onHideWindows()
{
    hide();
}

void DTMainWindows::onShowWindows()
{
    requestActivate();
    show();
}

void DTMainWindows::updateShape()
{
    // The offscreen platform (tests, unattended runs) has no window shapes.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    const int shown = m_rootObject ? m_rootObject->property("shownHeight").toInt() : 0;
    // With width 800 and shownHeight 300 the mask is the rectangle 0,0 800×300; a shownHeight of 0
    // gives an empty region, which removes the mask.
    const QRegion shape = shown > 0 ? QRegion(0, 0, width(), shown) : QRegion();
    // The mask is set only when it differs, so repeated width or height notifications cause no
    // redundant window-system calls.
    if (shape != mask())
        setMask(shape);
}

void DTMainWindows::onWidthChanged(int width)
{
    qCDebug(lcWindow) << "width--------------------------------->" << width;
    if (m_rootObject)
        QMetaObject::invokeMethod(m_rootObject, "onDTWidthChanged", Q_ARG(QVariant, QVariant(width)));
}
