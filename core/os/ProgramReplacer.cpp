#include "ProgramReplacer.h"

#include "OsLogCategories.h"

#include <QFile>
#include <QFileInfo>
#include <QtDebug>

ProgramReplacer::ProgramReplacer(const QString &folder, const QString &name, const QString &newName)
    : m_folder(folder), m_name(name), m_newName(newName)
{
}

QString ProgramReplacer::programPath() const
{
    return m_folder + QLatin1Char('/') + m_name;
}

QString ProgramReplacer::newProgramPath() const
{
    return m_folder + QLatin1Char('/') + m_newName;
}

QString ProgramReplacer::backupPath() const
{
    return programPath() + QStringLiteral(".old");
}

ProgramReplacer::Result ProgramReplacer::run()
{
    const QString program = programPath();
    const QString fresh = newProgramPath();
    const QString backup = backupPath();
    // A link would become the program, and the rights given to it would go to whatever
    // it points at.
    const QFileInfo download(fresh);
    if (!download.isFile() || download.isSymLink())
        return NoNewProgram;

    m_hadOld = QFileInfo::exists(program);
    QFile::Permissions oldPermissions;
    if (m_hadOld) {
        oldPermissions = QFile::permissions(program);
        // A backup left by an interrupted run is stale once the program is back.
        if (QFileInfo::exists(backup) && !QFile::remove(backup))
            return OldNotMovable;
        if (!QFile::rename(program, backup))
            return OldNotMovable;
    }

    if (!QFile::rename(fresh, program)) {
        if (m_hadOld && !QFile::rename(backup, program)) {
            qCWarning(lcOs) << "old program could not be put back; it stays at" << backup;
            return RestoreFailed;
        }
        return RenameFailed;
    }

    // A download arrives without the right to run; it gets the old program's rights.
    if (!(QFile::permissions(program) & QFile::ExeOwner)) {
        QFile::setPermissions(program, m_hadOld ? oldPermissions
                                                : QFile::permissions(program) | QFile::ExeOwner
                                                      | QFile::ExeGroup | QFile::ExeOther);
    }
    if (m_hadOld && !QFile::remove(backup))
        qCWarning(lcOs) << "backup of the old program left behind:" << backup;
    return Replaced;
}
