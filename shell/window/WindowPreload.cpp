/*
 * Keeps an engine and its asynchronously loading document component alive until the window is
 * built on that engine.
 */
#include "WindowPreload.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>

WindowPreload::WindowPreload(const QUrl &document)
    : m_engine(new QQmlEngine)
{
    m_document = new QQmlComponent(m_engine, document, QQmlComponent::Asynchronous, m_engine);
}

void WindowPreload::letLoaderProceed()
{
    // User input stays queued; the loader's posted work and other events are handled.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

WindowPreload::~WindowPreload()
{
    // The engine deletes the document component with itself.
    delete m_engine;
}
