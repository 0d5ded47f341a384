#include "LogHandler.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool openLogFile(QFile &file, const QString &path)
{
    // O_NOFOLLOW: a link planted at the name in a folder others can write would have the
    // records appended to whatever file it points to.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // A file made earlier with a wider mode is narrowed too: the records may hold what
    // only the owner should read.
    ::fchmod(fd, 0600);
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
