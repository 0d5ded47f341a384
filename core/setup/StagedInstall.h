#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class DirectoryScan;

// Puts a new installation in place of an earlier one so that the target path always
// holds one complete installation: the distribution is copied into a staging folder
// beside the target (same file system), the earlier installation's own files (settings,
// logs, downloads) are linked into it, and only then are the two swapped by renames.
// Holds no Qt object, so a worker thread can run it; one object serves a whole run.
//
// On Linux the target's folder is opened once, from "/" one name at a time (as root only
// through folders no other account can change), and everything beside and below the
// target is reached relative to it: the staging folder is made new (0700, a leftover of
// this account removed first, another account's left alone and the run refused), the
// copy and the carry-over write only through descriptors, and the swap renames within
// that folder without ever replacing a target that was not there at the preflight.
class StagedInstall
{
public:
    StagedInstall(QString distribution, QString target);
    ~StagedInstall();
    StagedInstall(const StagedInstall &) = delete;
    StagedInstall &operator=(const StagedInstall &) = delete;

    static QString stagingPath(const QString &target);
    static QString previousPath(const QString &target);

    // Tidies what an interrupted run left beside `target`: an earlier installation that
    // was renamed aside and not replaced goes back; staging and previous folders go.
    static void recover(const QString &target);

    // Called after each copied file with the bytes copied so far and the whole size.
    std::function<void(qint64 done, qint64 total)> onProgress;
    void setCancelFlag(const std::atomic_bool *cancel) { m_cancel = cancel; }
    // The distribution is thrown away after the run (the package's temporary folder): its
    // files may be linked into place instead of copied, if no other account can enter the
    // folder that holds it and the target is on the same file system.
    void setDistributionIsDisposable(bool disposable) { m_disposable = disposable; }
    // The walk of the distribution the preflight made; stage() makes its own without one.
    void setScan(std::shared_ptr<const DirectoryScan> scan) { m_scan = std::move(scan); }
    // What the preflight found at the target: nothing, or the entry with this device and
    // file number. A target that is not what the preflight found is never carried from
    // or replaced: stage() and swap() fail and leave it as it is.
    void expectTarget(bool exists, quint64 device = 0, quint64 inode = 0);

    // Fills the staging folder. On failure (or cancel) the staging folder is removed
    // again and the target was never touched.
    bool stage();
    QString stagingFolder() const { return stagingPath(m_target); }
    // The files that stage() copied from the distribution, relative, in the file
    // system's bytes (carried-over files are not among them).
    QList<QByteArray> installedFiles() const { return m_files; }

    // Renames the earlier installation aside and the staging folder into its place. On
    // failure the earlier installation is back under its name.
    bool swap();
    // Removes the earlier installation that swap() renamed aside.
    bool removePrevious();
    // Removes the staging folder.
    void discard();

    QString errorString() const { return m_error; }

    struct Native; // per platform: the opened folders, or nothing

private:
    // A folder no other account can enter: this account's own, with no permission for its
    // group or for others.
    static bool isPrivateFolder(const QString &path);
    bool carryLevel(const QString &from, const QString &to);
    bool carryEntry(const QString &from, const QString &to);
    bool settleModes(const QString &dir);
    void listFiles(const QString &dir, const QByteArray &prefix);
    bool fail(const QString &reason);

    QString m_distribution;
    QString m_target;
    QString m_error;
    QList<QByteArray> m_files;
    const std::atomic_bool *m_cancel = nullptr;
    bool m_disposable = false;
    std::shared_ptr<const DirectoryScan> m_scan;
    bool m_expectationSet = false;
    bool m_expectExists = false;
    quint64 m_expectDevice = 0;
    quint64 m_expectInode = 0;
    std::unique_ptr<Native> m_native;
};
