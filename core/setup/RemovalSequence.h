#pragma once

#include "InstallFootprint.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class FolderLock;
class SingleInstance;
class VoHttpManager;

// The uninstallation, in one place for the screens and for "Uninstall --silent":
// 1. prepare(): one Uninstall at a time, the folder it runs from must be an
//    installation that the folder guard lets go, and no Install may be working on it;
// 2. clientRunning(): nothing is removed while the client runs;
// 3. removeEntries(): what the installation created outside its folder (the entries and
//    shortcuts, run scripts, logon task, registry values), the proxy helper's clean-up,
//    the suite's credentials unless the settings are kept, and the "uninstall" record;
// 4. removeFolder(): the folder itself, the user data file kept if asked, the staging and
//    earlier-installation folders an interrupted Install left beside it, and the parent
//    folders Install created, when they are empty. start() runs this step as a job on a
//    worker thread (progress() by entries removed, then finished()), so that the window
//    keeps drawing during a large removal.
// The installation record names what lies outside the folder; only items in the places
// an installation writes to are taken from it, since the folder may be writable by a
// user while the uninstaller runs elevated.
class RemovalSequence : public QObject
{
    Q_OBJECT
public:
    enum State { Ready, AlreadyRunning, NoInstallation, Refused };
    Q_ENUM(State)
    // How the folder's removal ended.
    enum Outcome { Removed, LeftBehind };
    Q_ENUM(Outcome)

    explicit RemovalSequence(QObject *parent = nullptr);
    ~RemovalSequence() override;

    void setFolder(const QString &folder) { installFolder = folder; }
    void setKeepSettings(bool keep) { keepSettings = keep; }

    Q_INVOKABLE int prepare();
    Q_INVOKABLE QString folder() const { return installFolder; }
    // Why prepare() did not answer Ready, in English (logs and the command line).
    Q_INVOKABLE QString reason() const { return why; }
    Q_INVOKABLE bool clientRunning();
    // False when something could not be removed (failures() says what and why).
    Q_INVOKABLE bool removeEntries(VoHttpManager *http);
    Q_INVOKABLE bool removeFolder();
    // removeFolder() on a worker thread; once only. The sequence is not touched from the
    // GUI thread until finished() (the destructor waits for the job).
    Q_INVOKABLE void start();
    Q_INVOKABLE bool isRunning() const { return removing; }

    Q_INVOKABLE QStringList failures() const { return problems; }

signals:
    // Steps of removeEntries() done out of `total`, after each step; during the job, the
    // folder's entries removed out of those found (at most one report per whole percent).
    void progress(int done, int total);
    // The job's end: `outcome` an Outcome, `reason` the first thing left behind and why.
    void finished(int outcome, QString reason);

private:
    void removeItem(const InstallFootprint::Item &item);
    void removeRecordedItems(const InstallFootprint &footprint);
    void removeKnownItems(const InstallFootprint &footprint);
    void removeCreatedParents(QStringList folders);

    QString installFolder;
    bool keepSettings = false;
    int state = -1;
    bool entriesRemoved = false;
    QString why;
    QStringList problems;
    bool removing = false;
    bool started = false;
    QFuture<void> worker;
    std::unique_ptr<SingleInstance> instance;
    std::unique_ptr<FolderLock> folderLock;
};
