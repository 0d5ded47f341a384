#include "SecureUrl.h"

#include <QHostAddress>
#include <QUrl>

namespace SecureUrl {

bool isAllowed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host().toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

QString baseProblem(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("no address");
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return QStringLiteral("not an absolute URL");
    if (url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return QStringLiteral("not a base address (user, query or fragment)");
    if (!isAllowed(url))
        return QStringLiteral("not HTTPS (plain HTTP only to this machine)");
    return QString();
}

} // namespace SecureUrl
