/*
 * The Windows build of StagedInstall reaches every folder by its path. stage() copies the
 * distribution into the staging folder, resets each entry's mode, lists the copied files, and then
 * carries over what the earlier installation has that the new one lacks. swap() puts the staging
 * folder in the target's place, by an exchange where FileCopy::exchange succeeds and otherwise by
 * two renames, and leaves the earlier installation at the previous path. removePrevious() and
 * discard() then delete the previous and staging paths. Names that FileCopy::unreachableNames
 * reports are handled by their raw bytes and skipped in Qt's directory listings.
 */
#include "StagedInstall.h"

#include "DirectoryCopier.h"
#include "FileCopy.h"
#include "Privileges.h"
#include "SetupLogCategories.h"
#include "TreeRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace {

// A dangling link counts as present: QFileInfo::exists follows the link and is false once its
// target is gone, but isSymLink still reports the link.
bool occupied(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

void removeLeftover(const QString &path)
{
    if (!occupied(path))
        return;
    // A failure is only logged, so recover() goes on to the next leftover either way.
    TreeRemoval removal;
    if (removal.remove(path))
        qCInfo(lcSetup).noquote() << "removed the leftover" << path;
    else
        qCWarning(lcSetup).noquote() << "cannot remove the leftover" << removal.errorString();
}

} // namespace

// Windows reaches the folders by their paths (docs/windows.md).
struct StagedInstall::Native {
};

StagedInstall::StagedInstall(QString distribution, QString target)
    : m_distribution(std::move(distribution)), m_target(QDir::cleanPath(target))
{
}

StagedInstall::~StagedInstall() = default;

void StagedInstall::recover(const QString &target)
{
    const QString previous = previousPath(target);
    // Only a real folder goes back, and only when nothing at all holds the target, not even a
    // dangling link.
    if (!occupied(target) && QFileInfo(previous).isDir() && !QFileInfo(previous).isSymLink()) {
        QFile aside(previous);
        if (aside.rename(QDir::cleanPath(target)))
            qCInfo(lcSetup).noquote() << "put the earlier installation back at" << target;
        else
            qCWarning(lcSetup).noquote() << "cannot put the earlier installation back:" << aside.errorString();
    }
    removeLeftover(stagingPath(target));
    removeLeftover(previous);
}

bool StagedInstall::stage()
{
    m_error.clear();
    const QString staging = stagingFolder();
    // A staging folder that is already there ends the run rather than being written into or
    // removed here.
    if (occupied(staging))
        return fail(QStringLiteral("staging folder already exists: %1").arg(staging));
    const QString parent = QFileInfo(m_target).path();
    if (!QFileInfo(parent).isDir())
        return fail(QStringLiteral("folder %1 does not exist").arg(parent));
    DirectoryCopier copier(m_distribution, staging, false);
    copier.setCancelFlag(m_cancel);
    // A link shares the file with the distribution: only where no one else can reach it,
    // and it goes away with its folder.
    copier.setLinkFiles(m_disposable && isPrivateFolder(QFileInfo(m_distribution).path()));
    copier.onProgress = onProgress;
    // A failed copy takes its reason from the copier; the later steps fail through fail(), which
    // sets m_error itself.
    bool ok = copier.run();
    if (!ok)
        m_error = copier.errorString();
    // Cleared after the copy and filled only on success, so a failed run leaves installedFiles()
    // empty.
    m_files.clear();
    if (ok)
        ok = settleModes(staging);
    if (ok)
        listFiles(staging, QByteArray());
    // The earlier installation's own files move along.
    if (ok && QFileInfo(m_target).isDir() && !QFileInfo(m_target).isSymLink())
        ok = carryLevel(m_target, staging);
    // A cancel that arrives after carryLevel's last check is still honoured, and the staging
    // folder goes.
    if (ok && m_cancel && m_cancel->load())
        ok = fail(QStringLiteral("cancelled"));
    if (!ok)
        discard();
    return ok;
}

// The copy took the distribution's modes; the installation's are set, whatever the
// umask and the distribution said.
bool StagedInstall::settleModes(const QString &dir)
{
    // The folder's own mode is set first, then the names that Qt cannot reach by their raw bytes,
    // then every other entry.
    QString error;
    if (!Privileges::settleInstalledMode(QFile::encodeName(dir), &error))
        return fail(error);
    const QByteArray native = QFile::encodeName(dir) + '/';
    QStringList unreachable;
    // The raw names are also collected so that the Qt listing below skips them instead of handling
    // them twice.
    for (const QByteArray &raw : FileCopy::unreachableNames(dir)) {
        unreachable << QFile::decodeName(raw);
        if (!Privileges::settleInstalledMode(native + raw, &error))
            return fail(error);
    }
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : entries) {
        if (unreachable.contains(info.fileName()))
            continue;
        // A link to a folder is given a mode as an entry but not descended into, so the walk stays
        // inside the staging tree.
        if (info.isDir() && !info.isSymLink()) {
            if (!settleModes(info.filePath()))
                return false;
        } else if (!Privileges::settleInstalledMode(QFile::encodeName(info.filePath()), &error)) {
            return fail(error);
        }
    }
    return true;
}

// Each file is recorded relative to the staging folder, with prefix holding the folders above it.
// For staging/a/b.txt the recursion passes prefix "a/" and appends "a/b.txt". Folders themselves
// are not listed.
void StagedInstall::listFiles(const QString &dir, const QByteArray &prefix)
{
    QStringList unreachable;
    for (const QByteArray &raw : FileCopy::unreachableNames(dir)) {
        unreachable << QFile::decodeName(raw);
        m_files.append(prefix + raw);
    }
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : entries) {
        if (unreachable.contains(info.fileName()))
            continue;
        const QByteArray name = prefix + QFile::encodeName(info.fileName());
        if (info.isDir() && !info.isSymLink())
            listFiles(info.filePath(), name + '/');
        else if (info.exists())
            m_files.append(name);
    }
}

