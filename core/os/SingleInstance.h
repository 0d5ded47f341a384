#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Keeps a program to one running copy per user: a lock file named after the program in a
// folder only that user can write (Linux: the runtime folder, XDG_RUNTIME_DIR or
// /run/user/<uid>, when it is the account's alone, as root else "/run/OrvVPN", others
// else their home folder; never a shared temporary folder). A lock
// left by a copy that no longer runs is taken over; the lock is released when this
// object goes.
class SingleInstance
{
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // False when another running copy holds `name`'s lock (or it cannot be created).
    bool acquire(const QString &name);

    static QString lockPath(const QString &name);

private:
    std::unique_ptr<QLockFile> lock;
};
