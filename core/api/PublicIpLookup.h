#pragma once

#include <QObject>
#include <QString>

#include <functional>

class ApiCall;

// The machine's public address, learnt by the first lookup after start, and the later
// lookups that tell whether traffic now leaves through a VPN (the address changed); then
// the reachability check of an outside page. The plain GETs go out through the sender
// its owner gives it; their replies come back through dealLookupReply and
// dealReachabilityReply.
class PublicIpLookup : public QObject
{
    Q_OBJECT
public:
    using Sender = std::function<void(const QString &url)>;

    // The reachability check since the last connection record.
    struct Reachability {
        bool started = false;
        bool ok = false;
        int seconds = 0;   // from the start of the check to its success
    };

    PublicIpLookup(QString lookupUrl, Sender send, QObject *parent = nullptr);

    QString lookupUrl() const { return m_lookupUrl; }
    void request();
    void resetRetries() { m_retryCount = 0; }
    void checkReachability(const QString &url);
    Reachability reachability() const;
    // Back to idle: no check started since.
    void resetReachability();

    // `ok`: the reply brought an answer (no transfer error, no redirect, no error status).
    void dealLookupReply(ApiCall *call, bool ok);
    void dealReachabilityReply(ApiCall *call, bool ok);

    QString publicIp() const { return m_publicIp; }
    QString proxyIp() const { return m_proxyIp; }
    int retryCount() const { return m_retryCount; }
    bool reachabilityOk() const { return m_reachOk; }

signals:
    // A lookup after the first: whether the address differs from the first one seen.
    void proxyChecked(bool flag, QString message, QString proxyip);
    void reachabilityChecked(bool status);

private:
    void scheduleRetry();

    QString m_lookupUrl;
    Sender m_send;
    bool m_firstLookup = true;
    QString m_publicIp;
    QString m_proxyIp;
    QString m_country;
    QString m_area;
    QString m_province;
    QString m_city;
    QString m_isp;
    int m_cityId = 0;
    int m_retryCount = 0;
    qint64 m_reachStart = 0;
    qint64 m_reachTime = 0;
    bool m_reachStarted = false;
    bool m_reachOk = false;
};
