#pragma once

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
// 1. register the library types for QML and start loading "qrc:/main.qml" in the
//    background, so that loading overlaps the steps below;
// 2. set the application's window icon;
// 3. create the settings singleton (reading the program folder's files, without the
//    credential store, which the window has it ask after its first frame) and set the
//    application-wide font;
// 4. `machineSteps`, when given, with the settings singleton;
// 5. install the saved language's translator, so the first text the document evaluates
//    is already translated.
// The loader needs the GUI thread now and then; it gets it between the steps.
StartedProgram startUp(const std::function<void(DataManager *)> &machineSteps = {});

// Places the window in the middle of the desktop.
void centreOnDesktop(QQuickView &window);

} // namespace ProgramShell
