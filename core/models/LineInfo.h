/*
 * Declares LineInfo's properties with a q prefix for QML, except the two child lists, items and
 * loadItems, which keep plain names. Each property maps to a getter, a setter and one change
 * signal, and the getters return copies of the stored values. LineInfoListModel fills these
 * objects from the server reply and parents each server line to its country node.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>

// One entry of the line list as QML shows it: a country node (level 0) holding its servers,
// or a server line (level 1). Every setter announces the change, also when the value stays
// the same, so a write from QML always refreshes its bindings.
class LineInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int qLineId READ getLineId WRITE setLineId NOTIFY lineIdChanged)
    Q_PROPERTY(QString qLineArea READ getLineArea WRITE setLineArea NOTIFY lineAreaChanged)
    Q_PROPERTY(QString qLineName READ getLineName WRITE setLineName NOTIFY lineNameChanged)
    Q_PROPERTY(QString qLineImage READ getLineImage WRITE setLineImage NOTIFY lineImageChanged)
    Q_PROPERTY(QString qLineUuid READ getLineUuid WRITE setLineUuid NOTIFY lineUuidChanged)
    Q_PROPERTY(int qLevel READ getLevel WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(QString qServerIp READ getServerIp WRITE setServerIp NOTIFY serverIpChanged)
    Q_PROPERTY(int qServerPort READ getServerPort WRITE setServerPort NOTIFY serverPortChanged)
    Q_PROPERTY(int qServerNum READ getServerNum WRITE setServerNum NOTIFY serverNumChanged)
    Q_PROPERTY(double qLon READ getLon WRITE setLon NOTIFY lonChanged)
    Q_PROPERTY(double qLat READ getLat WRITE setLat NOTIFY latChanged)
    Q_PROPERTY(int qPing READ getPing WRITE setPing NOTIFY pingChanged)
    Q_PROPERTY(int qIsCurrentUse READ getIsCurrentUse WRITE setIsCurrentUse NOTIFY isCurrentUseChanged)
    Q_PROPERTY(QString qDomain READ getDomain WRITE setDomain NOTIFY domainChanged)
    Q_PROPERTY(int qUsedNum READ getUsedNum WRITE setUsedNum NOTIFY usedNumChanged)
    Q_PROPERTY(bool qIsRecommend READ getIsRecommend WRITE setIsRecommend NOTIFY isRecommendChanged)
    Q_PROPERTY(QString qTransDomain READ getTransDomain WRITE setTransDomain NOTIFY transDomainChanged)
    Q_PROPERTY(QString qTransIp READ getTransIp WRITE setTransIp NOTIFY transIpChanged)
    Q_PROPERTY(QString qTransPort READ getTransPort WRITE setTransPort NOTIFY transPortChanged)
    Q_PROPERTY(double qLineLoad READ getLineLoad WRITE setLineLoad NOTIFY lineLoadChanged)
    Q_PROPERTY(QList<QObject *> items READ getItems WRITE setItems NOTIFY childItemChanged)
    Q_PROPERTY(QList<QObject *> loadItems READ getLoadItems WRITE setLoadItems NOTIFY childItem4LoadChanged)

public:
    // The parent decides lifetime: LineInfoListModel passes itself for country nodes and the node
    // for that node's lines.
    explicit LineInfo(QObject *parent = nullptr);

    int getLineId() const { return lineId; }
    void setLineId(int value);
    QString getServerIp() const { return serverIp; }
    void setServerIp(const QString &value);
    int getServerPort() const { return serverPort; }
    void setServerPort(int value);
    QString getLineArea() const { return lineArea; }
    void setLineArea(const QString &value);
    QString getLineName() const { return lineName; }
    void setLineName(const QString &value);
    QString getLineImage() const { return lineImage; }
    void setLineImage(const QString &value);
    QString getLineUuid() const { return lineUuid; }
    void setLineUuid(const QString &value);
    int getLevel() const { return level; }
    void setLevel(int value);
    int getServerNum() const { return serverNum; }
    void setServerNum(int value);
    double getLon() const { return lon; }
    void setLon(double value);
    double getLat() const { return lat; }
    void setLat(double value);
    int getPing() const { return ping; }
    void setPing(int value);
    // Reported as 0 or 1 so QML sees an int though a bool is stored.
    int getIsCurrentUse() const { return isCurrentUse ? 1 : 0; }
    void setIsCurrentUse(int value);
    // A copy of the pointer list; the objects pointed to are shared with the caller.
    QList<QObject *> getItems() const { return items; }
    void setItems(const QList<QObject *> &value);
    QList<QObject *> getLoadItems() const { return loadItems; }
    void setLoadItems(const QList<QObject *> &value);
    QString getDomain() const { return domain; }
    void setDomain(const QString &value);
    int getUsedNum() const { return usedNum; }
    void setUsedNum(int value);
    bool getIsRecommend() const { return isRecommend; }
    void setIsRecommend(bool value);
    QString getTransDomain() const { return transDomain; }
    void setTransDomain(const QString &value);
    QString getTransIp() const { return transIp; }
    void setTransIp(const QString &value);
    QString getTransPort() const { return transPort; }
    void setTransPort(const QString &value);
    double getLineLoad() const { return lineLoad; }
    void setLineLoad(double value);

signals:
    void lineIdChanged();
    void lineAreaChanged();
    void lineNameChanged();
    void lineImageChanged();
    // Notifies the items property.
    void childItemChanged();
    void levelChanged();
    void serverIpChanged();
    void serverPortChanged();
    void serverNumChanged();
    void lonChanged();
    void latChanged();
    void pingChanged();
    void isCurrentUseChanged();
    void domainChanged();
    void usedNumChanged();
    void lineUuidChanged();
    void isRecommendChanged();
    void transDomainChanged();
    void transIpChanged();
    void transPortChanged();
    void lineLoadChanged();
    // Notifies the loadItems property.
    void childItem4LoadChanged();

private:
    // The server id; country nodes and the Fastest entry keep 0.
    int lineId = 0;
    QString serverIp;
    // LineInfoListModel sets 3000 on every server line; nodes keep 0.
    int serverPort = 0;
    QString lineArea;
    QString lineName;
    QString lineImage;
    QString lineUuid;
    // 0 for a country node, 1 for a server line; the Fastest entry keeps 0 because it is never
    // set.
    int level = 0;
    // For a node, the count of items with the Fastest entry included.
    int serverNum = 0;
    double lon = 0.0;
    double lat = 0.0;
    // The Fastest entry gets 101; other lines stay 0 until something sets them.
    int ping = 0;
    // Stored as bool; the property exposes it as int.
    bool isCurrentUse = false;
    // Child lines as QML shows them: for a node with more than one server, Fastest first, then the
    // servers.
    QList<QObject *> items;
    // The server lines alone, without Fastest.
    QList<QObject *> loadItems;
    QString domain;
    int usedNum = 0;
    bool isRecommend = false;
    // These start as empty, not null, strings and stay so when the reply has no trans_ fields.
    QString transDomain = QStringLiteral("");
    QString transIp = QStringLiteral("");
    QString transPort = QStringLiteral("");
    // From the server's load field; 0 when the field is absent.
    double lineLoad = 0.0;
};
