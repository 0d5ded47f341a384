#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include <sys/stat.h>

// Unix only, for the *_unix.cpp files: folders reached through descriptors this process
// opened itself, one name at a time, so that no later lookup resolves a path another
// account could have changed since it was checked. Paths are in the file system's bytes.
namespace Descriptors {

// An owned descriptor, closed when it goes.
class Fd
{
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd &&other) noexcept : m_fd(other.release()) {}
    Fd &operator=(Fd &&other) noexcept
    {
        reset(other.release());
        return *this;
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd() { reset(); }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1);

private:
    int m_fd = -1;
};

// Calls `visit` with every name in the open folder `fd` but "." and "..", and its type as
// the listing gives it (DT_UNKNOWN where the file system does not say), until `visit`
// returns false. False, with errno set, when the folder cannot be listed.
bool forEachName(int fd, const std::function<bool(const char *name, unsigned char type)> &visit);

// Why another account could change what root keeps in the entry `st` (named `path` in
// the text): it is owned by another account, or writable by its group or others (a
// sticky folder is safe for the entries root owns in it). Empty when neither.
QString rootRuleProblem(const QByteArray &path, const struct stat &st);

struct OpenResult {
    Fd fd;
    QString problem;      // why it failed, naming the entry
    bool missing = false; // a name on the way does not exist
};

// Opens folder `path` (absolute) from "/" one name at a time, never following a link by
// the system's own lookup. With `checked`, every folder on the way and the folder itself
// must pass rootRuleProblem(), and a link on the way is followed only when root owns it
// (its target is looked up the same way); with `noLinks` a link on the way fails.
OpenResult openFolder(const QByteArray &path, bool checked, bool noLinks = false);

// openFolder() of the folder holding `path`; `name` gets the last name of `path`.
OpenResult openParent(const QByteArray &path, bool checked, QByteArray *name);

// The first entry inside the open folder `fd` (named `shown`) that breaks
// rootRuleProblem(), links included and never followed; empty when there is none.
QString rootTreeProblem(int fd, const QByteArray &shown);

// Creates folder `name` in the open folder `parent` and opens it: only this process's new
// folder is ever returned (mode 0700 until the caller sets the final one). An existing
// name fails with EEXIST in `error`.
Fd makeFolder(int parent, const QByteArray &name, int *error);

// Removes the entry `name` of the open folder `parent` with everything below it, never
// following a link or entering another file system (TreeRemoval). False with `error`
// naming the first entry that stayed (`shown` names `name` in it).
bool removeTree(int parent, const QByteArray &name, const QByteArray &shown, QString *error,
                const std::function<void(qint64 removed, qint64 total)> &progress = nullptr);

// The folder of this account's lock files, opened, and its path: as root "/run/OrvVPN"
// (made 0700 in "/run", root's alone), otherwise the account's runtime folder
// (XDG_RUNTIME_DIR, else /run/user/<uid>) when no one else may write there. Invalid
// with `error` set when there is none.
Fd lockFolder(QByteArray *path, QString *error);

// The most copyContent() copies between two calls of its `advance`.
constexpr qint64 kCopyStep = qint64(4) << 20;

// Copies what is left of the open file `in` to `out`, in the kernel where the two file
// systems allow it, and tells `advance` of every step of at most kCopyStep; `advance`
// returning false stops the copy ("cancelled"). False with `reason` set on failure.
bool copyContent(int in, int out, QString *reason, const std::function<bool(qint64 bytes)> &advance = nullptr);

QString errnoText(int error);

} // namespace Descriptors