// Every entry of the earlier installation that the new one does not have is linked into
// it; links are carried as links, never followed.
bool StagedInstall::carryLevel(const QString &from, const QString &to)
{
    QStringList unreachable;
    // Names that Qt cannot reach are carried over by their raw bytes before anything else at this
    // level.
    for (const QByteArray &raw : FileCopy::unreachableNames(from)) {
        unreachable << QFile::decodeName(raw);
        QString error;
        if (!FileCopy::copyByName(from, to, raw, true, &error))
            return fail(QStringLiteral("cannot carry over %1").arg(error));
    }
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : entries) {
        // Cancel is checked once per entry at every level of the recursion.
        if (m_cancel && m_cancel->load())
            return fail(QStringLiteral("cancelled"));
        if (unreachable.contains(info.fileName()))
            continue;
        const QString dest = to + QLatin1Char('/') + info.fileName();
        if (info.isDir() && !info.isSymLink()) {
            const QFileInfo there(dest);
            // A real folder merges into the new installation's folder of the same name. Where the
            // new installation has a file or link under that name, the earlier folder is left out
            // whole.
            if (there.isSymLink() || (there.exists() && !there.isDir()))
                continue;
            // A folder the new installation lacks is made first and then filled by the recursion.
            if (!there.exists() && !Privileges::makeFolders(dest))
                return fail(QStringLiteral("cannot create folder %1: %2").arg(dest, qt_error_string()));
            if (!carryLevel(info.filePath(), dest))
                return false;
            continue;
        }
        if (occupied(dest))
            continue; // the new installation's file wins
        if (!carryEntry(info.filePath(), dest))
            return false;
    }
    return true;
}

// Root's installation holds only what root owns and no one else can change: such an
// entry of the earlier installation is copied rather than linked, and a link another
// account made stays behind.
bool StagedInstall::carryEntry(const QString &from, const QString &to)
{
    QString error;
    const Privileges::Entry entry = Privileges::inspect(from);
    // An entry is foreign when another account owns it, when sharedWritable reports it, or when
    // hasSetId reports it.
    const bool foreign = entry.owner != Privileges::currentUser() || Privileges::sharedWritable(entry)
        || Privileges::hasSetId(entry);
    // Outside an administrator's run, or for an entry that is not foreign, FileCopy::carry moves
    // it over as it is.
    if (!Privileges::isAdministrator() || !foreign) {
        if (!FileCopy::carry(from, to, &error))
            return fail(QStringLiteral("cannot carry over %1: %2").arg(from, error));
        return true;
    }
    // As administrator, a foreign link or folder is skipped with a warning, and the run continues.
    if (entry.isLink || entry.isFolder) {
        qCWarning(lcSetup).noquote() << "not carried over, owned by another account:" << from;
        return true;
    }
    // A foreign file is copied, so the installation gets a file of its own, and then it is given
    // the installation's mode.
    if (!FileCopy::copy(from, to, &error) || !Privileges::settleInstalledMode(QFile::encodeName(to), &error))
        return fail(QStringLiteral("cannot carry over %1: %2").arg(from, error));
    return true;
}

bool StagedInstall::swap()
{
    m_error.clear();
    const QString previous = previousPath(m_target);
    // hadEarlier chooses between an exchange, a rename aside followed by a rename in, and a single
    // rename into an empty target.
    const bool hadEarlier = occupied(m_target);
    // In one step where the file system can: the target is never missing. The earlier
    // installation, now under the staging name, then moves aside; a run that ends
    // before that leaves it to recover() as a leftover.
    QString why;
    if (hadEarlier && FileCopy::exchange(stagingFolder(), m_target, &why)) {
        // After the exchange, the earlier installation sits at the staging path. A failed move
        // aside only warns, because the new installation is already in place.
        QFile earlier(stagingFolder());
        if (!earlier.rename(previous))
            qCWarning(lcSetup).noquote() << "cannot move the earlier installation aside:" << earlier.errorString();
        return true;
    }
    // Here the exchange failed, so the target is briefly missing between the two renames.
    if (hadEarlier) {
        qCInfo(lcSetup).noquote() << "swapping by two renames, the file system cannot exchange:" << why;
        QFile earlier(m_target);
        if (!earlier.rename(previous))
            return fail(QStringLiteral("cannot move %1 aside: %2").arg(m_target, earlier.errorString()));
    }
    QFile staging(stagingFolder());
    if (staging.rename(m_target))
        return true;
    const QString reason = staging.errorString();
    // The earlier installation is renamed back so that the target holds it again. If that also
    // fails, only a warning is logged, and the returned failure gives the first reason.
    if (hadEarlier) {
        QFile back(previous);
        if (!back.rename(m_target))
            qCWarning(lcSetup).noquote() << "cannot put the earlier installation back:" << back.errorString();
    }
    return fail(QStringLiteral("cannot move %1 into place: %2").arg(stagingFolder(), reason));
}

bool StagedInstall::removePrevious()
{
    TreeRemoval removal;
    // Works from the previous path rather than from what swap() did, so whatever lies at that path
    // is removed.
    if (removal.remove(previousPath(m_target)))
        return true;
    qCWarning(lcSetup).noquote() << "cannot remove the earlier installation:" << removal.errorString();
    return false;
}

// stage() calls this on every failure. It removes the staging folder by its path and only logs a
// failure.
void StagedInstall::discard()
{
    TreeRemoval removal;
    if (!removal.remove(stagingFolder()))
        qCWarning(lcSetup).noquote() << "cannot remove the staging folder:" << removal.errorString();
}
