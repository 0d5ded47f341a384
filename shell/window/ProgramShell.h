#pragma once

#include <QStringList>

#include <functional>
#include <memory>

class DataManager;
class QQuickView;
class WindowPreload;

// Start-up steps shared by the programs with a window.
namespace ProgramShell {

struct StartedProgram {
    // Owns the engine the window is built on; keep it alive until the window is gone.
    std::unique_ptr<WindowPreload> document;
    DataManager *settings = nullptr;
};

// The entries' start-up up to the window, in this order:
// 1. make the start-up's heap present, register the library types for QML, and start
//    loading "qrc:/main.qml" and decoding the given first-screen pictures in the
//    background, so that loading overlaps the steps below;
// 2. set the application's window icon;
// 3. create the settings singleton (reading the program folder's files, without the
//    credential store, which it asks after the first frame) and set the application-wide
//    font;
// 4. lay out a line in that font, plain and bold, so the font files are open and the
//    text code is in memory when the document's texts need them (it fills time the GUI
//    thread would otherwise spend waiting for the loader);
// 5. `machineSteps`, when given, with the settings singleton;
// 6. install the saved language's translator, so the first text the document evaluates
//    is already translated.
// The loader needs the GUI thread now and then; it gets it between the steps.
StartedProgram startUp(const QStringList &firstScreenPictures,
                       const std::function<void(DataManager *)> &machineSteps = {});

// Places the window in the middle of the desktop.
void centreOnDesktop(QQuickView &window);

} // namespace ProgramShell
