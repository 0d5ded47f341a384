#pragma once

#include <QString>

// The one job of Update: wait until the client has ended, put the checked download in
// its place and start it; the earlier client comes back when the new one does not start.
// Every step leaves a log record.
class ClientUpdater
{
public:
    // The exit codes of Update.
    enum Outcome {
        Started = 0,            // replaced and started
        Failed = 1,             // anything else; the earlier client is in place
        NewClientRefused = 5,   // the download is missing, empty, not a program or not verified
        ClientStillRunning = 6  // the client did not end in time; nothing changed
    };

    ClientUpdater(const QString &folder, const QString &clientName, const QString &newClientName);

    Outcome run();

private:
    bool waitForClientExit(int timeoutMs);

    QString m_folder;
    QString m_client;
    QString m_newClient;
};
