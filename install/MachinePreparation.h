#pragma once

#include <QString>

class Operating;

// What Install does to the machine before its window shows: stop the client and its
// helpers, start the removal of the client's services, and have the proxy helper undo
// its system changes. Nothing here is awaited or checked.
namespace MachinePreparation {

// `operating` must outlive the background work it starts (the service removal).
void run(Operating &operating, const QString &systemType);

// True while the client program itself still runs (after run() it should not).
bool clientStillRunning(Operating &operating, const QString &systemType);

} // namespace MachinePreparation
