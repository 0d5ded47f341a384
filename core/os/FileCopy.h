#pragma once

#include <QString>

// Copies one regular file's content and permission bits to a new file. The new file
// appears under its name only when the copy is complete, so a failed copy leaves
// nothing behind. Each platform has its own implementation (FileCopy_*.cpp).
class FileCopy
{
public:
    // False with `error` set when the source cannot be read or the target not written.
    static bool copy(const QString &from, const QString &to, QString *error);
};
