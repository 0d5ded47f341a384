/*
 * All GETs go out through the owner's sender, and their replies are fed back in. The first
 * successful lookup stores the machine's own address. Each later lookup compares its answer with
 * that address and retries while it is unchanged. When the answer differs, or the retries are
 * spent, it keeps the new address and its location fields, starts the reachability check of
 * DataManager's test URL and emits proxyChecked. Failed and unchanged lookups share one retry
 * counter, which only resetRetries() clears.
 */
#include "PublicIpLookup.h"

#include "ApiCall.h"
#include "ApiLogCategories.h"
#include "AppConfig.h"
#include "DataManager.h"
#include "ReplyLog.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QtDebug>

#include <utility>

namespace {

// Failed or unchanged lookups are repeated until this many have been counted.
constexpr int kMaxLookupRetries = 3;

} // namespace

PublicIpLookup::PublicIpLookup(QString lookupUrl, Sender send, QObject *parent)
    : QObject(parent), m_lookupUrl(std::move(lookupUrl)), m_send(std::move(send))
{
}

void PublicIpLookup::request()
{
    m_send(m_lookupUrl);
}

void PublicIpLookup::scheduleRetry()
{
    QTimer::singleShot(AppConfig::instance().intValue(AppConfig::PublicIpRetryMs), this, &PublicIpLookup::request);
}

void PublicIpLookup::dealLookupReply(ApiCall *call, bool ok)
{
    if (!ok) {
        qCWarning(lcApi) << "应答错误，则再次请求" << m_lookupUrl;
        ++m_retryCount;
        // Counts 1 and 2 schedule a retry. The third failure gives up and reports the error number
        // before the URL, e.g. ":3" and then the URL for error 3.
        if (m_retryCount < kMaxLookupRetries)
            scheduleRetry();
        else
            emit proxyChecked(false, QStringLiteral(":") + QString::number(int(call->error())) + m_lookupUrl,
                              QStringLiteral("应答错误"));
        return;
    }

    const QByteArray body = call->body();
    qCInfo(lcApi) << m_lookupUrl << "返回:" << ReplyLog::body(body);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // A reply that is not JSON ends the lookup with no retry and no signal.
    if (error.error != QJsonParseError::NoError)
        return;
    const QJsonObject obj = doc.object();
    const QString ip = obj.value(QLatin1String("ip")).toString();

    // The first answer only sets the baseline and emits nothing.
    if (m_firstLookup) {
        m_publicIp = ip;
        m_firstLookup = false;
        qCInfo(lcApi) << "本机公网IP:" << m_publicIp;
        return;
    }

    qCInfo(lcApi) << "获取代理的公网IP";
    // Once the counter reaches 3, an unchanged address falls through, and proxyChecked reports
    // false with that same address.
    if (ip == m_publicIp && m_retryCount < kMaxLookupRetries) {
        qCInfo(lcApi) << "如果获取到的IP还是公网IP，则再次进行获取";
        ++m_retryCount;
        scheduleRetry();
        return;
    }

    m_proxyIp = ip;
    m_area = obj.value(QLatin1String("area")).toString();
    m_city = obj.value(QLatin1String("city")).toString();
    m_cityId = obj.value(QLatin1String("cityid")).toInt();
    m_country = obj.value(QLatin1String("country")).toString();
    m_isp = obj.value(QLatin1String("isp")).toString();
    m_province = obj.value(QLatin1String("province")).toString();
    // The check starts before the signal, so a listener already finds it under way.
    checkReachability(DataManager::getInstance()->getTestUrl());
    emit proxyChecked(ip != m_publicIp, QString::fromUtf8(body), ip);
}

void PublicIpLookup::checkReachability(const QString &url)
{
    m_reachTime = 0;
    m_reachOk = false;
    m_reachStarted = true;
    m_reachStart = QDateTime::currentSecsSinceEpoch();
    m_send(url);
}

PublicIpLookup::Reachability PublicIpLookup::reachability() const
{
    Reachability state;
    state.started = m_reachStarted;
    state.ok = m_reachStarted && m_reachOk;
    // Only a successful check counts whole seconds, e.g. started at 100 and answered at 103 gives
    // 3.
    state.seconds = state.ok ? int(m_reachTime - m_reachStart) : 0;
    return state;
}

void PublicIpLookup::resetReachability()
{
    m_reachStart = 0;
    m_reachTime = 0;
    m_reachStarted = false;
    m_reachOk = false;
}

void PublicIpLookup::dealReachabilityReply(ApiCall *call, bool ok)
{
    const QString url = call->url();
    if (!ok) {
        // A failure keeps m_reachStarted set and m_reachTime as it was, so reachability() reports
        // started but not ok, with 0 seconds.
        m_reachOk = false;
        qCWarning(lcApi) << "访问" << url << "失败";
        emit reachabilityChecked(false);
        return;
    }
    qCInfo(lcApi) << "访问" << url << "成功";
    m_reachOk = true;
    m_reachTime = QDateTime::currentSecsSinceEpoch();
    emit reachabilityChecked(true);
}
