#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class DirectoryScan;

// Recursive folder copy behind Operating::copyDirectoryFiles and the staged install. Holds
// no Qt object, so a worker thread can run it without anything on the GUI side staying
// alive. On Linux it follows one walk of the source (DirectoryScan) and writes only
// relative to folders it opened itself: every folder and file it makes is created
// exclusively (never through a link), 0700 or 0600 until it gets its final mode on the
// open descriptor, whatever the umask.
class DirectoryCopier
{
public:
    DirectoryCopier(QString fromDir, QString toDir, bool coverFileIfExist);
    ~DirectoryCopier();

    // Called once for every folder level that was copied completely, innermost first.
    std::function<void()> onLevelDone;
    // Called with the bytes copied so far and the bytes of the whole tree (measured before
    // the copy starts): after each file, and within a large file at least every 4 MiB.
    std::function<void(qint64 done, qint64 total)> onProgress;

    // Checked before every entry (and within large files); once set, run() stops and fails
    // with "cancelled".
    void setCancelFlag(const std::atomic_bool *cancel) { m_cancel = cancel; }
    // Regular files of this account get a second name (a hard link) instead of a copy where
    // the file system allows; links, other accounts' files and the rest are copied.
    void setLinkFiles(bool link) { m_link = link; }
    // The walk of the source made beforehand (DirectoryScan::of(fromDir)); run() makes its
    // own without one.
    void setScan(std::shared_ptr<const DirectoryScan> scan);
    // The modes of an installation instead of the source's: folders and files with an
    // execute bit 0755, other files 0644, never set-ID or writable by others.
    void setInstalledModes(bool installed) { m_installedModes = installed; }

    bool run();
    // Linux: copies into the open folder `folder` (the caller made it) instead of toDir,
    // which then only names it in messages.
    bool runInto(int folder);

    // Why run() failed, naming the entry; empty after success.
    QString errorString() const { return m_error; }
    // The files the copy put in place, relative to the target, in the file system's bytes.
    QList<QByteArray> copiedFiles() const { return m_copied; }

private:
    struct Walk;
    bool copyLevel(const QString &from, const QString &to, QStringList &chain);
    bool fail(const QString &reason);
    bool cancelled() const;
    qint64 measure(const QString &dir, QStringList &chain) const;

    QString m_from;
    QString m_to;
    bool m_cover;
    bool m_link = false;
    bool m_installedModes = false;
    std::shared_ptr<const DirectoryScan> m_scan;
    QString m_targetReal;
    QString m_error;
    QList<QByteArray> m_copied;
    qint64 m_total = 0;
    qint64 m_done = 0;
    const std::atomic_bool *m_cancel = nullptr;
};
