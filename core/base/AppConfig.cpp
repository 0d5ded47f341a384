/*
 * Builds the one process-wide configuration from three layers in order: the compiled defaults of
 * kEntries, then the string or number members of OrvConfig.json in the given folder or the
 * program's folder, then non-empty environment variables. Once all three layers are applied, each
 * numeric entry must be a whole number within its range, or it falls back to its default with a
 * warning. Values are stored as text indexed by Key and are read through value, intValue,
 * discoveryUrls and systemPath.
 */
#include "AppConfig.h"

#include "BaseLogCategories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

namespace {

// Order matches AppConfig::Key.
const AppConfig::Entry kEntries[AppConfig::KeyCount] = {
    {"apiDomain", "ORV_API_DOMAIN", "https://api.orvvpn.example"},
    {"discoveryUrlUs", "ORV_DISCOVERY_URL_US", "https://orv-us.storage.example/cookie.txt"},
    {"discoveryUrlEu", "ORV_DISCOVERY_URL_EU", "https://orv-eu.storage.example/cookie.txt"},
    {"discoveryUrlCa", "ORV_DISCOVERY_URL_CA", "https://orv-ca.storage.example/cookie.txt"},
    {"discoveryUrlKr", "ORV_DISCOVERY_URL_KR", "https://orv-kr.storage.example/cookie.txt"},
    {"publicIpUrl", "ORV_PUBLIC_IP_URL", "http://ip.orvvpn.example/json"},
    {"testUrl", "ORV_TEST_URL", "https://www.example.com/"},
    {"updateHost", "ORV_UPDATE_HOST", "update.orvvpn.example"},
    {"oauthClientId", "ORV_OAUTH_CLIENT_ID", "orvvpn-desktop.apps.example"},
    {"vendorSite", "ORV_VENDOR_SITE", "https://www.orvvpn.example"},
    {"telegramLink", "ORV_TELEGRAM_LINK", "https://t.me/orvvpn_example"},
    {"signKey", "ORV_SIGN_KEY", "Orp0fH6xRi0Tc6Pd"},
    {"sysroot", "ORV_SYSROOT", "/"},
    {"requestTimeoutMs", "ORV_REQUEST_TIMEOUT_MS", "10000", 100, 600000},
    {"publicIpRetryMs", "ORV_PUBLIC_IP_RETRY_MS", "3000", 10, 600000},
    {"credentialService", "ORV_CREDENTIAL_SERVICE", "OrvVPN"},
    {"credentialTimeoutMs", "ORV_CREDENTIAL_TIMEOUT_MS", "5000", 100, 600000},
    {"installPath", "ORV_INSTALL_PATH", ""},
    {"oauthAuthUrl", "ORV_OAUTH_AUTH_URL", "https://accounts.oauth.example/o/oauth2/v2/auth/oauthchooseaccount"},
    {"killGraceMs", "ORV_KILL_GRACE_MS", "2000", 0, 600000},
    {"linkLogRetryMs", "ORV_LINK_LOG_RETRY_MS", "3000", 10, 600000},
    {"downloadStallMs", "ORV_DOWNLOAD_STALL_MS", "30000", 100, 3600000},
    {"downloadLimitMb", "ORV_DOWNLOAD_LIMIT_MB", "1024", 1, 8192},
    {"downloadDeadlineMs", "ORV_DOWNLOAD_DEADLINE_MS", "1800000", 1000, 86400000},
    {"updateWaitMs", "ORV_UPDATE_WAIT_MS", "60000", 100, 3600000},
    {"updateStartCheckMs", "ORV_UPDATE_START_CHECK_MS", "3000", 100, 60000},
};

} // namespace

// A function-local static, built on the first call. Its constructor reloads with no folder, so the
// program's folder is searched only if a QCoreApplication already exists at that moment.
AppConfig &AppConfig::instance()
{
    static AppConfig config;
    return config;
}

AppConfig::AppConfig()
{
    reload();
}

