#include "MountTable.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

namespace {

struct Mount {
    QByteArray device; // major:minor
    QByteArray root;   // the folder of the file system it shows
    QByteArray point;  // where
};

// Space, tab, newline and backslash come as octal escapes.
QByteArray unescaped(const QByteArray &field)
{
    QByteArray out;
    for (int i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            out += char(field.mid(i + 1, 3).toInt(nullptr, 8));
            i += 3;
        } else {
            out += field.at(i);
        }
    }
    return out;
}

bool within(const QByteArray &inner, const QByteArray &outer)
{
    return inner == outer || outer == "/" || inner.startsWith(outer + '/');
}

QByteArray below(const QByteArray &path, const QByteArray &base)
{
    return base == "/" ? path : path.mid(base.size());
}

QList<Mount> readTable()
{
    QList<Mount> mounts;
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return mounts;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() >= 5)
            mounts.append({fields.at(2), unescaped(fields.at(3)), unescaped(fields.at(4))});
    }
    return mounts;
}

} // namespace

QString MountTable::realPath(const QString &path)
{
    const QList<Mount> mounts = readTable();
    QByteArray current = QFile::encodeName(QDir::cleanPath(path));
    // A mount may show a folder that is itself shown through another: a few rounds at most.
    for (int round = 0; round < 8; ++round) {
        // The mount that holds the path: the deepest, and of equal ones the last (on top).
        int holder = -1;
        for (int i = 0; i < mounts.size(); ++i) {
            if (within(current, mounts.at(i).point)
                && (holder < 0 || mounts.at(i).point.size() >= mounts.at(holder).point.size()))
                holder = i;
        }
        if (holder < 0 || mounts.at(holder).root == "/")
            break;
        const Mount &shown = mounts.at(holder);
        // The same file system mounted from nearer its top.
        int whole = -1;
        for (int i = 0; i < mounts.size(); ++i) {
            const Mount &other = mounts.at(i);
            if (other.device == shown.device && other.root.size() < shown.root.size() && within(shown.root, other.root)
                && (whole < 0 || other.root.size() < mounts.at(whole).root.size()))
                whole = i;
        }
        if (whole < 0)
            break;
        const Mount &top = mounts.at(whole);
        const QByteArray inside = below(shown.root, top.root) + below(current, shown.point);
        current = QFile::encodeName(QDir::cleanPath(QFile::decodeName(top.point + '/' + inside)));
    }
    return QFile::decodeName(current);
}

QList<QByteArray> MountTable::mountPoints()
{
    QList<QByteArray> points;
    for (const Mount &mount : readTable())
        points << mount.point;
    return points;
}
