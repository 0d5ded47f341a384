#pragma once

#include <QString>
#include <QStringList>

// Install's command line. Without "--silent" or "--help" only "--debug" means anything
// and every other argument is ignored (the wizard); with them, the unattended mode's
// switches are parsed strictly.
class InstallArguments
{
public:
    enum Mode { Wizard, Help, Silent, UsageError };

    static InstallArguments parse(const QStringList &arguments);
    static QString helpText();

    Mode mode = Wizard;
    QString error;          // for UsageError, one line
    bool debug = false;
    QString dir;
    bool autoStart = true;
    bool menuEntry = true;
    QString language;       // catalogue code ("_de"); empty: the stored one
    QString logFile;
    bool startClient = false;
};
