#include "DirectoryCopier.h"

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
    return inner == outer || inner.startsWith(outer + QLatin1Char('/'));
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

} // namespace

DirectoryCopier::DirectoryCopier(QString fromDir, QString toDir, bool coverFileIfExist)
    : m_from(std::move(fromDir)), m_to(std::move(toDir)), m_cover(coverFileIfExist)
{
}

bool DirectoryCopier::fail(const QString &reason)
{
    m_error = reason;
    qWarning().noquote() << "copyDirectoryFiles failed:" << reason;
    return false;
}

qint64 DirectoryCopier::measure(const QString &dir, int depth) const
{
    if (depth > 64)
        return 0;
    qint64 sum = 0;
    for (const QFileInfo &info : listEntries(dir)) {
        if (info.isDir())
            sum += measure(info.filePath(), depth + 1);
        else if (info.isFile())
            sum += info.size();
    }
    return sum;
}

bool DirectoryCopier::run()
{
    m_error.clear();
    m_done = 0;
    const QString source = resolved(m_from);
    const QString target = resolved(m_to);
    if (!QFileInfo(m_from).isDir())
        return fail(QStringLiteral("source folder not found: %1").arg(m_from));
    if (isInsideOrSame(target, source))
        return fail(QStringLiteral("target %1 lies inside the source %2").arg(m_to, m_from));
    m_total = onProgress ? measure(m_from, 0) : 0;
    QStringList chain{source};
    return copyLevel(m_from, m_to, chain);
}

bool DirectoryCopier::copyLevel(const QString &from, const QString &to, QStringList &chain)
{
    QDir target(to);
    if (!target.exists() && !QDir().mkdir(to))
        return fail(QStringLiteral("cannot create folder %1").arg(to));

    for (const QFileInfo &info : listEntries(from)) {
        const QString name = info.fileName();
        const QString dest = to + QLatin1Char('/') + name;
        if (info.isDir()) {
            // A link back to a folder being copied would recurse for ever.
            const QString real = info.canonicalFilePath();
            if (chain.contains(real))
                return fail(QStringLiteral("link loop at %1").arg(info.filePath()));
            chain.append(real);
            const bool ok = copyLevel(info.filePath(), dest, chain);
            chain.removeLast();
            if (!ok)
                return false;
            continue;
        }
        if (!info.isFile()) {
            return fail(info.isSymLink()
                            ? QStringLiteral("dangling link %1").arg(info.filePath())
                            : QStringLiteral("not a regular file: %1").arg(info.filePath()));
        }
        if (m_cover && QFileInfo::exists(dest))
            QFile::remove(dest);
        if (QFileInfo::exists(dest))
            return fail(QStringLiteral("target file exists: %1").arg(dest));
        QFile source(info.filePath());
        if (!source.copy(dest)) {
            return fail(QStringLiteral("cannot copy %1 to %2: %3")
                            .arg(info.filePath(), dest, source.errorString()));
        }
        m_done += info.size();
        if (onProgress)
            onProgress(m_done, m_total);
    }
    if (onLevelDone)
        onLevelDone();
    return true;
}
