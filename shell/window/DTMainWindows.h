#pragma once

#include <QQuickView>
#include <QVariantMap>

// The frameless window of the programs with screens. It loads "qrc:/main.qml" and turns
// the document's requests (drag, close, minimise, hide, show) into window operations.
// Its shape is what the document shows (the root's `shownHeight` from the top), so that
// no transparent part of it turns into a black area where no compositor runs.
class DTMainWindows : public QQuickView
{
    Q_OBJECT
public:
    // `contextValues` become context properties of the document before it loads, for
    // start values that come from the program's configuration. Without `sharedEngine`
    // the window has an engine of its own; with one (see `WindowPreload`), the caller
    // keeps it alive until the window is gone.
    explicit DTMainWindows(QWindow *parent = nullptr, const QVariantMap &contextValues = {},
                           QQmlEngine *sharedEngine = nullptr);
    ~DTMainWindows() override;

private slots:
    void slot_drag(int x, int y);
    void onCloseWindows();
    void onMiniWindows();
    void onHideWindows();
    void onShowWindows();
    void onWidthChanged(int width);
    void updateShape();

private:
    QObject *m_rootObject = nullptr;
};
