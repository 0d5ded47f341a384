/*
 * Builds the signed header list sent with each API request. Identity fields come from the data
 * manager and this object, and a current timestamp is added. RequestSignature then makes a signed
 * string from all these headers and the configured sign key. Its digest is appended last as _sign,
 * so any header meant to be covered must be added before signing.
 */
#include "VoHttpManager.h"

#include "ApiLogCategories.h"
#include "AppConfig.h"
#include "DataManager.h"
#include "Redaction.h"
#include "RequestSignature.h"

#include <QDateTime>
#include <QtDebug>

QList<RequestSignature::Header> VoHttpManager::createHttpHeader()
{
    rememberSecrets();
    const UserInfo user = m_dataManager->getUserInfo();
    qCInfo(lcApi).noquote() << "createHttpHeader:" << Redaction::mask(user.session);

    QList<RequestSignature::Header> headers;
    headers.reserve(16);
    const auto set = [&headers](const char *name, const QString &value) {
        // Values are converted with toLocal8Bit, so non-ASCII text takes the local 8-bit encoding.
        headers.append({QByteArray(name), value.toLocal8Bit()});
    };
    set("_device_os", m_dataManager->getSystemType());
    set("_language", m_dataManager->getSoftUseLanguage());
    set("_os_version", m_osVersion);
    set("_oem", QStringLiteral("default"));
    set("_prj_name", QStringLiteral("orvvpn"));
    set("_salt", m_macAddress);
    set("_sn", m_macAddress);
    set("_session", user.session);
    // A uid of 0 adds no _uid header, so it is neither sent nor signed.
    if (user.uid != 0)
        set("_uid", QString::number(user.uid));
    qCInfo(lcApi) << "_username:" << user.username;
    set("_username", user.username);
    set("_timestamp", QString::number(QDateTime::currentSecsSinceEpoch()));
    set("_version", m_dataManager->getSoftVersion());
    set("_version_show", m_dataManager->getSoftShowVersion());
    set("_brand", QStringLiteral("orvvpn"));
    const QString channel = m_dataManager->getChannel();
    if (channel.isEmpty()) {
        set("_channel", QStringLiteral("official"));
    } else {
        qCInfo(lcApi) << "渠道:" << channel;
        set("_channel", channel);
    }

    const QString key = AppConfig::instance().value(AppConfig::SignKey);
    const QByteArray text = RequestSignature::signedString(headers, key.toLocal8Bit());
    // The signed text ends with the key and holds the session: neither reaches the log.
    qCInfo(lcApi).noquote() << "sign:"
                      << Redaction::scrub(QString::fromLocal8Bit(text), {key, user.session});
    // _sign is appended after signing, so it is not part of the text it signs.
    headers.append({QByteArrayLiteral("_sign"), RequestSignature::digest(text)});
    return headers;
}
