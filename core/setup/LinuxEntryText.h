#pragma once

#include <QByteArray>
#include <QString>

// The text of the run scripts and desktop entries that start the installed client
// through pkexec, passing the scripts' arguments on. Paths are quoted for the shell and
// for the Exec key, so an install folder with spaces or quotes works and cannot inject
// commands.
class LinuxEntryText
{
public:
    // `program` is the file inside `installPath` to start ("ORV", "Uninstall").
    // `uninstallerSpacing` keeps the spacing of the uninstaller's line.
    static QByteArray runScript(const QString &installPath, const QString &program,
                                bool uninstallerSpacing);
    static QByteArray desktopEntry(const QString &installPath, bool withScheme);

    static QString shellQuote(const QString &text);
    static QString execQuote(const QString &text);
    static QString escapeValue(const QString &text);

private:
    // The program as env's command word.
    static QString programWord(const QString &path);
};
