#pragma once

#include <QStringList>

#include <memory>

class DataManager;
class QQuickView;
class WindowPreload;

// Start-up steps shared by the programs with a window, in the order the entries call
// them. The document is started first, so that loading it overlaps the other steps; the
// entries let its loader proceed between steps (`WindowPreload::letLoaderProceed`).
namespace ProgramShell {

// Makes the start-up's heap present, registers the library types for QML, then starts
// loading "qrc:/main.qml" and decoding the given pictures of its first screen in the
// background.
std::unique_ptr<WindowPreload> startDocument(const QStringList &firstScreenPictures);

// Creates the settings singleton (reading the program folder's files) and sets the
// application-wide font.
DataManager *createSettings();

// Lays out and draws a line in the application font, plain and bold, so that the font
// files are open and the text code is in memory before the document's texts need them.
// Its use is to fill time the GUI thread would otherwise spend waiting for the loader.
void prepareFonts();

// Installs the saved language's translator, so the first text the document evaluates
// is already translated.
void applySavedLanguage(DataManager *settings);

// Places the window in the middle of the desktop.
void centreOnDesktop(QQuickView &window);

} // namespace ProgramShell
