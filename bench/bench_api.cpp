// Client overhead per API request without the network: building the signed header set
// and dispatching a small reply to its handler, against the bare work any client must do
// for the same request (one MD5 of a signed text of the same length, one JSON parse of
// the same reply). Logging is switched off, as the message handler is not what is measured.
#include "AppConfig.h"
#include "RequestSignature.h"
#include "VoHttpManager.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <functional>

namespace {

void silent(QtMsgType, const QMessageLogContext &, const QString &) {}

// Median of `rounds` timings of `iterations` calls, in nanoseconds per call.
double nsPerCall(const std::function<void()> &work, int iterations = 5000, int rounds = 7)
{
    QVector<double> results;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < iterations; ++i)
            work();
        results.append(double(timer.nsecsElapsed()) / iterations);
    }
    std::sort(results.begin(), results.end());
    return results.at(rounds / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    // Nothing listens on the discard port: the start-up lookup fails at once, off the clock.
    qputenv("ORV_PUBLIC_IP_URL", "http://127.0.0.1:9/ip");
    qputenv("ORV_API_DOMAIN", "http://127.0.0.1:9");
    QCoreApplication app(argc, argv);
    AppConfig::instance().reload();
    qInstallMessageHandler(silent);

    VoHttpManager client;
    const QString url = client.endpointUrl(VoHttpManager::SystemPushLanguage);
    const QByteArray body = R"({"code":0,"msg":"ok","data":{}})";
    const QByteArray key = AppConfig::instance().value(AppConfig::SignKey).toUtf8();
    QList<RequestSignature::Header> unsignedHeaders = client.signedHeaders();
    unsignedHeaders.removeLast();
    const QByteArray signedText = RequestSignature::signedString(unsignedHeaders, key);

    volatile int sink = 0;
    const auto clientWork = [&]() {
        const QList<RequestSignature::Header> headers = client.signedHeaders();
        client.dispatchReply(VoHttpManager::SystemPushLanguage, body, 200, url);
        sink = sink + headers.last().second.size();
    };
    const auto baselineWork = [&]() {
        const QByteArray digest = QCryptographicHash::hash(signedText, QCryptographicHash::Md5).toHex();
        const QJsonDocument doc = QJsonDocument::fromJson(body);
        sink = sink + digest.size() + doc.object().size();
    };

    nsPerCall(clientWork, 1000, 1);   // warm-up
    const double clientNs = nsPerCall(clientWork);
    const double baselineNs = nsPerCall(baselineWork);

    QTextStream out(stdout);
    out << "api request overhead (sign headers + dispatch small reply)\n";
    out << QStringLiteral("  client:   %1 us per request (target < 50 us)\n").arg(clientNs / 1000.0, 0, 'f', 2);
    out << QStringLiteral("  baseline: %1 us (one MD5 of the signed text + one JSON parse)\n")
               .arg(baselineNs / 1000.0, 0, 'f', 2);
    out << QStringLiteral("  ratio:    %1x baseline\n").arg(clientNs / baselineNs, 0, 'f', 1);
    return clientNs < 50000.0 ? 0 : 1;
}
