#include "MyNetworkAccessManagerFactory.h"

#include "WindowLogCategories.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>
#include <QtDebug>

QNetworkAccessManager *MyNetworkAccessManagerFactory::create(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    auto *cache = new QNetworkDiskCache(manager);
    // The user's cache folder, not a folder relative to wherever the program was started.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    qCDebug(lcWindow) << "cache path:" << path;
    cache->setCacheDirectory(path);
    cache->setMaximumCacheSize(104857600);
    manager->setCache(cache);
    return manager;
}
