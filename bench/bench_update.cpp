// Update waiting for a client that runs a while: the processor time Update spends,
// against a loop that runs the process list program for every check, and the time
// from the old client's end to the new client's start.
//   bench_update [CLIENT_RUN_MS]   (default 10000; run from the build's bin folder)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

double seconds(const timeval &t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

double cpuSeconds(const rusage &r)
{
    return seconds(r.ru_utime) + seconds(r.ru_stime);
}

double recordTime(const QString &file, const QString &event, int index)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int seen = 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.value(QStringLiteral("event")).toString() == event && seen++ == index)
            return o.value(QStringLiteral("timeMs")).toDouble();
    }
    return -1;
}

qint64 startClient(const QString &dir, int runMs)
{
    qint64 pid = 0;
    QProcess::startDetached(dir + QStringLiteral("/ORV"), {QStringLiteral("--run-ms"), QString::number(runMs)}, dir, &pid);
    QThread::msleep(200);
    return pid;
}

// The way of the original design: ask the process list program, pause 500 µs, again.
bool clientListed()
{
    QProcess ps;
    ps.start(QStringLiteral("ps"), {QStringLiteral("-e"), QStringLiteral("-o"), QStringLiteral("comm=")});
    ps.waitForFinished(30000);
    return ps.readAllStandardOutput().split('\n').contains("ORV");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runMs = argc > 1 ? atoi(argv[1]) : 10000;
    const QString bin = app.applicationDirPath();
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    const QString record = dir + QStringLiteral("/record.jsonl");
    qputenv("ORV_SUBSTITUTE_RECORD", record.toUtf8());
    qputenv("ORV_SUBSTITUTE_RUN_MS", "300"); // the restarted client ends soon
    for (const auto &copy : {qMakePair(bin + QStringLiteral("/Update"), QStringLiteral("Update")),
                             qMakePair(bin + QStringLiteral("/../substitute/ORV"), QStringLiteral("ORV")),
                             qMakePair(bin + QStringLiteral("/../substitute/ORV"), QStringLiteral("ORVTemp"))}) {
        if (!QFile::copy(copy.first, dir + QLatin1Char('/') + copy.second)) {
            fprintf(stderr, "cannot copy %s: build Update and the substitutes first\n", qPrintable(copy.first));
            return 1;
        }
    }

    // Update, measured by the system's account of the finished process.
    startClient(dir, runMs);
    const QByteArray updatePath = (dir + QStringLiteral("/Update")).toLocal8Bit();
    char *const updateArgv[] = {const_cast<char *>(updatePath.constData()), nullptr};
    QElapsedTimer wall;
    wall.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, updatePath.constData(), nullptr, nullptr, updateArgv, environ) != 0)
        return 1;
    int status = 0;
    rusage updateUsage{};
    wait4(pid, &status, 0, &updateUsage);
    const double updateWall = wall.elapsed() / 1000.0;
    QThread::msleep(500);
    const double latency = recordTime(record, QStringLiteral("start"), 1) - recordTime(record, QStringLiteral("exit"), 0);

    // The polling loop over the same kind of client.
    startClient(dir, runMs);
    rusage selfBefore{}, childBefore{}, selfAfter{}, childAfter{};
    getrusage(RUSAGE_SELF, &selfBefore);
    getrusage(RUSAGE_CHILDREN, &childBefore);
    wall.restart();
    while (clientListed())
        QThread::usleep(500);
    const double loopWall = wall.elapsed() / 1000.0;
    getrusage(RUSAGE_SELF, &selfAfter);
    getrusage(RUSAGE_CHILDREN, &childAfter);
    const double loopCpu = cpuSeconds(selfAfter) - cpuSeconds(selfBefore) + cpuSeconds(childAfter) - cpuSeconds(childBefore);
    const double updateCpu = cpuSeconds(updateUsage);

    printf("client runs %d ms\n", runMs);
    printf("Update:        cpu %.3f s over %.2f s = %.3f %% of one core\n", updateCpu, updateWall,
           100.0 * updateCpu / updateWall);
    printf("polling loop:  cpu %.3f s over %.2f s = %.1f %% of one core\n", loopCpu, loopWall,
           100.0 * loopCpu / loopWall);
    printf("ratio Update / polling loop: %.4f\n", updateCpu / loopCpu);
    printf("old client end -> new client start: %.0f ms\n", latency);
    return 0;
}
