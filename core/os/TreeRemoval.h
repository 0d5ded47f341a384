#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Removes a folder with everything in it. On Linux the folder is reached from "/" one
// name at a time (as root only through folders no other account can change; otherwise
// the removal refuses, naming the folder), every name below it is looked up once, in the
// folder already opened (openat/unlinkat), and links are removed, never followed: a
// subfolder swapped for a link while the removal runs cannot lead it out of the tree.
// File systems mounted below the folder (also bind mounts from the same disk) are left
// in place and reported, and names in any encoding go.
class TreeRemoval
{
public:
    // Called after each removed entry with the entries removed so far and the number
    // found before the removal began (counting them costs one more walk, made only when
    // this is set).
    std::function<void(qint64 removed, qint64 total)> onProgress;
    // Top-level names that stay; the folder itself then stays too, and that is no failure.
    QStringList keep;

    // Removes `path`; a link or file in its place goes alone, a missing path is no
    // failure. False when something stayed: errorString() names the first such entry.
    bool remove(const QString &path);
    QString errorString() const { return m_error; }

private:
    QString m_error;
};
