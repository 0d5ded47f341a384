#include "StagedInstall.h"

#include "AccountHomes.h"
#include "Descriptors.h"
#include "DirectoryCopier.h"
#include "Privileges.h"
#include "SetupLogCategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

using Descriptors::Fd;

// The target's folder, opened once for the whole run, and what the run made in it.
struct StagedInstall::Native {
    Fd parent;
    QByteArray parentPath;
    QByteArray name;
    Fd staging;
    bool targetThere = false;
    dev_t targetDevice = 0;
    ino_t targetInode = 0;
    // The name the earlier installation has after swap(), empty before.
    QByteArray aside;

    QByteArray stagingName() const { return '.' + name + ".orv-staging"; }
    QByteArray previousName() const { return '.' + name + ".orv-previous"; }
    QByteArray path(const QByteArray &entry) const
    {
        return (parentPath.endsWith('/') ? parentPath : parentPath + '/') + entry;
    }
};

namespace {

using Native = StagedInstall::Native;

QString text(const QByteArray &path)
{
    return QFile::decodeName(path);
}

QString systemError()
{
    return Descriptors::errnoText(errno);
}

// Opens the folder that holds `target`; as root only through folders no other account
// can change. Empty, or why not.
QString open(Native &native, const QString &target)
{
    if (native.parent.valid())
        return QString();
    const QByteArray path = QFile::encodeName(QDir::cleanPath(target));
    Descriptors::OpenResult parent = Descriptors::openParent(path, Privileges::isAdministrator(), &native.name);
    if (!parent.fd.valid()) {
        return parent.missing ? QStringLiteral("folder %1 does not exist").arg(QFileInfo(target).path())
                              : parent.problem;
    }
    native.parent = std::move(parent.fd);
    native.parentPath = path.left(path.lastIndexOf('/'));
    if (native.parentPath.isEmpty())
        native.parentPath = "/";
    return QString();
}

bool statEntry(int folder, const QByteArray &name, struct stat *st)
{
    return ::fstatat(folder, name.constData(), st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Removes what an earlier run of this account left under `name`; another account's entry
// there is left alone, and named.
QString removeOwnLeftover(const Native &native, const QByteArray &name)
{
    struct stat st {};
    if (!statEntry(native.parent.get(), name, &st))
        return QString();
    if (st.st_uid != ::geteuid())
        return QStringLiteral("%1 is in the way, owned by %2; it is left as it is")
            .arg(text(native.path(name)), AccountHomes::accountName(st.st_uid));
    QString error;
    if (!Descriptors::removeTree(native.parent.get(), name, native.path(name), &error))
        return error;
    qCInfo(lcSetup).noquote() << "removed the leftover" << text(native.path(name));
    return QString();
}

bool renameNoReplace(int folder, const QByteArray &from, const QByteArray &to)
{
    return ::renameat2(folder, from.constData(), folder, to.constData(), RENAME_NOREPLACE) == 0;
}

// Every entry of the earlier installation (the open folder `from`) that the new one (`to`)
// does not have is linked into it, or copied where it cannot be linked; links are carried
// as links, never followed. As root an entry another account could change ends the run:
// the tree was checked before, so it changed since.
QString carryInto(int from, int to, const QByteArray &fromPath, const std::atomic_bool *cancel)
{
    const bool root = Privileges::isAdministrator();
    QString problem;
    const bool listed = Descriptors::forEachName(from, [&](const char *item, unsigned char) {
        const QByteArray name(item);
        if (cancel && cancel->load()) {
            problem = QStringLiteral("cancelled");
            return false;
        }
        const QByteArray path = fromPath + '/' + name;
        struct stat st {};
        if (!statEntry(from, name, &st))
            return true;
        if (root && !(problem = Descriptors::rootRuleProblem(path, st)).isEmpty())
            return false;
        struct stat there {};
        const bool exists = statEntry(to, name, &there);
        if (S_ISDIR(st.st_mode)) {
            if (exists && !S_ISDIR(there.st_mode))
                return true; // the new installation's entry wins
            const Fd sub(::openat(from, item, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            int error = 0;
            Fd out = exists ? Fd(::openat(to, item, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
                            : Descriptors::makeFolder(to, name, &error);
            if (!sub.valid() || !out.valid() || (!exists && ::fchmod(out.get(), 0755) != 0)) {
                problem = QStringLiteral("cannot carry over %1: %2").arg(text(path), Descriptors::errnoText(error ? error : errno));
                return false;
            }
            problem = carryInto(sub.get(), out.get(), path, cancel);
            return problem.isEmpty();
        }
        if (exists || ::linkat(from, item, to, item, 0) == 0)
            return true; // the new installation's file wins, or linked
        // Another file system mounted in the earlier installation: its files are copied.
        if (errno != EXDEV && errno != EPERM && errno != EMLINK && errno != ENOTSUP) {
            problem = QStringLiteral("cannot carry over %1: %2").arg(text(path), systemError());
        } else if (S_ISLNK(st.st_mode)) {
            QByteArray target(int(st.st_size) + 2, '\0');
            const ssize_t length = ::readlinkat(from, item, target.data(), size_t(target.size()));
            if (length <= 0 || length >= target.size() || ::symlinkat(target.left(int(length)).constData(), to, item) != 0)
                problem = QStringLiteral("cannot carry over %1: %2").arg(text(path), systemError());
        } else if (S_ISREG(st.st_mode)) {
            const Fd in(::openat(from, item, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            const Fd out(::openat(to, item, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            QString reason = in.valid() && out.valid() ? QString() : systemError();
            if (reason.isEmpty() && Descriptors::copyContent(in.get(), out.get(), &reason)
                && ::fchmod(out.get(), st.st_mode & 0777) == 0)
                return true;
            problem = QStringLiteral("cannot carry over %1: %2").arg(text(path), reason.isEmpty() ? systemError() : reason);
        }
        return problem.isEmpty();
    });
    if (!listed && problem.isEmpty())
        problem = QStringLiteral("cannot read %1: %2").arg(text(fromPath), systemError());
    return problem;
}

} // namespace

StagedInstall::StagedInstall(QString distribution, QString target)
    : m_distribution(std::move(distribution)), m_target(QDir::cleanPath(target)), m_native(std::make_unique<Native>())
{
}

StagedInstall::~StagedInstall() = default;

void StagedInstall::recover(const QString &target)
{
    Native native;
    // A folder that fails the rule is refused by the preflight; nothing is touched here.
    if (!open(native, target).isEmpty())
        return;
    const int parent = native.parent.get();
    struct stat st {};
    bool there = statEntry(parent, native.name, &st);
    // Only this account's own earlier installation goes back.
    if (!there && statEntry(parent, native.previousName(), &st) && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()) {
        if (renameNoReplace(parent, native.previousName(), native.name)) {
            qCInfo(lcSetup).noquote() << "put the earlier installation back at" << target;
            there = true;
        } else {
            qCWarning(lcSetup).noquote() << "cannot put the earlier installation back:" << systemError();
        }
    }
    QString problem = removeOwnLeftover(native, native.stagingName());
    if (!problem.isEmpty())
        qCWarning(lcSetup).noquote() << "cannot remove the leftover" << problem;
    // The earlier installation aside goes only once the target holds one again.
    problem = there ? removeOwnLeftover(native, native.previousName()) : QString();
    if (!problem.isEmpty())
        qCWarning(lcSetup).noquote() << "cannot remove the leftover" << problem;
}

bool StagedInstall::stage()
{
    m_error.clear();
    m_files.clear();
    Native &native = *m_native;
    QString problem = open(native, m_target);
    if (!problem.isEmpty())
        return fail(problem);
    const int parent = native.parent.get();
    const QByteArray targetPath = native.path(native.name);

    // Only what the preflight found is carried from or replaced.
    struct stat st {};
    native.targetThere = statEntry(parent, native.name, &st);
    native.targetDevice = st.st_dev;
    native.targetInode = st.st_ino;
    if (m_expectationSet && !m_expectExists && native.targetThere)
        return fail(QStringLiteral("%1 appeared after the check; it is left as it is").arg(m_target));
    if (m_expectationSet && m_expectExists
        && (!native.targetThere || quint64(st.st_dev) != m_expectDevice || quint64(st.st_ino) != m_expectInode))
        return fail(QStringLiteral("%1 changed after the check; it is left as it is").arg(m_target));

    // A leftover of this account is removed and the staging folder made new: a folder
    // another account put under its name is never written into.
    problem = removeOwnLeftover(native, native.stagingName());
    if (!problem.isEmpty())
        return fail(problem);
    int error = 0;
    native.staging = Descriptors::makeFolder(parent, native.stagingName(), &error);
    if (!native.staging.valid())
        return fail(QStringLiteral("cannot create the staging folder %1: %2")
                        .arg(stagingFolder(), Descriptors::errnoText(error)));

    DirectoryCopier copier(m_distribution, stagingFolder(), false);
    copier.setCancelFlag(m_cancel);
    copier.setScan(m_scan);
    copier.setInstalledModes(true);
    // A link shares the file with the distribution: only where no one else can reach it,
    // and it goes away with its folder.
    copier.setLinkFiles(m_disposable && isPrivateFolder(QFileInfo(m_distribution).path()));
    copier.onProgress = onProgress;
    bool ok = copier.runInto(native.staging.get());
    if (!ok)
        m_error = copier.errorString();
    else
        m_files = copier.copiedFiles();

    // The earlier installation's own files move along; as root its tree passed the rule.
    if (ok && native.targetThere && S_ISDIR(st.st_mode)) {
        const Fd earlier(::openat(parent, native.name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat opened {};
        if (!earlier.valid() || ::fstat(earlier.get(), &opened) != 0 || opened.st_ino != st.st_ino
            || opened.st_dev != st.st_dev)
            ok = fail(QStringLiteral("%1 changed after the check; it is left as it is").arg(m_target));
        if (ok && Privileges::isAdministrator()) {
            problem = Descriptors::rootRuleProblem(targetPath, opened);
            if (problem.isEmpty())
                problem = Descriptors::rootTreeProblem(earlier.get(), targetPath);
            if (!problem.isEmpty())
                ok = fail(QStringLiteral("the earlier installation is not safe: %1").arg(problem));
        }
        if (ok) {
            problem = carryInto(earlier.get(), native.staging.get(), targetPath, m_cancel);
            if (!problem.isEmpty())
                ok = fail(problem);
        }
    }
    if (ok && m_cancel && m_cancel->load())
        ok = fail(QStringLiteral("cancelled"));
    if (!ok)
        discard();
    return ok;
}

bool StagedInstall::swap()
{
    m_error.clear();
    Native &native = *m_native;
    if (!native.staging.valid())
        return fail(QStringLiteral("nothing staged for %1").arg(m_target));
    const int parent = native.parent.get();
    // Complete: from now on others may read it.
    if (::fchmod(native.staging.get(), 0755) != 0)
        return fail(QStringLiteral("cannot set the mode of %1: %2").arg(stagingFolder(), systemError()));
    struct stat st {};
    const bool there = statEntry(parent, native.name, &st);
    if (there != native.targetThere || (there && (st.st_dev != native.targetDevice || st.st_ino != native.targetInode)))
        return fail(QStringLiteral("%1 changed during the run; it is left as it is").arg(m_target));
    const QByteArray staging = native.stagingName();
    const QByteArray previous = native.previousName();
    if (!there) {
        if (renameNoReplace(parent, staging, native.name)) {
            native.staging.reset();
            return true;
        }
        if (errno == EEXIST || errno == ENOTEMPTY)
            return fail(QStringLiteral("%1 appeared during the run; it is left as it is").arg(m_target));
        return fail(QStringLiteral("cannot move %1 into place: %2").arg(stagingFolder(), systemError()));
    }
    // In one step where the file system can: the target is never missing. The earlier
    // installation, now under the staging name, then moves aside; a run that ends before
    // that leaves it to recover() as a leftover.
    if (::renameat2(parent, staging.constData(), parent, native.name.constData(), RENAME_EXCHANGE) == 0) {
        native.aside = staging;
        if (renameNoReplace(parent, staging, previous))
            native.aside = previous;
        else
            qCWarning(lcSetup).noquote() << "cannot move the earlier installation aside:" << systemError();
        native.staging.reset();
        return true;
    }
    qCInfo(lcSetup).noquote() << "swapping by two renames, the file system cannot exchange:" << systemError();
    if (!renameNoReplace(parent, native.name, previous))
        return fail(QStringLiteral("cannot move %1 aside: %2").arg(m_target, systemError()));
    native.aside = previous;
    if (renameNoReplace(parent, staging, native.name)) {
        native.staging.reset();
        return true;
    }
    const QString reason = systemError();
    if (renameNoReplace(parent, previous, native.name))
        native.aside.clear();
    else
        qCWarning(lcSetup).noquote() << "cannot put the earlier installation back:" << systemError();
    return fail(QStringLiteral("cannot move %1 into place: %2").arg(stagingFolder(), reason));
}

bool StagedInstall::removePrevious()
{
    const Native &native = *m_native;
    if (native.aside.isEmpty())
        return true;
    QString error;
    if (Descriptors::removeTree(native.parent.get(), native.aside, native.path(native.aside), &error))
        return true;
    qCWarning(lcSetup).noquote() << "cannot remove the earlier installation:" << error;
    return false;
}

void StagedInstall::discard()
{
    Native &native = *m_native;
    if (!native.staging.valid())
        return;
    native.staging.reset();
    QString error;
    if (!Descriptors::removeTree(native.parent.get(), native.stagingName(), native.path(native.stagingName()), &error))
        qCWarning(lcSetup).noquote() << "cannot remove the staging folder:" << error;
}
