#pragma once

#include <QString>

// The one job of Update: wait until the client has ended, put the downloaded client
// in its place and start it. Every step leaves a log record.
class ClientUpdater
{
public:
    ClientUpdater(const QString &folder, const QString &clientName, const QString &newClientName);

    void run();

private:
    void waitForClientExit();
    void startClient(const QString &path);

    QString m_folder;
    QString m_client;
    QString m_newClient;
};
