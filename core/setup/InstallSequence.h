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

class FolderLock;
class VoHttpManager;

// The installation itself, for the wizard and the command line alike: preflight, the
// earlier installation's settings and the language, the "language" report, the staged
// copy, the run scripts and the installation record, the swap, and then the entries,
// logon task and registry values. QML creates it as "ORV.InstallSequence" 1.0.
class InstallSequence : public QObject
{
    Q_OBJECT
public:
    explicit InstallSequence(QObject *parent = nullptr);
    // A copy still running is cancelled and awaited: the target keeps what it held.
    ~InstallSequence() override;

    // Checks `path` without changing anything. The map holds "ok", "reason" (a code of
    // InstallPreflight::Finding), "message" (English), "needed" and "available" (bytes, and
    // as text in "neededText" and "availableText") and "canElevate".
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

    // Starts Install again as administrator (pkexec, with the display variables) for
    // `path`; the caller then ends. False when it could not be started.
    Q_INVOKABLE bool restartAsAdministrator(QString path);

    // Sends the "language" report with the language now in use.
    static void reportLanguage(VoHttpManager *http);

    // Where the distribution is copied from (the folder Install runs from by default).
    void setDistribution(const QString &folder) { m_distribution = folder; }
    QString distribution() const { return m_distribution; }

signals:
    // Whole percent of the bytes copied; bytesCopied() comes just before it with the
    // bytes themselves (doubles, so that QML takes them as numbers).
    void progress(int percent);
    void bytesCopied(double done, double total);
    // `outcome` is "installed", "failed" (the target kept what it held), "unfinished" (in
    // place, but an entry could not be written), "cancelled", "refused" or "busy" (another
    // Install or Uninstall works on the folder); `error` says why.
    void finished(QString outcome, QString error);

private:
    void copied(bool ok, const QString &error);
    bool writeIntoStaging(const QString &staging, QString *error);
    QString createEntries();
    void end(const QString &outcome, const QString &error);
    void removeCreatedParents();

    QString m_distribution;
    QString m_path;
    bool m_autoStart = true;
    bool m_shortcut = true;
    bool m_running = false;
    int m_percent = -1;
    std::shared_ptr<std::atomic_bool> m_cancel;
    std::shared_ptr<QList<QByteArray>> m_files;
    std::shared_ptr<FolderLock> m_lock;
    QStringList m_createdParents; // deepest first
    QFuture<void> m_worker;
    QFuture<void> m_cleanup;
};
