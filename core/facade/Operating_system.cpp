/*
 * Gives the Operating facade its system services. These are the build's system type, local service
 * install, start, stop and adapter restart through ServiceControl, CPU and memory readings,
 * pattern matching, opening web pages and the login and group links, and the MAC address list.
 * ServiceControl runs its commands through runSystemCmd, so their output collects in
 * systemCmdResult. installServicePlugin reads that output back to report with sendSystemCmdResult.
 * Install and uninstall run on the global thread pool and return true at once.
 */
#include "AppConfig.h"
#include "FacadeLogCategories.h"
#include "NetworkInterfaces.h"
#include "Operating.h"
#include "ServiceControl.h"
#include "SystemMetrics.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <QtConcurrent>
#include <QtDebug>

namespace {

// Adapts runSystemCmd to ServiceControl's runner type; the lambda keeps the raw pointer, so the
// Operating object has to outlive every call made through it.
ServiceControl::Runner runnerOf(Operating *operating)
{
    return [operating](const QString &program, const QStringList &arguments) {
        return operating->runSystemCmd(program, arguments);
    };
}

} // namespace

QString Operating::systemType()
{
    // The build's system type: it selects the Linux or Windows variant of each operation.
#ifdef Q_OS_WIN
    const QString type = QStringLiteral("windows");
#else
    const QString type = QStringLiteral("linux");
#endif
    qCDebug(lcFacade) << "systemType:" << type;
    return type;
}

bool Operating::installServicePlugin()
{
    const QString appDir = getCurrentPath();
    QtConcurrent::run(QThreadPool::globalInstance(), [this, appDir] {
        // Cleared first so an outcome without a message reports only output from this install's
        // commands.
        systemCmdResult.clear();
        const ServiceControl::Outcome outcome = ServiceControl::installLocalService(appDir, runnerOf(this));
        // Emits only when the outcome asks for a signal; a null message falls back to the last
        // command output.
        if (outcome.signal)
            emit sendSystemCmdResult(outcome.flag, outcome.message.isNull() ? systemCmdResult : outcome.message);
    });
    return true;
}

bool Operating::uninstallServicePlugin()
{
    QtConcurrent::run(QThreadPool::globalInstance(), [this] {
        // Nothing reports the outcome of uninstalling.
        ServiceControl::uninstallLocalServices(runnerOf(this));
    });
    return true;
}

void Operating::stopOrvService()
{
    // Runs on the calling thread, not on the pool.
    ServiceControl::stopLocalService(runnerOf(this));
}

void Operating::startOrvService()
{
    ServiceControl::startLocalService(runnerOf(this));
}

void Operating::restartTap(QString tapName)
{
    ServiceControl::restartAdapter(tapName, runnerOf(this));
}

bool Operating::checkServiceIsRunning(QString serviceName)
{
    return ServiceControl::isRunning(serviceName);
}

bool Operating::checkRegExpIsMatch(QString reg, QString msg)
{
    qCDebug(lcFacade) << "reg:" << reg << "msg:" << msg;
    const QRegularExpression expression(reg);
    // An invalid pattern gives false instead of matching; the match may lie anywhere in msg, not
    // across the whole of it.
    return expression.isValid() && expression.match(msg).hasMatch();
}

double Operating::getCurrentSystemCpuRate()
{
    // Two samples one second apart; the calling thread sleeps for that second, and a failed read
    // at either point gives 0.
    SystemMetrics::CpuTimes before, after;
    if (!SystemMetrics::readCpuTimes(&before))
        return 0;
    QThread::msleep(1000);
    if (!SystemMetrics::readCpuTimes(&after))
        return 0;
    qCDebug(lcFacade) << "idle:" << after.idle - before.idle << "kernel:" << after.kernel - before.kernel
             << "user:" << after.user - before.user;
    // The percentage comes from the difference between the two samples.
    return SystemMetrics::cpuPercent(before, after);
}

double Operating::getCurrentSystemMemoryInfo()
{
    quint64 total = 0, available = 0;
    // A failed read gives 0, the same value as no memory used.
    if (!SystemMetrics::readMemory(&total, &available))
        return 0;
    const double used = SystemMetrics::usedGiB(total, available);
    qCDebug(lcFacade) << "物理内存使用率:" << used;
    return used;
}

void Operating::openUrl(QString url)
{
    // Addresses come from the server too: only web pages are handed to the desktop,
    // never local files or other handlers.
    const QUrl parsed(url, QUrl::TolerantMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCWarning(lcFacade) << "openUrl refused, not a web address:" << url;
        return;
    }
    QDesktopServices::openUrl(parsed);
}

void Operating::googleLogin()
{
    const AppConfig &config = AppConfig::instance();
    // Builds the authorization request from configuration; the redirect leads back to the vendor
    // site's /googlelogin page.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("scope"), QStringLiteral("email openid profile"));
    query.addQueryItem(QStringLiteral("state"), QStringLiteral("authorized"));
    query.addQueryItem(QStringLiteral("access_type"), QStringLiteral("offline"));
    query.addQueryItem(QStringLiteral("client_id"), config.value(AppConfig::OAuthClientId));
    query.addQueryItem(QStringLiteral("redirect_uri"),
                       config.value(AppConfig::VendorSite) + QStringLiteral("/googlelogin"));
    QUrl url(config.value(AppConfig::OAuthAuthUrl));
    url.setQuery(query);
    // Fully encoded so the text parses back to the same address in openUrl, which still applies
    // its check.
    openUrl(url.toString(QUrl::FullyEncoded));
}

void Operating::facebookLogin()
{
    // Goes through openUrl, so a configured site that is not http or https is refused.
    openUrl(AppConfig::instance().value(AppConfig::VendorSite) + QStringLiteral("/fblogin"));
}

void Operating::joinTelegramGroup()
{
    openUrl(AppConfig::instance().value(AppConfig::TelegramLink));
}

QStringList Operating::getMacAddressList()
{
    return NetworkInterfaces::macAddresses();
}
