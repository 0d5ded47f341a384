/*
 * The platform-independent parts of StagedInstall: the staging and previous paths derived from the
 * target, the record of what the preflight found at the target, failure reporting, and the
 * private-folder test. stage() and carryEntry() on each platform rely on these.
 */
#include "StagedInstall.h"

#include "Privileges.h"
#include "SetupLogCategories.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

namespace {

// cleanPath drops a trailing slash, so fileName() is never empty for a named folder. For /opt/app
// and ".orv-staging" this gives /opt/.app.orv-staging: a hidden sibling in the target's own
// folder.
QString besideTarget(const QString &target, const char *suffix)
{
    const QFileInfo info(QDir::cleanPath(target));
    return info.path() + QStringLiteral("/.") + info.fileName() + QLatin1String(suffix);
}

} // namespace

QString StagedInstall::stagingPath(const QString &target)
{
    return besideTarget(target, ".orv-staging");
}

QString StagedInstall::previousPath(const QString &target)
{
    return besideTarget(target, ".orv-previous");
}

void StagedInstall::expectTarget(bool exists, quint64 device, quint64 inode)
{
    m_expectationSet = true;
    m_expectExists = exists;
    m_expectDevice = device;
    m_expectInode = inode;
}

bool StagedInstall::fail(const QString &reason)
{
    m_error = reason;
    qCWarning(lcSetup).noquote() << "install failed:" << reason;
    return false;
}

bool StagedInstall::isPrivateFolder(const QString &path)
{
    const Privileges::Entry entry = Privileges::inspect(path);
    // 077 masks the group and other permission bits, so any one of them being set fails the test.
    return entry.exists && entry.isFolder && !entry.isLink && entry.owner == Privileges::currentUser()
        && (entry.mode & 077) == 0;
}
