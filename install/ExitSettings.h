#pragma once

class DataManager;
class QObject;
class QString;

// Writes the user settings file when the window has closed, into the installation folder
// only, and only when the installation into it completed. `screenRoot` is the document's
// root, which reports the installation's state.
void storeSettingsAtExit(DataManager *settings, const QObject *screenRoot);
// The same for an installation state given directly ("idle", "copying", "done", ...).
void storeSettingsAtExit(DataManager *settings, const QString &installState);
