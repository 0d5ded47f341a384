// Parsing a large line list into the line model, against a bare JSON parse of the same bytes.
#include "LineInfoListModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

// Builds a synthetic line-list reply of 20000 servers spread over 60 countries, then times a bare
// JSON parse of it against the same parse followed by createLineInfoModelListByCountry. Each of
// measure's five rounds first releases freed heap and resets the peak, reads resident memory, runs
// the work, and records the growth of the high-water mark over that starting point. The program
// prints medians and ratios and exits with 1 when the model's parse takes more than three times
// the baseline.
constexpr int kServers = 20000;
constexpr int kCountries = 60;
constexpr int kRounds = 5;

QByteArray lineList()
{
    QJsonArray countries;
    for (int c = 0; c < kCountries; ++c) {
        QJsonArray servers;
        // Country c takes the servers c, c + 60, c + 120 and so on, so countries 0 to 19 get 334
        // servers and the other 40 get 333 (20 × 334 + 40 × 333 = 20000).
        for (int i = c; i < kServers; i += kCountries) {
            // The location is text holding backslash-escaped quotes, not a nested object. Its
            // longitude wraps into about -170 to 170: for i = 100, 730 - 2 × 340 = 50 gives -120,
            // and its latitude i % 120 - 60 runs from -60 to 59.
            const QString location = QStringLiteral("{\\\"lon\\\":%1,\\\"lat\\\":%2}").arg(-170 + (i * 7.3) - int(i * 7.3 / 340) * 340).arg(i % 120 - 60);
            servers.append(QJsonObject{
                {QStringLiteral("id"), 100000 + i},
                {QStringLiteral("name"), QStringLiteral("Country%1-%2").arg(c).arg(i)},
                {QStringLiteral("national_flag"), QStringLiteral("https://img.example/flags/c%1.png").arg(c)},
                {QStringLiteral("ip"), QStringLiteral("10.%1.%2.%3").arg(i >> 16 & 255).arg(i >> 8 & 255).arg(i & 255)},
                {QStringLiteral("domain"), QStringLiteral("s%1.lines.example").arg(i)},
                {QStringLiteral("uuid"), QStringLiteral("%1-0000-4000-8000-%2").arg(i, 8, 16, QLatin1Char('0')).arg(i * 7919, 12, 16, QLatin1Char('0'))},
                {QStringLiteral("load"), (i * 37) % 100 / 10.0},
                {QStringLiteral("trans_domain"), QStringLiteral("relay%1.lines.example").arg(i % 50)},
                {QStringLiteral("trans_ip"), QStringLiteral("192.0.2.%1").arg(i % 250 + 1)},
                {QStringLiteral("trans_port"), QString::number(20000 + i % 1000)},
                {QStringLiteral("srv_location"), location},
                {QStringLiteral("description"), QStringLiteral("Line %1 of country %2, general purpose, streaming and browsing").arg(i).arg(c)},
                {QStringLiteral("tags"), QJsonArray{i % 3 ? QStringLiteral("std") : QStringLiteral("p2p"), QStringLiteral("v2")}},
            });
        }
        countries.append(QJsonObject{{QStringLiteral("name_en"), QStringLiteral("Country%1").arg(c)},
                                     {QStringLiteral("img"), QStringLiteral("https://img.example/%1.png").arg(c)},
                                     {QStringLiteral("lon"), QString::number(c * 5.5 - 150)},
                                     {QStringLiteral("lat"), QString::number(c % 30 * 2.5)},
                                     {QStringLiteral("servers"), servers}});
    }
    const QJsonObject reply{{QStringLiteral("code"), 0}, {QStringLiteral("msg"), QStringLiteral("ok")},
                            {QStringLiteral("data"), countries}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Returns the first number after `field` on its status line, for instance 1234 from "VmRSS:
// 1234 kB", or -1 when the file cannot be read or no line starts with the field.
qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Lets the next peak be measured from here: freed heap goes back to the system first, so
// reused pages do not hide a peak (Linux: writing 5 resets the high-water mark).
void resetPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct Result {
    double ms;
    qint64 peakKb;
};

template <typename Work>
Result measure(Work work)
{
    std::vector<double> times;
    qint64 peak = 0;
    for (int round = 0; round < kRounds; ++round) {
        resetPeak();
        const qint64 before = statusKb("VmRSS:");
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
        // The reported peak is the largest growth of any round over that round's own starting
        // resident size.
        peak = std::max(peak, statusKb("VmHWM:") - before);
    }
    std::sort(times.begin(), times.end());
    // With kRounds at 5, index 2 of the sorted times is the median.
    return {times[times.size() / 2], peak};
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray bytes = lineList();
    std::printf("line list: %d servers, %d countries, %.1f MB\n", kServers, kCountries, bytes.size() / 1e6);
    // Installed only after the list is built, so the model's own messages do not reach the output
    // during the timed rounds.
    qInstallMessageHandler(quiet);

    const Result baseline = measure([&bytes]() {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        // Failing loudly on an empty object also uses the parse's result, so the work is not
        // dropped.
        if (doc.object().isEmpty())
            std::abort();
    });
    // One model serves all five rounds, so rounds after the first parse into a model that already
    // holds a list.
    LineInfoListModel model;
    const Result parse = measure([&bytes, &model]() {
        QString message;
        if (!model.createLineInfoModelListByCountry(QJsonDocument::fromJson(bytes).object(), message))
            std::abort();
    });

    std::printf("%-52s %9s %9s\n", "work (median of 5)", "ms", "peak MB");
    std::printf("%-52s %9.1f %9.1f\n", "QJsonDocument::fromJson (baseline)", baseline.ms, baseline.peakKb / 1024.0);
    std::printf("%-52s %9.1f %9.1f\n", "fromJson + createLineInfoModelListByCountry", parse.ms, parse.peakKb / 1024.0);
    const double ratio = parse.ms / baseline.ms;
    std::printf("time ratio %.2fx (target at most 3x), peak memory ratio %.2fx\n", ratio,
                baseline.peakKb > 0 ? double(parse.peakKb) / baseline.peakKb : 0.0);
    return ratio <= 3.0 ? 0 : 1;
}
