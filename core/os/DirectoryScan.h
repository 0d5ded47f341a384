#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// One walk of a folder tree, made before it is copied: what is there, with sizes, modes and
// owners, in the order the copy takes it (names sorted ignoring case, hidden names left
// out, links taken as what they point to). The preflight counts the space from it and the
// copy follows it, so the source is listed once.
class DirectoryScan
{
public:
    enum Kind { Folder, File, Other };
    struct Entry {
        int parent = -1;
        QByteArray name; // the file system's bytes
        Kind kind = Other;
        bool link = false;
        qint64 size = 0;
        uint mode = 0; // permission bits with set-ID and sticky bits
        uint owner = 0;
        quint64 device = 0;
        quint64 inode = 0;
        int firstChild = 0; // the children lie together, from here
        int children = 0;
    };

    // Walks `folder`; a failure (no such folder, one that cannot be read, a link loop) is
    // kept in errorString(), and what could be walked stays in entries().
    static std::shared_ptr<const DirectoryScan> of(const QString &folder);

    QString folder() const { return m_folder; }
    bool ok() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    // [0] is the folder itself.
    const std::vector<Entry> &entries() const { return m_entries; }
    // The files' sizes.
    qint64 bytes() const;
    // What the tree takes on a file system of `blockSize`: every file rounded up to whole
    // blocks, and a block for every folder.
    qint64 blockBytes(qint64 blockSize) const;
    // The path of entry `index` below the folder, "/"-separated.
    QByteArray relativePath(int index) const;

private:
    DirectoryScan() = default;

    QString m_folder;
    QString m_error;
    std::vector<Entry> m_entries;
};
