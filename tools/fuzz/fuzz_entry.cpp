// libFuzzer target for the run scripts and desktop entries of the Linux install. The input
// is the install folder (first byte: which program and entry kind). The Exec line, parsed by
// the desktop entry quoting rules, and the script, split into words as the shell does, must
// start exactly the intended program with nothing else expanded or run.
//
// The shell reading here is small; before fuzzing, it is held against the real /bin/sh, which
// runs scripts for awkward folders with a recording stand-in for pkexec and the program.

#include "FuzzSupport.h"
#include "LinuxEntryText.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace {

// An expansion the shell performs stands in a word as this mark and the variable's name;
// no text decoded from UTF-8 holds a lone surrogate.
const QChar kExpansion(0xDC00);

bool plainShellChar(QChar c)
{
    return c.isLetterOrNumber() ? c.unicode() < 128
                                : QStringLiteral("_=./-").contains(c);
}

// The words of one simple command as /bin/sh splits them. Anything beyond plain words,
// double and single quotes and the expansions $DISPLAY, $XAUTHORITY and $@ inside double
// quotes makes the reading fail: such a script could run or expand something else.
bool shellWords(const QString &command, QStringList *words)
{
    QString word;
    bool inWord = false;
    for (int i = 0; i < command.size(); ++i) {
        const QChar c = command.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord)
                words->append(word);
            word.clear();
            inWord = false;
        } else if (c == QLatin1Char('\'')) {
            const int end = command.indexOf(QLatin1Char('\''), i + 1);
            if (end < 0)
                return false;
            word += command.mid(i + 1, end - i - 1);
            inWord = true;
            i = end;
        } else if (c == QLatin1Char('"')) {
            inWord = true;
            for (++i;; ++i) {
                if (i >= command.size())
                    return false;
                const QChar q = command.at(i);
                if (q == QLatin1Char('"'))
                    break;
                if (q == QLatin1Char('`'))
                    return false;
                if (q == QLatin1Char('\\') && i + 1 < command.size()
                    && QStringLiteral("$`\"\\\n").contains(command.at(i + 1))) {
                    if (command.at(++i) != QLatin1Char('\n'))
                        word += command.at(i);
                } else if (q == QLatin1Char('$')) {
                    const QString rest = command.mid(i + 1);
                    const QString name = rest.startsWith(QLatin1String("DISPLAY\"")) ? QStringLiteral("DISPLAY")
                        : rest.startsWith(QLatin1String("XAUTHORITY\"")) ? QStringLiteral("XAUTHORITY")
                        : rest.startsWith(QLatin1String("@\""))          ? QStringLiteral("@")
                                                                          : QString();
                    if (name.isEmpty())
                        return false;
                    word += kExpansion + name;
                    i += name.size();
                } else {
                    word += q;
                }
            }
        } else if (plainShellChar(c)) {
            word += c;
            inWord = true;
        } else {
            return false;
        }
    }
    if (inWord)
        words->append(word);
    return true;
}

// The words the script must run: env with the four settings, the program, and the
// script's own arguments.
QStringList intendedWords(const QString &folder, const QString &program)
{
    QStringList words{QStringLiteral("pkexec"), QStringLiteral("env"),
                      QStringLiteral("DISPLAY=") + kExpansion + QStringLiteral("DISPLAY"),
                      QStringLiteral("XAUTHORITY=") + kExpansion + QStringLiteral("XAUTHORITY"),
                      QStringLiteral("LD_LIBRARY_PATH=") + folder + QStringLiteral("/lib"),
                      QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH=") + folder + QStringLiteral("/plugins"),
                      QStringLiteral("QML2_IMPORT_PATH=") + folder + QStringLiteral("/qml")};
    const QString path = folder + QLatin1Char('/') + program;
    // env takes a word with "=" as a setting, so such a program goes through a shell.
    if (path.contains(QLatin1Char('=')))
        words << QStringLiteral("/bin/sh") << QStringLiteral("-c") << QStringLiteral("exec \"$0\" \"$@\"");
    return words << path << kExpansion + QStringLiteral("@");
}

