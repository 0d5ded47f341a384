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

#include "ProcessTable.h"

#include <QDateTime>

#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/inotify.h>
#include <thread>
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

// Processor time of a running process so far, in seconds (first field of schedstat, ns).
double cpuSoFar(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/schedstat").arg(pid));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() / 1e9 : -1;
}

// Runs Update to its end and returns the processor time the system charged to it.
// With `sample`, also the time it used between 1 s after its start and `sampleEndMs`.
double runUpdate(const QString &dir, double *sample = nullptr, int sampleEndMs = 0)
{
    const QByteArray path = (dir + QStringLiteral("/Update")).toLocal8Bit();
    char *const argv[] = {const_cast<char *>(path.constData()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, path.constData(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    if (sample) {
        QThread::msleep(1000);
        const double begin = cpuSoFar(pid);
        QThread::msleep(sampleEndMs - 1000);
        *sample = cpuSoFar(pid) - begin;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return cpuSeconds(usage);
}

// Blocks until the new client has been renamed into place; returns that moment.
qint64 waitForRename(int fd)
{
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (ssize_t i = 0; i < n;) {
            const auto *e = reinterpret_cast<const inotify_event *>(buffer + i);
            if ((e->mask & IN_MOVED_TO) && e->len && strcmp(e->name, "ORV") == 0)
                return now;
            i += ssize_t(sizeof(inotify_event) + e->len);
        }
        if (n <= 0)
            return -1;
    }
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

    // The new client carries the test key's signature, as a download would.
    QProcess sign;
    sign.start(QStringLiteral(ORV_SOURCE_DIR "/tools/sign_release.sh"),
               {bin + QStringLiteral("/../release-keys/test.pem"), dir + QStringLiteral("/ORVTemp"), QStringLiteral("client")});
    sign.waitForFinished(60000);
    const QByteArray signature = sign.readAllStandardOutput();
    const auto signNewClient = [&] {
        QFile sig(dir + QStringLiteral("/ORVTemp.sig"));
        return sig.open(QIODevice::WriteOnly) && sig.write(signature) == signature.size();
    };
    if (signature.trimmed().isEmpty() || !signNewClient()) {
        fprintf(stderr, "cannot sign the new client: a development build is needed\n");
        return 1;
    }

    // Update's fixed cost: start-up, replacement and restart with no client to wait for;
    // the least of three runs, as the first one also pays for cold caches.
    double fixedCpu = 1e9;
    for (int i = 0; i < 3; ++i) {
        fixedCpu = qMin(fixedCpu, runUpdate(dir));
        QThread::msleep(500);
        QFile::copy(dir + QStringLiteral("/ORV"), dir + QStringLiteral("/ORVTemp"));
        signNewClient();
    }
    QFile::remove(record);

    // Update waiting for a running client; the moments of the client's end and of the
    // rename are taken by blocking waits, which cost the measured process nothing.
    const qint64 client = startClient(dir, runMs);
    const int watch = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(watch, QFile::encodeName(dir).constData(), IN_MOVED_TO);
    qint64 clientEnd = -1, renamed = -1;
    std::thread endWatcher([&] {
        ProcessTable::waitForExit(client, -1);
        clientEnd = QDateTime::currentMSecsSinceEpoch();
    });
    std::thread renameWatcher([&] { renamed = waitForRename(watch); });
    QElapsedTimer wall;
    wall.start();
    double waitingCpu = 0;
    const int sampleEndMs = runMs - 1000;
    const double updateCpu = runUpdate(dir, &waitingCpu, sampleEndMs);
    const double updateWall = wall.elapsed() / 1000.0;
    endWatcher.join();
    renameWatcher.join();
    close(watch);
    QThread::msleep(500);
    const double restart = recordTime(record, QStringLiteral("start"), 1) - clientEnd;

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

    printf("client runs %d ms\n", runMs);
    printf("Update, whole run:  cpu %.3f s over %.2f s = %.3f %% of one core\n", updateCpu, updateWall,
           100.0 * updateCpu / updateWall);
    printf("Update, fixed cost: cpu %.3f s (start-up, replacement, restart; no waiting)\n", fixedCpu);
    printf("Update, waiting:    cpu %.6f s over %.2f s = %.4f %% of one core (sampled while it waits)\n",
           waitingCpu, (sampleEndMs - 1000) / 1000.0, 100.0 * waitingCpu / ((sampleEndMs - 1000) / 1000.0));
    printf("polling loop:       cpu %.3f s over %.2f s = %.1f %% of one core\n", loopCpu, loopWall,
           100.0 * loopCpu / loopWall);
    printf("ratio Update whole run / polling loop: %.4f\n", updateCpu / loopCpu);
    printf("client end -> replacement done: %lld ms\n", renamed - clientEnd);
    printf("client end -> new client running: %.0f ms\n", restart);
    return 0;
}
