#include "ReportWait.h"

#include "ApiCall.h"
#include "AppConfig.h"
#include "VoHttpManager.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace ReportWait {

namespace {

// Every request carries the request time-out itself; the second on top lets its failure
// be handled before the wait gives up.
int limitMs()
{
    return AppConfig::instance().intValue(AppConfig::RequestTimeoutMs) + 1000;
}

// A report sent when the client's time is up still gets this long.
constexpr qint64 kLateGraceMs = 1000;

// Runs the event loop until `done` holds or `limit` ms pass. It looks again whenever one
// of the requests under way ends, and at least every 50 ms for requests made meanwhile.
bool runUntil(const VoHttpManager &http, const std::function<bool()> &done, qint64 limit)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        const qint64 left = limit - clock.elapsed();
        if (left <= 0)
            return false;
        QEventLoop loop;
        const QList<ApiCall *> calls = http.findChildren<ApiCall *>();
        for (ApiCall *call : calls)
            QObject::connect(call, &ApiCall::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        QTimer::singleShot(int(std::min<qint64>(left, 50)), &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

bool reportsUnderWay(const VoHttpManager &http)
{
    const QList<ApiCall *> calls = http.findChildren<ApiCall *>();
    return std::any_of(calls.begin(), calls.end(), [](const ApiCall *call) {
        return call->method() == ApiCall::Method::Post && call->isRunning();
    });
}

} // namespace

void discover(VoHttpManager &http)
{
    bool answered = false;
    const QMetaObject::Connection connection =
        QObject::connect(&http, &VoHttpManager::domainNameFromWebStatus, [&answered] { answered = true; });
    http.getDomainNameFromWeb();
    runUntil(http, [&] { return answered || !http.isDiscovering(); }, limitMs());
    QObject::disconnect(connection);
}

bool settle(VoHttpManager &http)
{
    // Counted from the client's start: an unattended run ends within the time-out and a
    // second or two whatever the server does, also when its reports went out late.
    const qint64 limit = std::max<qint64>(limitMs() - http.ageMs(), kLateGraceMs);
    return runUntil(http, [&http] { return !reportsUnderWay(http); }, limit);
}

} // namespace ReportWait
