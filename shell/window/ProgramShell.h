#pragma once

class DataManager;
class QQuickView;

// Start-up steps shared by the programs with a window, kept in the order the entries
// call them: settings and font first, then the QML types and the saved language.
namespace ProgramShell {

// Creates the settings singleton (reading the program folder's files) and sets the
// application-wide font.
DataManager *createSettings();

// Registers the library types for QML and installs the saved language's translator,
// so the first text the document evaluates is already translated.
void prepareDocument(DataManager *settings);

// Places the window in the middle of the desktop.
void centreOnDesktop(QQuickView &window);

} // namespace ProgramShell
