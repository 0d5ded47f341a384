#pragma once

#include "InstallPreflight.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <memory>

class DirectoryScan;
class FolderLock;
class StagedInstall;
class VoHttpManager;

// The installation itself, for the wizard and the command line alike: preflight, the
// earlier installation's settings and the language, the "language" report, the staged
// copy, the run scripts and the installation record, the swap, and then the entries,
// logon task and registry values. QML creates it as "ORV.InstallSequence" 1.0.
class InstallSequence : public QObject
{
    Q_OBJECT
public:
    // How a run ended; each failure says which step failed, the reason says why.
    enum Outcome {
        Installed,
        Cancelled,     // stopped before the swap: the target kept what it held
        Refused,       // the preflight refused the target
        Busy,          // another Install or Uninstall works on the folder
        NoSpace,       // the distribution does not fit on the target's file system
        CopyFailed,    // the copy into the staging folder failed: the target kept what it held
        RecordFailed,  // the run scripts or the record could not be written: the same
        SwapFailed,    // the new installation could not be moved into place: the same
        EntriesFailed, // in place, but an entry, shortcut, task or registry value is missing
    };
    Q_ENUM(Outcome)

    explicit InstallSequence(QObject *parent = nullptr);
    // A copy still running is cancelled and awaited: the target keeps what it held.
    ~InstallSequence() override;

    // Checks `path` without changing anything. The map holds "ok", "reason" (a code of
    // InstallPreflight::Finding), "message" (English), "needed" and "available" (bytes, and
    // as text in "neededText" and "availableText"), "canElevate" and "noElevation" (why
    // an administrator is not offered, in English).
    Q_INVOKABLE QVariantMap preflight(QString path, bool autoStart, bool shortcut);
    InstallPreflight::Finding check(const QString &path, bool autoStart, bool shortcut) const;

    // Takes the folder's lock (FolderLock), so that no other Install or Uninstall works on
    // `path` until this sequence ends, and tidies what an interrupted run left beside it.
    // start() claims by itself; a caller claims first to hold the folder before it stops
    // the client. False with `error` saying why.
    bool claim(const QString &path, QString *error);

    // Runs the steps; progress() and finished() follow. `languageIndex` < 0 keeps the
    // stored language; `http` (may be null) carries the "language" report.
    Q_INVOKABLE void start(QString path, int languageIndex, bool autoStart, bool shortcut, QObject *http);
    // Stops the copy and removes the staging folder; the target stays as it was. Too late
    // once the new installation has been swapped in.
    Q_INVOKABLE void cancel();
    Q_INVOKABLE bool isRunning() const { return m_running; }

    // What the last failed run is about, for the screens: "path" (the file or folder in
    // the installation it concerns, or the installation folder), "detail" (the system's
    // own words, empty where it gave none) and, for a refusal
    // or too little space, the preflight map (see preflight()) under "check".
    Q_INVOKABLE QVariantMap failure() const { return m_failure; }

    // Starts Install's wizard again as administrator (pkexec, with the display variables)
    // with `path`, the language in use and the two options: the package Install came from
    // (ORV_PACKAGE) runs itself again, a distribution folder only when no account but
    // root could change it. The caller then ends. False when it was not started.
    Q_INVOKABLE bool restartAsAdministrator(QString path, bool autoStart = true, bool shortcut = true);

    // Sends the "language" report with the language now in use.
    static void reportLanguage(VoHttpManager *http);

    // Where the distribution is copied from (the folder Install runs from by default).
    void setDistribution(const QString &folder)
    {
        m_distribution = folder;
        m_scan.reset();
    }
    QString distribution() const { return m_distribution; }

signals:
    // Whole percent of the bytes copied, on each change; bytesCopied() follows it and
    // comes on every report of the copy (within large files too), with the bytes
    // themselves (doubles, so that QML takes them as numbers).
    void progress(int percent);
    void bytesCopied(double done, double total);
    // `reason` says why in English, naming the folder or file (empty for Installed and
    // Cancelled).
    void finished(InstallSequence::Outcome outcome, QString reason);

private:
    void copied(bool ok, const QString &error);
    bool writeIntoStaging(const QString &staging, QString *error);
    QString createEntries();
    void end(Outcome outcome, const QString &reason);
    void refuse(const InstallPreflight::Finding &finding, const QString &path);
    QVariantMap failureOf(const QString &reason, const QString &path) const;
    void removeCreatedParents();

    QString m_distribution;
    QString m_path;
    bool m_autoStart = true;
    bool m_shortcut = true;
    bool m_running = false;
    int m_percent = -1;
    QVariantMap m_failure;
    std::shared_ptr<std::atomic_bool> m_cancel;
    std::shared_ptr<QList<QByteArray>> m_files;
    std::shared_ptr<FolderLock> m_lock;
    // The one walk of the distribution: the preflight counts from it, the copy follows it.
    mutable std::shared_ptr<const DirectoryScan> m_scan;
    std::shared_ptr<StagedInstall> m_install;
    QStringList m_createdParents; // deepest first
    QFuture<void> m_worker;
    QFuture<void> m_cleanup;
};
