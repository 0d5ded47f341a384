/*
 * Starts the program with posix_spawn, in a new session inside the given folder. It then polls
 * waitpid without blocking until the program ends or the watch time runs out, and turns the result
 * into an Outcome.
 */
#include "ProgramLaunch.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

// The environment the spawned program inherits; no standard header is required to declare it.
extern char **environ;

namespace {

constexpr int kLookMs = 50;

} // namespace

ProgramLaunch::Outcome ProgramLaunch::startAndWatch(const QString &program, const QString &folder, int watchMs,
                                                    QString *detail)
{
    QByteArray path = QFile::encodeName(program);
    const QByteArray dir = QFile::encodeName(folder);
    // The path is the only argument, as argv[0]; posix_spawn takes writable strings, so path is
    // not const.
    char *argv[] = {path.data(), nullptr};

    // A session of its own, default signal handling and no blocked signals: nothing of
    // this short-lived program stays with it.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.constData());
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.constData(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // posix_spawn returns its error number instead of setting errno.
    if (rc != 0) {
        *detail = QString::fromLocal8Bit(std::strerror(rc));
        return NotStarted;
    }

    QElapsedTimer timer;
    timer.start();
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
                return EndedWell;
            *detail = WIFEXITED(status) ? QStringLiteral("exit code %1").arg(WEXITSTATUS(status))
                                        : QStringLiteral("ended by signal %1").arg(WTERMSIG(status));
            return EndedBadly;
        }
        // A waitpid failure other than an interruption, such as no such child, ends the watch as
        // Running.
        if (ended < 0 && errno != EINTR)
            return Running;
        // With a watchMs of 200 and 50 ms between looks, the program is checked about five times.
        if (timer.elapsed() >= watchMs)
            return Running;
        QThread::msleep(kLookMs);
    }
}
