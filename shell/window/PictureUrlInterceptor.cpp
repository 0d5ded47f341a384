/*
 * Swaps qrc picture addresses the provider decoded ahead for its image addresses, keeping a
 * pointer to that provider.
 */
#include "PictureUrlInterceptor.h"

#include "PictureProvider.h"

PictureUrlInterceptor::PictureUrlInterceptor(const PictureProvider *provider)
    : m_provider(provider)
{
}

QUrl PictureUrlInterceptor::intercept(const QUrl &url, DataType type)
{
    if (type != UrlString || url.scheme() != QLatin1String("qrc"))
        return url;
    // "qrc:/image/bg.png" has the path "/image/bg.png"; dropping the first character gives
    // "image/bg.png", the provider's key.
    const QString path = url.path().mid(1);
    if (!m_provider->holds(path))
        return url;
    QUrl picture;
    picture.setScheme(QStringLiteral("image"));
    picture.setHost(PictureProvider::providerId);
    picture.setPath(QLatin1Char('/') + path);
    return picture;
}
