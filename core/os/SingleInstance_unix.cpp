#include "SingleInstance.h"

#include "Descriptors.h"
#include "OsLogCategories.h"

#include <QDir>
#include <QFile>
#include <QtDebug>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Root's own runtime folder of the session: root's, 0700, reached only through folders no
// other account can change. A user's runtime folder kept by sudo or su is not.
bool rootsRuntimeFolder(const QByteArray &path)
{
    if (!path.startsWith('/'))
        return false;
    const Descriptors::OpenResult opened = Descriptors::openFolder(path, true);
    struct stat st {};
    return opened.fd.valid() && ::fstat(opened.fd.get(), &st) == 0 && st.st_uid == 0 && (st.st_mode & 077) == 0;
}

} // namespace

QString SingleInstance::lockPath(const QString &name)
{
    // A folder only this account can write: a lock file another account planted in a
    // shared temporary folder would hold off every run.
    const QString file = name + QStringLiteral(".lock");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (::geteuid() == 0 && rootsRuntimeFolder(runtime))
        return QDir(QFile::decodeName(runtime)).filePath(file);
    QByteArray folder;
    QString error;
    if (Descriptors::lockFolder(&folder, &error).valid())
        return QDir(QFile::decodeName(folder)).filePath(file);
    // Without a runtime folder a user's own home folder serves.
    const QByteArray home = QFile::encodeName(QDir::homePath());
    const Descriptors::Fd homeFd(::open(home.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    if (::geteuid() == 0 || !homeFd.valid() || ::fstat(homeFd.get(), &st) != 0 || st.st_uid != ::geteuid()
        || (st.st_mode & 022) != 0) {
        qCWarning(lcOs).noquote() << "no folder for the lock of" << name << ":" << error;
        return QString();
    }
    return QDir(QFile::decodeName(home)).filePath(QStringLiteral(".orv-") + file);
}
