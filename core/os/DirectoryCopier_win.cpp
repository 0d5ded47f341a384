#include "DirectoryCopier.h"
#include "FileCopy.h"
#include "OsLogCategories.h"
#include "Privileges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace {

// Same order and visibility as a default QDir listing, but special entries (broken
// links, FIFOs, sockets, devices) are listed too so that they can be reported
// instead of silently left out.
QFileInfoList listEntries(const QString &dir)
{
    return QDir(dir).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name | QDir::IgnoreCase);
}

bool isInsideOrSame(const QString &inner, const QString &outer)
{
    const QString prefix = outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/');
    return inner == outer || inner.startsWith(prefix);
}

// Absolute path with links resolved as far as the path exists.
QString resolved(const QString &path)
{
    QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    return parent.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                            : parent + QLatin1Char('/') + info.fileName();
}

// A dangling link "exists" only as a link; it still occupies the name.
bool occupied(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

qint64 DirectoryCopier::measure(const QString &dir, QStringList &chain) const
{
    qint64 sum = 0;
    for (const QFileInfo &info : listEntries(dir)) {
        if (info.isDir()) {
            const QString real = info.canonicalFilePath();
            if (chain.contains(real))
                continue; // the copy itself stops at this loop
            chain.append(real);
            sum += measure(info.filePath(), chain);
            chain.removeLast();
        } else if (info.isFile()) {
            sum += info.size();
        }
    }
    return sum;
}

bool DirectoryCopier::run()
{
    m_error.clear();
    m_done = 0;
    m_total = 0;
    const QString source = resolved(m_from);
    m_targetReal = resolved(m_to);
    if (!QFileInfo(m_from).isDir())
        return fail(QStringLiteral("source folder not found: %1").arg(m_from));
    if (isInsideOrSame(m_targetReal, source))
        return fail(QStringLiteral("target %1 lies inside the source %2").arg(m_to, m_from));
    QStringList chain{source};
    if (onProgress)
        m_total = measure(m_from, chain);
    if (!copyLevel(m_from, m_to, chain))
        return false;
    // Files reached only by their bytes count in one figure and not the other; the end is the whole.
    if (onProgress && m_done != m_total)
        onProgress(m_total, m_total);
    return true;
}

bool DirectoryCopier::copyLevel(const QString &from, const QString &to, QStringList &chain)
{
    // An unreadable folder lists as empty; copying "nothing" would report success.
    if (!QFileInfo(from).isReadable())
        return fail(QStringLiteral("cannot read folder %1").arg(from));
    // A link where a folder goes would carry the copy out of the target.
    if (QFileInfo(to).isSymLink() && !(m_cover && QFile::remove(to)))
        return fail(QStringLiteral("target folder is a link: %1").arg(to));
    if (!QFileInfo(to).isDir() && !QDir().mkdir(to)) {
        // errno still holds the cause of the failed mkdir (no permission, no parent, ...).
        return fail(QStringLiteral("cannot create folder %1: %2").arg(to, qt_error_string()));
    }

    // Names the listing cannot spell are copied by their bytes.
    QStringList unreachable;
    for (const QByteArray &raw : FileCopy::unreachableNames(from)) {
        unreachable << QFile::decodeName(raw);
        if (cancelled())
            return fail(QStringLiteral("cancelled"));
        QString error;
        if (!FileCopy::copyByName(from, to, raw, false, &error))
            return fail(QStringLiteral("cannot copy %1").arg(error));
    }

    for (const QFileInfo &info : listEntries(from)) {
        if (cancelled())
            return fail(QStringLiteral("cancelled"));
        const QString name = info.fileName();
        if (unreachable.contains(name))
            continue;
        const QString dest = to + QLatin1Char('/') + name;
        if (info.isDir()) {
            // A link back to a folder being copied would recurse for ever.
            const QString real = info.canonicalFilePath();
            if (chain.contains(real))
                return fail(QStringLiteral("link loop at %1").arg(info.filePath()));
            // A link into the target would copy the growing copy into itself.
            if (isInsideOrSame(real, m_targetReal))
                return fail(QStringLiteral("link into the target at %1").arg(info.filePath()));
            chain.append(real);
            const bool ok = copyLevel(info.filePath(), dest, chain);
            chain.removeLast();
            if (!ok)
                return false;
            continue;
        }
        if (!info.isFile()) {
            // Nothing a client could use: left out, and the copy goes on.
            qCWarning(lcOs).noquote() << "copyDirectoryFiles left out"
                                 << (info.isSymLink() ? QStringLiteral("dangling link") : QStringLiteral("special file"))
                                 << info.filePath();
            continue;
        }
        if (m_cover && occupied(dest)) {
            QFile old(dest);
            if (!old.remove())
                return fail(QStringLiteral("cannot remove %1: %2").arg(dest, old.errorString()));
        }
        if (occupied(dest))
            return fail(QStringLiteral("target file exists: %1").arg(dest));
        QString error;
        // Another account's file keeps its owner when linked: it is copied.
        const bool linked = m_link && !info.isSymLink() && info.ownerId() == Privileges::currentUser();
        if (!(linked ? FileCopy::carry(info.filePath(), dest, &error) : FileCopy::copy(info.filePath(), dest, &error)))
            return fail(QStringLiteral("cannot copy %1 to %2: %3").arg(info.filePath(), dest, error));
        m_done += info.size();
        if (onProgress)
            onProgress(m_done, m_total);
    }
    if (onLevelDone)
        onLevelDone();
    return true;
}
