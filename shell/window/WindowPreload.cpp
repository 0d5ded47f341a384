#include "WindowPreload.h"

#include "PictureProvider.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>

WindowPreload::WindowPreload(const QUrl &document, const QStringList &firstScreenPictures)
    : m_pictures(new PictureProvider(firstScreenPictures))
    , m_interceptor(m_pictures)
    , m_engine(new QQmlEngine)
{
    m_engine->addImageProvider(PictureProvider::providerId, m_pictures);
    m_engine->setUrlInterceptor(&m_interceptor);
    m_document = new QQmlComponent(m_engine, document, QQmlComponent::Asynchronous, m_engine);
}

void WindowPreload::letLoaderProceed()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

WindowPreload::~WindowPreload()
{
    // The engine deletes the document component and the picture provider with itself.
    delete m_engine;
}
