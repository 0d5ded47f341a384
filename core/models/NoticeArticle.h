#pragma once

#include <QJsonValue>
#include <QObject>
#include <QString>

// One notice of the server's article list. It is filled once before QML sees it and never
// changes afterwards, so the setters (property writes from QML too) emit nothing.
class NoticeArticle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int qId READ getId WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString qName READ getName WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString qSubName READ getSubName WRITE setSubName NOTIFY subNameChanged)
    Q_PROPERTY(QString qContent READ getContent WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(QString qShowWay READ getShowWay WRITE setShowWay NOTIFY showWayChanged)
    Q_PROPERTY(QString qHandle READ getHandle WRITE setHandle NOTIFY handleChanged)
    Q_PROPERTY(QString qUrl READ getUrl WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QString qPublishTime READ getPublishTime WRITE setPublishTime NOTIFY publishTimeChanged)

public:
    NoticeArticle();

    int getId() const { return id; }
    void setId(int value) { id = value; }
    QString getName() const { return name; }
    void setName(const QString &value) { name = value; }
    QString getSubName() const { return subName; }
    void setSubName(const QString &value) { subName = value; }
    QString getContent() const { return content; }
    void setContent(const QString &value) { content = value; }
    QString getShowWay() const { return showWay; }
    void setShowWay(const QString &value) { showWay = value; }
    QString getHandle() const { return handle; }
    void setHandle(const QString &value) { handle = value; }
    QString getUrl() const { return url; }
    void setUrl(const QString &value) { url = value; }
    QString getPublishTime() const { return publishTime; }
    void setPublishTime(const QString &value) { publishTime = value; }

    void printInfo() const;

    // A reply's "push_time" as `publishTime` keeps it: a text as sent, a number as whole
    // seconds. A number no 64-bit count of seconds can hold gives the empty text.
    static QString publishTimeFrom(const QJsonValue &value);

signals:
    void idChanged();
    void nameChanged();
    void subNameChanged();
    void contentChanged();
    void showWayChanged();
    void handleChanged();
    void urlChanged();
    void publishTimeChanged();

private:
    int id = 0;
    QString name;
    QString subName;
    QString content;
    QString showWay;
    QString handle;
    QString url;
    QString publishTime;   // decimal seconds since 1970-01-01 UTC
};
