// One download through the API client's transport, for bench/hostile_install.sh: fetches
// the URL given as a hot update of the client would (type 1) into a temporary folder and
// ends with 0 when the file was stored, 1 when the download failed (its reason on
// standard error). The download's limits come from the configuration as usual.
#include "AppConfig.h"
#include "DataManager.h"
#include "VoHttpManager.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: bench_download URL\n";
        return 2;
    }
    AppConfig::instance().reload();
    QTemporaryDir folder;
    DataManager::getInstance()->setInstallPath(folder.path());
    VoHttpManager client;
    int result = 1;
    QObject::connect(&client, &VoHttpManager::sendDownloadFileSuccess, &app, [&]() {
        result = 0;
        app.quit();
    });
    QObject::connect(&client, &VoHttpManager::sendDownloadFileFailed, &app, [&](int, const QString &reason) {
        QTextStream(stderr) << "download failed: " << reason << "\n";
        app.quit();
    });
    client.httpRequestFile(QString::fromLocal8Bit(argv[1]), 1);
    if (client.isDownloading())
        app.exec();
    return result;
}
