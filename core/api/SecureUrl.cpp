/*
 * Decides which URLs may be fetched. isAllowed takes HTTPS anywhere and plain HTTP only to a
 * loopback host. baseProblem also rules out user info, a query or a fragment.
 * discoveredBaseProblem further demands HTTPS to a host that is neither a local name nor a
 * non-public address. Both problem functions return an empty string when the text passes.
 */
#include "SecureUrl.h"

#include <QHostAddress>
#include <QUrl>

namespace SecureUrl {

namespace {

// An IPv4 address written as IPv6 (::ffff:a.b.c.d) as the IPv4 address it is.
QHostAddress plain(const QHostAddress &address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

bool isLocalName(const QString &host)
{
    const QString name = host.toLower();
    // A trailing dot is the same name written fully qualified.
    return name == QLatin1String("localhost") || name == QLatin1String("localhost.")
        || name.endsWith(QLatin1String(".localhost")) || name.endsWith(QLatin1String(".localhost."));
}

} // namespace

bool isAllowed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    // Only the exact name localhost or a loopback address literal; a.localhost does not match
    // here.
    return isLocalHost(url.host());
}

bool isLocalHost(const QString &host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

QString baseProblem(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("no address");
    // StrictMode makes text with parse errors an invalid URL instead of a corrected one.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return QStringLiteral("not an absolute URL");
    if (url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return QStringLiteral("not a base address (user, query or fragment)");
    if (!isAllowed(url))
        return QStringLiteral("not HTTPS (plain HTTP only to this machine)");
    return QString();
}

QString discoveredBaseProblem(const QString &text)
{
    const QString problem = baseProblem(text);
    if (!problem.isEmpty())
        return problem;
    const QUrl url(text, QUrl::StrictMode);
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("not HTTPS");
    // The URL parser has already turned the other ways of writing an IPv4 address
    // (2130706433, 0x7f000001, 127.1) into the dotted one.
    const QHostAddress address(url.host());
    // A host that is not an address literal leaves address null, so only the local names are
    // refused then.
    if (isLocalName(url.host()) || (!address.isNull() && !isPublicAddress(address)))
        return QStringLiteral("not an address of the wider network (this machine, private or link-local)");
    return QString();
}

bool isLoopbackAddress(const QHostAddress &address)
{
    return plain(address).isLoopback();
}

bool isPublicAddress(const QHostAddress &address)
{
    const QHostAddress a = plain(address);
    if (a.isNull() || a.isLoopback() || a.isLinkLocal() || a.isMulticast() || a.isBroadcast()
        || a.isSiteLocal() || a.isUniqueLocalUnicast())
        return false;
    if (a.protocol() == QAbstractSocket::IPv4Protocol) {
        static const QPair<QHostAddress, int> kLocal[] = {
            QHostAddress::parseSubnet(QStringLiteral("0.0.0.0/8")),
            QHostAddress::parseSubnet(QStringLiteral("10.0.0.0/8")),
            QHostAddress::parseSubnet(QStringLiteral("100.64.0.0/10")),
            QHostAddress::parseSubnet(QStringLiteral("172.16.0.0/12")),
            QHostAddress::parseSubnet(QStringLiteral("192.168.0.0/16")),
        };
        for (const auto &subnet : kLocal) {
            if (a.isInSubnet(subnet))
                return false;
        }
        return true;
    }
    // Past the checks above, any IPv6 address but the unspecified :: counts as public.
    return a != QHostAddress(QHostAddress::AnyIPv6);
}

} // namespace SecureUrl
