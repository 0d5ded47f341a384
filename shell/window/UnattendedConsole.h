#pragma once

#include <QString>

// The console of the unattended modes ("Install --silent", "Uninstall --silent"): standard
// output stays to the program's own documented lines, standard error gets warnings and
// errors only (masked), and every record, debug included, goes to the log file alone.
namespace UnattendedConsole {

// Installs the message handler that way; `logFile` may be empty (no log file) or relative
// (to the working folder). The API client's failed lookups and reports never decide the
// outcome: they go to the log file only, even as warnings.
void install(const QString &logFile);

// Why `logFile` cannot be written (the folder is missing or read-only, or it is a folder);
// empty when it can, or when no log file was asked for. Creates the file when missing.
QString unwritable(const QString &logFile);

} // namespace UnattendedConsole