// A control character, or one of `special`, in `folder`.
bool inexpressible(const QString &folder, const QString &special)
{
    for (const QChar c : folder) {
        if (c.category() == QChar::Other_Control || special.contains(c))
            return true;
    }
    return false;
}

void checkScript(const QString &folder, const QString &program, bool uninstallerSpacing)
{
    QString error;
    const QString script = QString::fromUtf8(LinuxEntryText::runScript(folder, program, uninstallerSpacing, true, &error));
    if (inexpressible(folder, QStringLiteral(":"))) {
        if (!script.isEmpty() || error.isEmpty())
            fuzz::fail("the script carries a folder it cannot express");
        return;
    }
    const QString head = QStringLiteral("#!/bin/sh\n");
    if (!script.startsWith(head) || !script.endsWith(QLatin1Char('\n')))
        fuzz::fail("the script is not one command after its interpreter line");
    QStringList words;
    if (!shellWords(script.mid(head.size(), script.size() - head.size() - 1), &words))
        fuzz::fail("the script holds shell syntax beyond plain quoted words");
    if (words != intendedWords(folder, program))
        fuzz::fail("the script does not run exactly the intended program");
}

// A desktop entry value with its string escapes resolved; false for an escape it may not hold.
bool entryValue(const QString &raw, QString *value)
{
    for (int i = 0; i < raw.size(); ++i) {
        if (raw.at(i) != QLatin1Char('\\')) {
            *value += raw.at(i);
            continue;
        }
        if (++i >= raw.size())
            return false;
        const int at = QStringLiteral("s\\ntr").indexOf(raw.at(i));
        if (at < 0)
            return false;
        *value += QStringLiteral(" \\\n\t\r").at(at);
    }
    return true;
}

// The arguments of an Exec value: separated by spaces, quoted in double quotes, where a
// backslash keeps '"', '`', '$' and '\'; "%%" is a percent sign, and the one field code
// allowed, "%u", stays as it is when it is a whole bare argument.
bool execArguments(const QString &exec, QStringList *arguments)
{
    QString argument;
    bool inArgument = false;
    bool quoted = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\')) {
                if (++i >= exec.size() || !QStringLiteral("\"`$\\").contains(exec.at(i)))
                    return false;
                argument += exec.at(i);
            } else if (QStringLiteral("`$").contains(c)) {
                return false;
            } else {
                argument += c;
            }
        } else if (c == QLatin1Char(' ')) {
            if (inArgument)
                arguments->append(argument);
            argument.clear();
            inArgument = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inArgument = true;
        } else if (QStringLiteral("\t\n'\\><~|&;$*?#()`").contains(c)) {
            return false;
        } else {
            argument += c;
            inArgument = true;
        }
    }
    if (quoted)
        return false;
    if (inArgument)
        arguments->append(argument);
    for (QString &a : *arguments) {
        if (a == QLatin1String("%u"))
            continue;
        QString plain;
        for (int i = 0; i < a.size(); ++i) {
            if (a.at(i) == QLatin1Char('%')) {
                if (++i >= a.size() || a.at(i) != QLatin1Char('%'))
                    return false;
            }
            plain += a.at(i);
        }
        a = plain;
    }
    return true;
}

