#pragma once

#include <QByteArray>
#include <QString>

// The text of the run scripts and desktop entries that start the installed client, as
// administrator through pkexec for a system-wide installation, as the user for their own,
// passing the scripts' arguments on. Paths are quoted for the shell and for the Exec key,
// so an install folder with spaces or quotes works and cannot inject commands.
class LinuxEntryText
{
public:
    // `program` is the file inside `installPath` to start ("ORV", "Uninstall").
    // `uninstallerSpacing` keeps the spacing of the uninstaller's line; `elevate` starts
    // the program through pkexec with the display variables. Empty, with `error` set,
    // for a path the text cannot carry (scriptRefusal()).
    static QByteArray runScript(const QString &installPath, const QString &program,
                                bool uninstallerSpacing, bool elevate, QString *error = nullptr);
    // Empty, with `error` set, for a path the entry cannot carry (entryRefusal()). The Exec
    // line names `launcher` when given, else the run script.
    static QByteArray desktopEntry(const QString &installPath, bool withScheme, QString *error = nullptr,
                                   const QString &launcher = QString());
    // Whether the entries start the client through a launcher outside the installation:
    // launchers that split the Exec line at every space, ignoring quotes (xdg-open), or
    // read quotes in their own way (dex), start a program only by a path without them.
    static bool needsLauncher(const QString &installPath);
    // The launcher's text: the run script, with the launcher's arguments.
    static QByteArray launcher(const QString &installPath);

    // Why `installPath` cannot go into a run script: ":" splits the library and plug-in
    // search paths, a control character the command. Empty when it can.
    static QString scriptRefusal(const QString &installPath);
    // Why it cannot go into a desktop entry: a control character, or "%" in a path the
    // Exec line must quote, which GLib does not load. Empty when it can.
    static QString entryRefusal(const QString &installPath);

    static QString shellQuote(const QString &text);
    static QString execQuote(const QString &text);
    static QString escapeValue(const QString &text);

private:
    // The program as env's command word.
    static QString programWord(const QString &path);
};
