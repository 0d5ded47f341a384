// Log masking of a large reply full of secret keys, against a plain linear pass over the
// same text (a deep copy, and a count of its quotes) in the same run. See bench/README.md.
//
//   bench_redaction [megabytes=1]
#include "Redaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <time.h>

namespace {

// CPU time of this thread: on a shared machine, time spent waiting for a core is not
// the work's.
qint64 threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Median of seven timings of `work`, in milliseconds; `keep` stops the compiler from
// dropping the work.
double medianMs(const std::function<int()> &work, qint64 *keep)
{
    QVector<double> results;
    for (int round = 0; round < 7; ++round) {
        const qint64 start = threadCpuNs();
        *keep += work();
        results.append(double(threadCpuNs() - start) / 1e6);
    }
    std::sort(results.begin(), results.end());
    return results.at(3);
}

QString token(QRandomGenerator &random, int length)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\"\\*";
    QString text;
    for (int i = 0; i < length; ++i)
        text.append(QLatin1Char(alphabet[random.bounded(int(sizeof alphabet) - 1)]));
    return text;
}

// A reply of about `bytes` bytes: an array of account records, each with a session, a
// radius password and a plain field; the secrets hold quotes and backslashes now and then.
QString reply(int bytes, QStringList *secrets)
{
    QRandomGenerator random(7);
    QJsonArray records;
    int size = 0;
    while (size < bytes) {
        const QString session = token(random, 32);
        const QString radius = token(random, 16);
        *secrets << session << radius;
        records.append(QJsonObject{{"session", session}, {"radius_pass", radius}, {"uid", size}, {"rd", "r"}});
        size += 100;
    }
    const QJsonObject envelope{{"code", 0}, {"msg", "ok"}, {"data", records}};
    return QString::fromUtf8(QJsonDocument(envelope).toJson(QJsonDocument::Compact));
}

} // namespace

int main(int argc, char **argv)
{
    QTextStream out(stdout);
    const int megabytes = std::max(1, argc > 1 ? atoi(argv[1]) : 1);
    qint64 keep = 0;

    out << "size   copy ms  scan ms  by key ms (x copy, x scan)  by value ms (x copy, x scan)  values\n";
    for (const int bytes : {megabytes << 18, megabytes << 19, megabytes << 20}) {
        QStringList secrets;
        const QString text = reply(bytes, &secrets);
        const double copy = medianMs([&] { return QString(text.constData(), text.size()).size(); }, &keep);
        const double scan = medianMs([&] { return text.count(QLatin1Char('"')); }, &keep);
        const double byKey = medianMs([&] { return Redaction::maskSecretValues(text).size(); }, &keep);
        const double byValue = medianMs([&] { return Redaction::scrub(text, secrets).size(); }, &keep);
        out << QString::asprintf("%4.2f MB %7.2f %8.2f %9.2f (%5.1fx, %5.1fx) %10.2f (%5.1fx, %5.1fx) %8d\n",
                                 text.size() / 1048576.0, copy, scan, byKey, byKey / copy, byKey / scan, byValue,
                                 byValue / copy, byValue / scan, int(secrets.size()));
    }

    // The reply that made the former masking run for seconds, and a hundred times as long.
    for (const int objects : {9, 900}) {
        const QString text = QString(R"([{"session":"*"}])").repeated(objects);
        const double ms = medianMs([&] { return Redaction::scrub(text, QVector<QString>(objects, "*").toList()).size(); }, &keep);
        out << QString::asprintf("%d objects {\"session\":\"*\"}, masked by value: %.3f ms\n", objects, ms);
    }
    out << "(checksum " << keep << ")\n";
    return 0;
}