void checkDesktopEntry(const QString &folder, bool withScheme)
{
    QString error;
    const QByteArray entry = LinuxEntryText::desktopEntry(folder, withScheme, &error);
    if (entry.isEmpty()) {
        if (error.isEmpty() || !inexpressible(folder, QStringLiteral("%")))
            fuzz::fail("the entry refuses a folder it could express");
        return;
    }
    const QStringList lines = QString::fromUtf8(entry).split(QLatin1Char('\n'));
    QStringList expected{QStringLiteral("[Desktop Entry]"), QStringLiteral("Type=Application"),
                         QStringLiteral("Name=ORV"), QStringLiteral("GenericName=ORV"),
                         QStringLiteral("Terminal=false"), QString(), QString(),
                         QStringLiteral("Categories=Development;")};
    if (withScheme)
        expected << QStringLiteral("MimeType=x-scheme-handler/orv;");
    expected << QString();
    if (lines.size() != expected.size())
        fuzz::fail("the folder changes the entry's lines");
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(QLatin1Char('\r')) || (!expected.at(i).isNull() && lines.at(i) != expected.at(i)))
            fuzz::fail("the folder changes a fixed line of the entry");
    }
    QString exec;
    QStringList arguments;
    if (!lines.at(5).startsWith(QLatin1String("Exec=")) || !entryValue(lines.at(5).mid(5), &exec)
        || !execArguments(exec, &arguments))
        fuzz::fail("the Exec line does not read by the quoting rules");
    QStringList intended{folder + QStringLiteral("/OrvRun.sh")};
    if (withScheme)
        intended << QStringLiteral("%u");
    if (arguments != intended)
        fuzz::fail("the Exec line does not start exactly the run script");
    QString icon;
    if (!lines.at(6).startsWith(QLatin1String("Icon=")) || !entryValue(lines.at(6).mid(5), &icon)
        || icon != folder + QStringLiteral("/OrvIcon.png"))
        fuzz::fail("the Icon line is not the folder's icon");
}

// Runs the script for `folder` (inside `root`) with a pkexec that only runs its arguments
// and a program that writes down the path it was started by.
void checkRealShell(const QString &root, const QString &name)
{
    const QString folder = root + name;
    if (inexpressible(folder, QStringLiteral(":"))) {
        checkScript(folder, QStringLiteral("ORV"), false);
        return;
    }
    const auto writeExecutable = [](const QString &path, const QByteArray &text) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
            fuzz::fail("cannot write a stand-in program");
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    };
    if (!QDir().mkpath(folder))
        fuzz::fail("cannot make an awkward folder");
    writeExecutable(root + QStringLiteral("bin/pkexec"), "#!/bin/sh\nexec \"$@\"\n");
    writeExecutable(folder + QStringLiteral("/ORV"), "#!/bin/sh\nprintf '%s|' \"$0\" \"$@\" > \"$RECORD\"\n");
    writeExecutable(root + QStringLiteral("run.sh"), LinuxEntryText::runScript(folder, QStringLiteral("ORV"), false, true));

    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), root + QStringLiteral("bin:") + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("RECORD"), root + QStringLiteral("record"));
    shell.setProcessEnvironment(environment);
    QFile::remove(root + QStringLiteral("record"));
    const QString url = QStringLiteral("orv://x?a=b c&d=$HOME");
    shell.start(QStringLiteral("/bin/sh"), {root + QStringLiteral("run.sh"), url});
    if (!shell.waitForFinished(10000))
        fuzz::fail("the script did not finish");
    QFile record(root + QStringLiteral("record"));
    if (!record.open(QIODevice::ReadOnly)
        || QString::fromUtf8(record.readAll()) != folder + QStringLiteral("/ORV|") + url + QLatin1Char('|'))
        fuzz::fail("the real shell started something else than the program with the script's arguments");
    checkScript(folder, QStringLiteral("ORV"), false);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    const QString root = fuzz::workDir();
    QDir().mkpath(root + QStringLiteral("bin"));
    const char *const awkward[] = {
        "plain", "with space", "quote\"d", "it's", "dollar$HOME", "back`tick`", "back\\slash",
        "a=b", "semi;colon", "new\nline", "per%cent", "star*", "tab\there", "$(id)", "trail\\",
    };
    for (const char *name : awkward)
        checkRealShell(root, QStringLiteral("awkward/") + QString::fromUtf8(name));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t flags = data[0];
    // A folder name ends at a NUL byte; no file system holds one.
    QString folder = fuzz::text(data + 1, size - 1);
    const int nul = folder.indexOf(QChar(0));
    if (nul >= 0)
        folder.truncate(nul);
    const QString program = (flags & 1) ? QStringLiteral("Uninstall") : QStringLiteral("ORV");
    checkScript(folder, program, flags & 2);
    checkDesktopEntry(folder, flags & 4);
    return 0;
}
