/*
 * Runs the uninstaller's windowless mode. wanted only looks for one of its switches, and run
 * parses them, answering every usage problem with code 2. It then drives a RemovalSequence in
 * order: prepare, the client check, removeEntries, then removeFolder. One VoHttpManager carries
 * the reports and the joined feedback reasons, and ReportWait settles them before the folder
 * itself goes. Every outcome ends in one line on standard output and an ExitCode.
 */
#include "SilentUninstall.h"

#include "RemovalSequence.h"
#include "ReportWait.h"
#include "UnattendedConsole.h"
#include "VoHttpManager.h"

#include <QCommandLineParser>
#include <QDir>
#include <QtDebug>

#include <cstdio>

namespace SilentUninstall {

namespace {

// Printed trimmed for --help; the codes it lists are the ExitCode values that run returns.
const char kHelp[] =
    "Usage: Uninstall --silent [--keep-settings] [--reason <text>]... [--log <file>]\n"
    "Removes the OrvVPN installation this program belongs to, without a window.\n"
    "\n"
    "  --silent          remove without a window\n"
    "  --keep-settings   keep the user data file (OrvData.json) and the saved credentials\n"
    "  --reason <text>   a reason for leaving, sent as feedback; may be repeated\n"
    "  --log <file>      write the log records to this file\n"
    "  --help            show this text\n"
    "\n"
    "Output: one line, \"removed <folder>\" or \"failed: <reason>\"; standard error carries\n"
    "warnings and errors only.\n"
    "\n"
    "Exit codes:\n"
    "  0  removed\n"
    "  1  anything else: another Uninstall is running, an Install works on the folder,\n"
    "     or a file could not be removed\n"
    "  2  usage error (also a log file that cannot be written)\n"
    "  3  refused: not an installation, or a folder that is never removed\n"
    "     (the root, a system folder, a home folder or one holding a home folder),\n"
    "     or, as root, one that another account owns or can write\n"
    "  6  the client is running\n"
    "\n"
    "Without these switches Uninstall opens its window.\n";

const QStringList kSwitches{QStringLiteral("--silent"), QStringLiteral("--keep-settings"),
                            QStringLiteral("--reason"), QStringLiteral("--log"), QStringLiteral("--help")};

void print(FILE *stream, const QString &line)
{
    // Converted to the local 8-bit encoding and flushed at once, so the closing line is out before
    // the exit code is returned.
    std::fputs(line.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace

bool wanted(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        for (const QString &name : kSwitches) {
            // Both the bare switch and its "=" form count, e.g. "--log=u.log", while "--logfile"
            // does not.
            if (argument == name || argument.startsWith(name + QLatin1Char('=')))
                return true;
        }
    }
    return false;
}

int run(const QStringList &arguments)
{
    UnattendedConsole::install(QString());
    QCommandLineParser parser;
    const QCommandLineOption silent(QStringLiteral("silent"));
    const QCommandLineOption keepSettings(QStringLiteral("keep-settings"));
    const QCommandLineOption reason(QStringLiteral("reason"), QString(), QStringLiteral("text"));
    const QCommandLineOption log(QStringLiteral("log"), QString(), QStringLiteral("file"));
    const QCommandLineOption help(QStringLiteral("help"));
    parser.addOptions({silent, keepSettings, reason, log, help});
    // Unknown options and switches missing their value fail here with code 2.
    if (!parser.parse(arguments)) {
        print(stderr, parser.errorText());
        print(stderr, QStringLiteral("Try \"Uninstall --help\"."));
        return UsageError;
    }
    // --help wins over every other switch and prints to standard output with code 0.
    if (parser.isSet(help)) {
        print(stdout, QString::fromLatin1(kHelp).trimmed());
        return Removed;
    }
    // Without --silent, any of the other switches on its own is a usage error; with it, the first
    // stray positional argument is named.
    if (!parser.isSet(silent) || !parser.positionalArguments().isEmpty()) {
        print(stderr, parser.isSet(silent) ? QStringLiteral("Unexpected argument: ") + parser.positionalArguments().first()
                                           : QStringLiteral("--keep-settings, --reason and --log need --silent."));
        print(stderr, QStringLiteral("Try \"Uninstall --help\"."));
        return UsageError;
    }
    const QString logFile = parser.value(log);
    // Tested before the console takes the file, so an unwritable log ends with code 2 before
    // anything is removed.
    const QString unwritable = UnattendedConsole::unwritable(logFile);
    if (!unwritable.isEmpty()) {
        print(stderr, QStringLiteral("Uninstall: ") + unwritable);
        return UsageError;
    }
    UnattendedConsole::install(logFile);

    RemovalSequence removal;
    removal.setKeepSettings(parser.isSet(keepSettings));
    // Ready goes on, AlreadyRunning gives code 1, and every other result is a refusal with code 3
    // that names the folder.
    switch (removal.prepare()) {
    case RemovalSequence::Ready:
        break;
    case RemovalSequence::AlreadyRunning:
        print(stdout, QStringLiteral("failed: ") + removal.reason());
        return OtherFailure;
    default:
        print(stdout, QStringLiteral("failed: ") + removal.folder() + QStringLiteral(" is ") + removal.reason());
        return Refused;
    }
    // Checked only after prepare succeeded, so a refusal outranks a running client.
    if (removal.clientRunning()) {
        print(stdout, QStringLiteral("failed: the client is running; end it first"));
        return ClientRunning;
    }

    // The reports are best-effort: they go side by side, and the wait is bounded.
    VoHttpManager http;
    ReportWait::discover(http);
    // A failure here is remembered, not returned, so the reasons are still sent and the folder
    // removal is still tried.
    bool removed = removal.removeEntries(&http);
    const QStringList reasons = parser.values(reason);
    if (!reasons.isEmpty()) {
        // Repeated reasons go out as one text, e.g. "--reason slow --reason price" sends
        // "slow|price".
        http.feedBack(reasons.join(QLatin1Char('|')), QString(), QStringLiteral("0"), QString(), QString(), QString(),
                      QString());
    }
    ReportWait::settle(http);
    // removeFolder sits before the &&, so it runs even when removing the entries already failed.
    removed = removal.removeFolder() && removed;
    if (!removed) {
        print(stdout, QStringLiteral("failed: ") + removal.failures().join(QStringLiteral("; ")));
        return OtherFailure;
    }
    print(stdout, QStringLiteral("removed ") + QDir::toNativeSeparators(removal.folder()));
    return Removed;
}

} // namespace SilentUninstall
