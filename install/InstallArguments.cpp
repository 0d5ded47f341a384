/*
 * Turns Install's argument list into an InstallArguments value and produces the help text. parse
 * first scans the raw list for --silent and --help. Without either, it reads the wizard's starting
 * choices loosely, taking a switch's value as the next item and dropping invalid values. With
 * either, a QCommandLineParser built from the kSwitches table checks the unattended switches
 * strictly and reports the first problem found as a UsageError. helpText reads the same table, so
 * a row added there appears both in parsing and in the help listing.
 */
#include "InstallArguments.h"

#include "AppConfig.h"
#include "ReleaseSignature.h"

#include <QCommandLineParser>
#include <QDir>

#include <algorithm>
#include <iterator>

namespace {

// Codes accepted by --language in both modes; matching is exact and case-sensitive, so "_DE" is
// unknown.
const char *const kLanguageCodes[] = {"_en", "_zh_hk", "_id", "_ru", "_de", "_ko", "_fr", "_es"};

// One row of the switch table: a null valueName makes the option a flag, otherwise the parser
// expects a value after it.
struct Switch {
    const char *name;
    const char *valueName;  // null: a flag
    const char *description;
};

// The rows' order is the order of the help listing.
const Switch kSwitches[] = {
    {"silent", nullptr, "Install without a window."},
    {"accept-license", nullptr, "Accept the licence agreement (required with --silent)."},
    {"dir", "folder", "Installation folder (absolute path)."},
    {"no-autostart", nullptr, "Do not start the client at logon."},
    {"no-menu-entry", nullptr, "Do not create the menu entry or shortcuts."},
    {"language", "code", "Language code: _en, _zh_hk, _id, _ru, _de, _ko, _fr or _es (default: the stored one)."},
    {"log", "file", "Write the log records to this file."},
    {"debug", nullptr, "Write the log records to log.txt beside Install."},
    {"start", nullptr, "Start the client when the installation is done."},
    {"help", nullptr, "Show this help and exit."},
};

// The numbers match SilentInstall::ExitCode, from Installed 0 to ClientRunning 6.
const char kExitCodes[] =
    "Output: one line \"progress N\" per whole percent copied, then \"installed <folder>\"\n"
    "or \"failed: <reason>\".\n"
    "\n"
    "Exit codes:\n"
    "  0  installed\n"
    "  1  any other failure\n"
    "  2  usage error (unknown switch, missing value, missing --accept-license)\n"
    "  3  target folder refused by the preflight check (reason printed)\n"
    "  4  not enough free space\n"
    "  5  copy or swap failed (the earlier installation is kept)\n"
    "  6  the client could not be stopped\n";

void addSwitches(QCommandLineParser &parser)
{
    // With this mode, "-silent" means the same as "--silent" instead of the letters s, i, l, e, n,
    // t as separate flags.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Switch &s : kSwitches) {
        QCommandLineOption option(QLatin1String(s.name), QLatin1String(s.description));
        if (s.valueName)
            option.setValueName(QLatin1String(s.valueName));
        parser.addOption(option);
    }
}

bool knownLanguage(const QString &code)
{
    return std::any_of(std::begin(kLanguageCodes), std::end(kLanguageCodes),
                       [&](const char *known) { return code == QLatin1String(known); });
}

// Only mode and error are set; every other field keeps its default.
InstallArguments usageError(const QString &message)
{
    InstallArguments parsed;
    parsed.mode = InstallArguments::UsageError;
    parsed.error = message;
    return parsed;
}

} // namespace

QString InstallArguments::helpText()
{
    // The version line names the keys updates must be signed with, by their fingerprints.
    QString text = QStringLiteral("OrvVPN installation suite " ORV_SUITE_VERSION " (%1)\n\n")
                       .arg(ReleaseSignature::keysDescription());
    // The first usage line is the unattended form, the last one the wizard.
    text += QStringLiteral("Usage: Install --silent --accept-license --dir <folder> [--no-autostart]\n"
                           "               [--no-menu-entry] [--language <code>] [--log <file>] [--debug] [--start]\n"
                           "       Install [--debug]          (the installation wizard)\n\nOptions:\n");
    for (const Switch &s : kSwitches) {
        QString name = QStringLiteral("--") + QLatin1String(s.name);
        if (s.valueName)
            name += QStringLiteral(" <") + QLatin1String(s.valueName) + QLatin1Char('>');
        // Names are padded to 20 characters so descriptions line up: "--language <code>" is 17
        // characters and gets three spaces. A longer name is not cut and pushes its description
        // right.
        text += QStringLiteral("  ") + name.leftJustified(20) + QLatin1Char(' ') + QLatin1String(s.description) + QLatin1Char('\n');
    }
    return text + QLatin1Char('\n') + QLatin1String(kExitCodes);
}

