#pragma once

#include "PictureUrlInterceptor.h"

#include <QStringList>
#include <QUrl>

class PictureProvider;
class QQmlComponent;
class QQmlEngine;

// Starts a window's document ahead of the window, on the spare cores, while the entry
// goes on with its own start-up steps: the engine's loader thread reads the document
// and every module it imports, and a worker decodes the pictures of the first screen.
// The window is then built on this engine (`DTMainWindows`), where creating the
// document finds the types loaded and the pictures decoded.
//
// The QML types must be registered before, since the imports are resolved at once.
// Declare it before the window: it owns the engine, which must outlive the window.
class WindowPreload
{
public:
    WindowPreload(const QUrl &document, const QStringList &firstScreenPictures);
    ~WindowPreload();

    WindowPreload(const WindowPreload &) = delete;
    WindowPreload &operator=(const WindowPreload &) = delete;

    QQmlEngine *engine() const { return m_engine; }

    // The loader stops where the GUI thread must act for it (setting up an imported
    // module for the engine) and waits for the GUI thread's events. The entry calls
    // this between its start-up steps, before any window exists.
    void letLoaderProceed();

private:
    PictureProvider *m_pictures; // owned by the engine
    PictureUrlInterceptor m_interceptor;
    QQmlEngine *m_engine;
    // Holds the loaded document in the engine's cache until the window has taken it.
    QQmlComponent *m_document;
};
