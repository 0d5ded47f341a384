#pragma once

#include "ReleaseSignature.h"

#include <QString>

// Puts a downloaded program in place of the old one, checked first: it must be a program
// for this platform and carry the publisher's signature of its kind (ReleaseSignature),
// kept beside it as "<download>.sig". What goes in place is a copy written from the very
// bytes that were checked, so a file changed after the check never takes the program's
// place. The folder is never without a working copy: the old program moves aside as
// "<name>.previous", comes back when the new one cannot take its place, and stays until
// keepNew() (the new one is good) or putPreviousBack().
class ProgramReplacer
{
public:
    enum Result {
        Replaced,
        NoNewProgram,      // the download is missing or a link; nothing touched
        EmptyNewProgram,   // the download is empty; nothing touched
        NotAProgram,       // not a program for this platform; nothing touched
        NotVerified,       // no signature of it by a pinned key; nothing touched
        OldNotMovable,     // the old program could not be moved aside; nothing touched
        NotWritten,        // the checked copy could not be written; nothing touched
        RenameFailed,      // the new file could not take its place; old one restored
        RestoreFailed      // as RenameFailed, and the old one stays under previousPath()
    };

    ProgramReplacer(const QString &folder, const QString &name, const QString &newName, ReleaseSignature::Kind kind);

    Result run();
    // Why run() refused or failed, for the log ("signature does not verify", ...).
    QString failure() const { return m_failure; }
    bool hadOldProgram() const { return m_hadOld; }

    // After Replaced: the earlier program goes for good.
    bool keepNew();
    // After Replaced: the earlier program takes its place again and the new one is removed;
    // false (nothing changed) when there was no earlier program.
    bool putPreviousBack();

    QString programPath() const;
    QString newProgramPath() const;
    QString previousPath() const;

private:
    // A short text naming the platform a program's first bytes are for (format and
    // machine); empty when they are not a program's. One per platform.
    static QByteArray platformOf(const QByteArray &head);
    Result refuse(Result result, const QString &failure);
    Result copyChecked(const QString &staging);

    QString m_folder;
    QString m_name;
    QString m_newName;
    ReleaseSignature::Kind m_kind;
    bool m_hadOld = false;
    QString m_failure;
};