InstallArguments InstallArguments::parse(const QStringList &arguments)
{
    InstallArguments parsed;
    // Drops the program name.
    const QStringList rest = arguments.mid(1);
    // Read in every mode, by exact match only.
    parsed.debug = rest.contains(QStringLiteral("--debug"));
    const bool silent = rest.contains(QStringLiteral("--silent"));
    const bool help = rest.contains(QStringLiteral("--help"));
    // Wizard branch: unknown items are ignored and only exact items count, so "--dir=/x" gives no
    // folder.
    if (!silent && !help) {
        parsed.autoStart = !rest.contains(QStringLiteral("--no-autostart"));
        parsed.menuEntry = !rest.contains(QStringLiteral("--no-menu-entry"));
        // Returns the item right after the first occurrence, or an empty string when the switch is
        // last or absent.
        const auto valueOf = [&rest](const char *name) {
            const int at = rest.indexOf(QLatin1String(name));
            return at >= 0 && at + 1 < rest.size() ? rest.at(at + 1) : QString();
        };
        // A relative or empty folder is dropped, leaving dir empty so the wizard uses its
        // configured path.
        if (QDir::isAbsolutePath(valueOf("--dir")))
            parsed.dir = valueOf("--dir");
        // An unknown or missing code leaves language empty, which means the stored one.
        if (knownLanguage(valueOf("--language")))
            parsed.language = valueOf("--language");
        return parsed;
    }

    QCommandLineParser parser;
    addSwitches(parser);
    // --help returns before parse(), so it wins over every other switch, even invalid ones.
    if (help) {
        parsed.mode = Help;
        return parsed;
    }
    // Gets the full list, program name included; fails on unknown switches or a value switch with
    // nothing after it.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    // "--dir --start" would take the next switch as the folder.
    for (const char *name : {"dir", "language", "log"}) {
        // Only the three value switches are checked, and a value that really starts with two
        // dashes is refused as well.
        if (parser.value(QLatin1String(name)).startsWith(QLatin1String("--")))
            return usageError(QStringLiteral("Missing value after '--%1'.").arg(QLatin1String(name)));
    }
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    // Checked before the folder, so a command missing both reports the licence first.
    if (!parser.isSet(QStringLiteral("accept-license")))
        return usageError(QStringLiteral("The licence agreement (%1) must be accepted with --accept-license.")
                              .arg(AppConfig::instance().value(AppConfig::VendorSite)));
    // Only emptiness is checked here; SilentInstall's preflight check judges the folder itself.
    parsed.dir = parser.value(QStringLiteral("dir"));
    if (parsed.dir.isEmpty())
        return usageError(QStringLiteral("The installation folder is missing: --dir <folder>."));
    parsed.language = parser.value(QStringLiteral("language"));
    // An explicit empty value ("--language ''") is set but unknown, so it fails here; leaving the
    // switch out means the stored language.
    if (parser.isSet(QStringLiteral("language"))
        && !knownLanguage(parsed.language))
        return usageError(QStringLiteral("Unknown language code '%1'.").arg(parsed.language));
    if (parser.isSet(QStringLiteral("log")) && parser.value(QStringLiteral("log")).isEmpty())
        return usageError(QStringLiteral("The log file is missing: --log <file>."));
    // The mode becomes Silent only after every check has passed.
    parsed.mode = Silent;
    parsed.logFile = parser.value(QStringLiteral("log"));
    parsed.autoStart = !parser.isSet(QStringLiteral("no-autostart"));
    parsed.menuEntry = !parser.isSet(QStringLiteral("no-menu-entry"));
    parsed.startClient = parser.isSet(QStringLiteral("start"));
    return parsed;
}
