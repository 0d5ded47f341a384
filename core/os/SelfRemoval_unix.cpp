#include "SelfRemoval.h"

#include "FileCopy.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ftw.h>

namespace {

// nftw offers no context pointer; removals run on one thread at a time.
struct Walk {
    QByteArray root;
    QList<QByteArray> kept;
    QList<QByteArray> mounts;
    QString firstError;
    bool failed = false;
};
Walk *currentWalk = nullptr;

int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
    Walk &walk = *currentWalk;
    const QByteArray name(path);
    for (const QByteArray &kept : qAsConst(walk.kept)) {
        if (name == kept || name.startsWith(kept + '/'))
            return 0;
    }
    // A file system mounted inside (a share, someone's data, also by a bind mount on the
    // same disk) is not the installation's: it is left, and that is a failure.
    for (const QByteArray &mount : qAsConst(walk.mounts)) {
        if (name == mount && !walk.failed) {
            walk.failed = true;
            walk.firstError = QFile::decodeName(path) + QStringLiteral(": a mounted file system, left in place");
        }
        if (name == mount || name.startsWith(mount + '/'))
            return 0;
    }
    // A folder that keeps something stays; that is no failure.
    if (name == walk.root && !walk.kept.isEmpty()) {
        std::remove(path);
        return 0;
    }
    if (std::remove(path) != 0 && errno != ENOENT && !walk.failed) {
        walk.failed = true;
        walk.firstError = QFile::decodeName(path) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    }
    return 0;
}

} // namespace

bool SelfRemoval::removeFolder(const QString &path, const QStringList &keep, QString *error)
{
    // A running program's file may be removed here; the folder goes at once. The walk
    // uses the names' bytes, so names that are not valid text go as well.
    const QByteArray root = QFile::encodeName(path);
    Walk walk;
    walk.root = root;
    for (const QString &name : keep)
        walk.kept << root + '/' + QFile::encodeName(name);
    walk.mounts = FileCopy::mountPointsBelow(root);
    currentWalk = &walk;
    const int result = nftw(root.constData(), removeEntry, 32, FTW_DEPTH | FTW_PHYS);
    currentWalk = nullptr;
    if (result != 0 && !walk.failed) {
        walk.failed = true;
        walk.firstError = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    }
    if (walk.failed && error)
        *error = walk.firstError;
    return !walk.failed;
}
