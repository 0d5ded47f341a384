#pragma once

#include <QString>

#include <memory>

// One lock per installation folder, taken by Install, Uninstall and the staged install's
// recovery before they change anything there, whatever session or runtime folder they
// run in. As root the lock file lies in "/run/OrvVPN", a folder only root can write,
// named after the folder's path; otherwise beside the folder in its parent, as
// ".<name>.orv-lock". The lock ends with its holder (killed or not); the file goes when
// the lock is released.
class FolderLock
{
public:
    FolderLock();
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Waits up to `waitMs` while another program holds the lock. False when it still
    // does, or when the lock file cannot be made; errorString() says which.
    bool acquire(const QString &folder, int waitMs = 1000);
    void release();
    bool isHeld() const { return bool(m_held); }
    QString folder() const { return m_folder; }
    QString errorString() const { return m_error; }

    static QString busyText(const QString &folder)
    {
        return QStringLiteral("another Install/Uninstall is working on ") + folder;
    }

private:
    struct Held;
    std::unique_ptr<Held> m_held;
    QString m_folder;
    QString m_error;
};
