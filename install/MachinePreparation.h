#pragma once

#include <QString>

class Operating;

// What Install does to the machine before its window shows: stop the client and its
// helpers, start the removal of the client's services, and have the proxy helper undo
// its system changes. Nothing here is awaited or checked.
namespace MachinePreparation {

// `operating` must outlive the background work it starts (the service removal).
// run() is stopClient() and then clearProxy().
void run(Operating &operating, const QString &systemType);
// Stops the client and its helpers and starts the removal of its services.
void stopClient(Operating &operating, const QString &systemType);
// Has the proxy helper of the folder Install runs from undo its system changes.
void clearProxy(Operating &operating, const QString &systemType);

// True while the client program itself still runs (after run() it should not).
bool clientStillRunning(Operating &operating, const QString &systemType);

} // namespace MachinePreparation
