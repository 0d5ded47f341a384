#pragma once

#include <QString>
#include <QStringList>

// Install's command line. Without "--silent" or "--help" the wizard starts; it takes
// "--debug", and "--dir", "--language", "--no-autostart" and "--no-menu-entry" as its
// starting choices (how a restart as administrator keeps them), and ignores everything
// else. With them, the unattended mode's switches are parsed strictly.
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
