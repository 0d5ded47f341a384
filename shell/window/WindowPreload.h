#pragma once

#include <QUrl>

class QQmlComponent;
class QQmlEngine;

// Starts a window's document ahead of the window, on a spare core, while the entry goes
// on with its own start-up steps: the engine's loader thread reads the document and
// every module it imports. The window is then built on this engine (`DTMainWindows`),
// where creating the document finds the types loaded.
//
// The QML types must be registered before, since the imports are resolved at once.
// Declare it before the window: it owns the engine, which must outlive the window.
class WindowPreload
{
public:
    explicit WindowPreload(const QUrl &document);
    ~WindowPreload();

    WindowPreload(const WindowPreload &) = delete;
    WindowPreload &operator=(const WindowPreload &) = delete;

    QQmlEngine *engine() const { return m_engine; }

    // The loader stops where the GUI thread must act for it (setting up an imported
    // module for the engine) and waits for the GUI thread's events. The entry calls
    // this between its start-up steps, before any window exists.
    void letLoaderProceed();

private:
    QQmlEngine *m_engine;
    // Holds the loaded document in the engine's cache until the window has taken it.
    QQmlComponent *m_document;
};
