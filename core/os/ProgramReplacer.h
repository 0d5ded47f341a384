#pragma once

#include <QString>

// Puts a downloaded program in place of the old one without ever leaving the folder
// without a working copy: the old file is moved aside, the new one renamed into its
// place, and the old one restored when that fails. The backup goes only after success.
class ProgramReplacer
{
public:
    enum Result {
        Replaced,
        NoNewProgram,      // the downloaded file is missing or a link; nothing touched
        OldNotMovable,     // the old program could not be moved aside; nothing touched
        RenameFailed,      // the new file could not take its place; old one restored
        RestoreFailed      // as RenameFailed, and the old one stays under backupPath()
    };

    ProgramReplacer(const QString &folder, const QString &name, const QString &newName);

    Result run();
    bool hadOldProgram() const { return m_hadOld; }
    QString programPath() const;
    QString newProgramPath() const;
    QString backupPath() const;

private:
    QString m_folder;
    QString m_name;
    QString m_newName;
    bool m_hadOld = false;
};