// There is no bounds check, so key must be below KeyCount.
const AppConfig::Entry &AppConfig::entry(Key key)
{
    return kEntries[key];
}

void AppConfig::reload(const QString &dir)
{
    // Every value is reset to its default first, so a key removed from the file or environment
    // since the last reload does not keep its old value.
    for (int i = 0; i < KeyCount; ++i)
        m_values[i] = QString::fromUtf8(kEntries[i].defaultValue);

    QString folder = dir;
    // With no dir and no QCoreApplication, no file is read, and only the defaults and the
    // environment apply.
    if (folder.isEmpty() && QCoreApplication::instance())
        folder = QCoreApplication::applicationDirPath();
    const QString path = folder.isEmpty() ? QString() : folder + QLatin1Char('/') + fileName();
    QFile file(path);
    if (!path.isEmpty() && file.exists()) {
        QJsonParseError error{};
        const QJsonDocument doc = file.open(QIODevice::ReadOnly)
            ? QJsonDocument::fromJson(file.readAll(), &error) : QJsonDocument();
        if (!doc.isObject()) {
            qCWarning(lcBase).noquote() << "configuration file ignored, defaults kept:" << path
                                 << (error.error != QJsonParseError::NoError ? error.errorString()
                                                                             : QStringLiteral("not a JSON object"));
        } else {
            const QJsonObject obj = doc.object();
            for (int i = 0; i < KeyCount; ++i) {
                const QJsonValue v = obj.value(QLatin1String(kEntries[i].jsonKey));
                // Members of other JSON types (boolean, array, object, null) are skipped and leave
                // the earlier value.
                if (v.isString())
                    m_values[i] = v.toString();
                else if (v.isDouble())
                    m_values[i] = QString::number(v.toDouble(), 'g', 15);
            }
        }
    }

    for (int i = 0; i < KeyCount; ++i) {
        const QByteArray env = qgetenv(kEntries[i].envName);
        // An empty variable counts as unset, so the environment cannot set a value to empty text,
        // though the file can.
        if (!env.isEmpty())
            m_values[i] = QString::fromUtf8(env);
    }

    for (int i = 0; i < KeyCount; ++i) {
        const Entry &e = kEntries[i];
        if (!e.isNumeric())
            continue;
        bool ok = false;
        const qlonglong v = m_values[i].trimmed().toLongLong(&ok);
        // Surrounding blanks are allowed. For example, a downloadLimitMb of "9000" parses but
        // exceeds 8192, so the warning is logged and "1024" is used.
        if (ok && v >= e.minValue && v <= e.maxValue)
            continue;
        qCWarning(lcBase).noquote() << "configuration value ignored, default used:" << e.jsonKey << "=" << m_values[i]
                             << QStringLiteral("(allowed %1 to %2, default %3)").arg(e.minValue).arg(e.maxValue)
                                    .arg(QLatin1String(e.defaultValue));
        m_values[i] = QString::fromUtf8(e.defaultValue);
    }
}

QString AppConfig::value(Key key) const
{
    return m_values[key];
}

int AppConfig::intValue(Key key) const
{
    bool ok = false;
    const int v = m_values[key].trimmed().toInt(&ok);
    // Falls back to the default read as a number when the text is not an int; a default that is
    // not a number gives 0.
    return ok ? v : QString::fromUtf8(kEntries[key].defaultValue).toInt();
}

QStringList AppConfig::discoveryUrls() const
{
    // Always four entries in the order of the keys, empty ones included.
    return {m_values[DiscoveryUrlUs], m_values[DiscoveryUrlEu], m_values[DiscoveryUrlCa],
            m_values[DiscoveryUrlKr]};
}

QString AppConfig::systemPath(const QString &path) const
{
    const QString root = QDir::cleanPath(m_values[Sysroot]);
    // An empty root or "/" leaves the path unchanged. cleanPath drops a trailing slash, so a root
    // of "/opt/root/" and a path of "usr/share" join to "/opt/root/usr/share".
    if (root.isEmpty() || root == QLatin1String("/"))
        return path;
    return root + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
}
