#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What a path really is when a folder is mounted in a second place (a bind mount): the
// system's table of mounts (/proc/self/mountinfo) says which folder of which file system
// a mount shows. Where there is no such table (Windows) every path is what it says.
class MountTable
{
public:
    // `path` (absolute, links resolved) spelt through the mount that shows its file system
    // from its top, where one does: a folder bind-mounted from /home/eve/share to /srv/x
    // makes /srv/x/a "/home/eve/share/a". Otherwise `path` itself.
    static QString realPath(const QString &path);
    // Every mount point, in the file system's bytes, as the table lists them.
    static QList<QByteArray> mountPoints();
};
