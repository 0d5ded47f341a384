#include "LinuxEntryText.h"

#include <QStringList>

#include <algorithm>

namespace {

bool needsQuotes(const QString &text)
{
    const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return text.isEmpty() || std::any_of(text.cbegin(), text.cend(), [&reserved](QChar c) { return reserved.contains(c); });
}

// Why `texts` cannot carry `path`: a control character, or `special`; empty when they can.
QString refusal(const char *texts, const QString &path, QChar special)
{
    QString what;
    for (const QChar c : path) {
        if (c.category() == QChar::Other_Control) {
            what = QStringLiteral("the control character U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            break;
        }
        if (!special.isNull() && c == special && what.isEmpty())
            what = QStringLiteral("\"%1\"").arg(special);
    }
    return what.isEmpty() ? QString() : QStringLiteral("the %1 cannot carry %2 in %3").arg(QLatin1String(texts), what, path);
}

} // namespace

QString LinuxEntryText::shellQuote(const QString &text)
{
    // Double quotes with the four characters that stay special inside them escaped.
    QString quoted;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString LinuxEntryText::escapeValue(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

QString LinuxEntryText::execQuote(const QString &text)
{
    // An Exec argument with a reserved character is quoted like the shell's double quotes;
    // a plain one stays bare, as simple launchers take the first word as the program. "%"
    // starts a field code: a bare one is doubled, and a quoted one never comes here
    // (entryRefusal). The value as a whole is escaped like any other.
    const QString quoted = needsQuotes(text) ? shellQuote(text) : QString(text).replace(QLatin1Char('%'), QStringLiteral("%%"));
    return escapeValue(quoted);
}

QString LinuxEntryText::scriptRefusal(const QString &installPath)
{
    return refusal("run scripts", installPath, QLatin1Char(':'));
}

QString LinuxEntryText::entryRefusal(const QString &installPath)
{
    // GLib loads no "%" inside a quoted Exec argument.
    const bool quoted = needsQuotes(installPath + QStringLiteral("/OrvRun.sh"));
    return refusal("desktop entries", installPath, quoted ? QLatin1Char('%') : QChar());
}

QString LinuxEntryText::programWord(const QString &path)
{
    // env takes any word holding "=" for a setting, never for the program: such a path is
    // started by a shell that gets it as its $0.
    if (path.contains(QLatin1Char('=')))
        return QStringLiteral("/bin/sh -c 'exec \"$0\" \"$@\"' ") + shellQuote(path);
    return shellQuote(path);
}

QByteArray LinuxEntryText::runScript(const QString &installPath, const QString &program,
                                     bool uninstallerSpacing, bool elevate, QString *error)
{
    const QString refusal = scriptRefusal(installPath);
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return QByteArray();
    }
    const QString gap = uninstallerSpacing ? QStringLiteral("  ") : QStringLiteral(" ");
    const QString line = (elevate ? QStringLiteral("pkexec env DISPLAY=\"$DISPLAY\" XAUTHORITY=\"$XAUTHORITY\" ")
                                  : QStringLiteral("env "))
        + QStringLiteral("LD_LIBRARY_PATH=") + shellQuote(installPath + QStringLiteral("/lib"))
        + gap + QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH=") + shellQuote(installPath + QStringLiteral("/plugins"))
        + gap + QStringLiteral("QML2_IMPORT_PATH=") + shellQuote(installPath + QStringLiteral("/qml"))
        + QStringLiteral("  ") + programWord(installPath + QLatin1Char('/') + program)
        + QStringLiteral(" \"$@\"");
    return (QStringLiteral("#!/bin/sh\n") + line + QLatin1Char('\n')).toUtf8();
}

bool LinuxEntryText::needsLauncher(const QString &installPath)
{
    return needsQuotes(installPath + QStringLiteral("/OrvRun.sh"));
}

QByteArray LinuxEntryText::launcher(const QString &installPath)
{
    return (QStringLiteral("#!/bin/sh\nexec ") + shellQuote(installPath + QStringLiteral("/OrvRun.sh"))
            + QStringLiteral(" \"$@\"\n")).toUtf8();
}

QByteArray LinuxEntryText::desktopEntry(const QString &installPath, bool withScheme, QString *error,
                                        const QString &launcher)
{
    const QString refusal = entryRefusal(installPath);
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return QByteArray();
    }
    QStringList lines{
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=ORV"),
        QStringLiteral("GenericName=ORV"),
        QStringLiteral("Terminal=false"),
        // The URL an orv:// link is opened with goes on to the client.
        QStringLiteral("Exec=") + execQuote(launcher.isEmpty() ? installPath + QStringLiteral("/OrvRun.sh") : launcher)
            + (withScheme ? QStringLiteral(" %u") : QString()),
        QStringLiteral("Icon=") + escapeValue(installPath + QStringLiteral("/OrvIcon.png")),
        QStringLiteral("Categories=Development;"),
    };
    // Launchers look schemes up in lower case.
    if (withScheme)
        lines << QStringLiteral("MimeType=x-scheme-handler/orv;");
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}
