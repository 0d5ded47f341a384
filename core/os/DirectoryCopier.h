#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// Recursive folder copy behind Operating::copyDirectoryFiles. Holds no Qt object, so a
// worker thread can run it without anything on the GUI side staying alive.
class DirectoryCopier
{
public:
    DirectoryCopier(QString fromDir, QString toDir, bool coverFileIfExist);

    // Called once for every folder level that was copied completely, innermost first.
    std::function<void()> onLevelDone;
    // Called after each file with the bytes copied so far and the bytes of the whole tree
    // (the total is measured before the copy starts).
    std::function<void(qint64 done, qint64 total)> onProgress;

    // Checked before every entry; once set, run() stops and fails with "cancelled".
    void setCancelFlag(const std::atomic_bool *cancel) { m_cancel = cancel; }
    // Regular files of this account get a second name (a hard link) instead of a copy where
    // the file system allows; links, other accounts' files and the rest are copied.
    void setLinkFiles(bool link) { m_link = link; }

    bool run();

    // Why run() failed, naming the entry; empty after success.
    QString errorString() const { return m_error; }

private:
    bool copyLevel(const QString &from, const QString &to, QStringList &chain);
    bool fail(const QString &reason);
    bool cancelled() const;
    qint64 measure(const QString &dir, QStringList &chain) const;

    QString m_from;
    QString m_to;
    bool m_cover;
    bool m_link = false;
    QString m_targetReal;
    QString m_error;
    qint64 m_total = 0;
    qint64 m_done = 0;
    const std::atomic_bool *m_cancel = nullptr;
};
