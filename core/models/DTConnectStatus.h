#pragma once

#include <QObject>

// The states of a VPN connection, by name for QML once the type is registered.
class DTConnectStatus : public QObject
{
    Q_OBJECT
public:
    enum ConnectStatus {
        VPN_CNCT_ING = 0,
        VPN_INIT_FAILED = 1,
        VPN_CNCT_FAILED = 2,
        VPN_RECNCT_FAILED = 3,
        VPN_CNCT_FAILED_FINAL = 4,
        VPN_CNCT_SUCCESS = 5,
        VPN_CNCT_TIMEOUT = 6,
        VPN_DISCONNECT = 7,
        VPN_DISCONNECTING = 8,
        VPN_CNCT_RESTART = 9,
        VPN_CNCT_LOG = 10,
    };
    Q_ENUM(ConnectStatus)
};
