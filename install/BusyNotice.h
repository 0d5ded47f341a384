#pragma once

#include <QString>

#include <memory>

class DataManager;
class QMessageBox;

// What a second wizard shows before it ends: "Install is already running." in the user's
// language, down to the button. The language is the one asked for with --language, else
// the saved one, else the system's.
class BusyNotice
{
public:
    static int languageIndex(const QString &requested, DataManager *settings);
    // The system's language (QLocale::system()) as a language index, English when the
    // screens do not speak it.
    static int systemLanguageIndex();
    // Switches to that language and builds the box (not shown).
    static std::unique_ptr<QMessageBox> build(const QString &requested, DataManager *settings);
    // Shows it until it is closed, or for 15 seconds.
    static void show(const QString &requested, DataManager *settings);
};
