#pragma once

#include <QQmlNetworkAccessManagerFactory>

// Gives the QML engine network access managers with a 100 MiB disk cache.
class MyNetworkAccessManagerFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override;
};
