#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Copies one regular file's content and permission bits to a new file. The new file
// appears under its name only when the copy is complete, so a failed copy leaves
// nothing behind. The Windows copy works by paths through it (FileCopy_win.cpp); the
// Linux copy works through descriptors (DirectoryCopier_unix.cpp, Descriptors).
class FileCopy
{
public:
    // False with `error` set when the source cannot be read or the target not written.
    static bool copy(const QString &from, const QString &to, QString *error);

    // Puts the entry `from` (a file, link or special file; never followed) at the new name
    // `to` as a hard link, or as a copy where the file system cannot link.
    static bool carry(const QString &from, const QString &to, QString *error);

    // Names in folder `dir` that QString paths cannot reach, because they are not valid in
    // the file-name encoding; they are handled by their bytes below.
    static QList<QByteArray> unreachableNames(const QString &dir);

    // copy() or carry() for such a name, from folder `fromDir` to folder `toDir`. Folders
    // and special files under such names are refused with a message; carry() leaves a
    // name that `toDir` already has alone.
    static bool copyByName(const QString &fromDir, const QString &toDir, const QByteArray &name,
                           bool carry, QString *error);

    // Swaps the two existing entries `a` and `b` (in one folder) in one step, so that
    // neither name is ever missing. False, with nothing changed, where the file system
    // or the system cannot; `error` says why.
    static bool exchange(const QString &a, const QString &b, QString *error);
};
