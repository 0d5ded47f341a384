/*
 * Holds the copier's platform-independent parts: construction, the shared scan, error recording
 * with a warning in the log, and the cancel check.
 */
#include "DirectoryCopier.h"

#include "DirectoryScan.h"
#include "OsLogCategories.h"

#include <QtDebug>

DirectoryCopier::DirectoryCopier(QString fromDir, QString toDir, bool coverFileIfExist)
    : m_from(std::move(fromDir)), m_to(std::move(toDir)), m_cover(coverFileIfExist)
{
}

DirectoryCopier::~DirectoryCopier() = default;

void DirectoryCopier::setScan(std::shared_ptr<const DirectoryScan> scan)
{
    m_scan = std::move(scan);
}

bool DirectoryCopier::fail(const QString &reason)
{
    m_error = reason;
    qCWarning(lcOs).noquote() << "copyDirectoryFiles failed:" << reason;
    return false;
}

bool DirectoryCopier::cancelled() const
{
    // Without a flag set a copy cannot be cancelled.
    return m_cancel && m_cancel->load();
}
