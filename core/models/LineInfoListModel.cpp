/*
 * Turns the server's line-list reply into LineInfo objects: one country node per entry of data,
 * holding its server lines and, when there is more than one, a Fastest entry first. Each rebuild
 * moves the current list aside and deletes the list moved aside the time before, so objects stay
 * alive for one more rebuild. Server lines are children of their node and nodes are children of
 * the model, so deleting a node takes its lines with it.
 */
#include "LineInfoListModel.h"

#include "LineInfo.h"
#include "ModelsLogCategories.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtDebug>

namespace {

// Every line is reached on the same port; the reply carries none.
constexpr int kServerPort = 3000;
// Sorts the "Fastest" entry above every measured latency.
constexpr int kFastestPing = 101;

// A missing or non-text value gives an empty string.
QString text(const QJsonObject &obj, QLatin1String key)
{
    return obj.value(key).toString();
}

// A coordinate the server sends as text; a number or a non-numeric text reads as 0.
double textNumber(const QJsonObject &obj, QLatin1String key)
{
    return obj.value(key).toString().toDouble();
}

// Builds one server line; for example, name "Tokyo" with id 12 gives the line name "Tokyo #12".
LineInfo *createServerLine(const QJsonObject &server, const QString &area, QObject *parent)
{
    auto *line = new LineInfo(parent);
    const int id = server.value(QLatin1String("id")).toInt();
    line->setLineName(text(server, QLatin1String("name")) + QStringLiteral(" #") + QString::number(id));
    line->setLineArea(area);
    line->setLineId(id);
    line->setLevel(1);
    line->setLineImage(text(server, QLatin1String("national_flag")));
    line->setServerIp(text(server, QLatin1String("ip")));
    line->setServerPort(kServerPort);
    line->setDomain(text(server, QLatin1String("domain")));

    // uuid, load and the trans_ fields are set only when present, so absent ones keep the LineInfo
    // defaults.
    const QJsonValue uuid = server.value(QLatin1String("uuid"));
    if (!uuid.isUndefined()) {
        line->setLineUuid(uuid.toString());
        // Only logged: a uuid with a space in it is still kept.
        if (line->getLineUuid().contains(QLatin1Char(' ')))
            qCWarning(lcModels).noquote() << "为空的IP:" << line->getServerIp() + QLatin1Char(':') + line->getLineUuid();
    }
    const QJsonValue load = server.value(QLatin1String("load"));
    if (!load.isUndefined())
        line->setLineLoad(load.toDouble());

    const QJsonValue transDomain = server.value(QLatin1String("trans_domain"));
    if (!transDomain.isUndefined())
        line->setTransDomain(transDomain.toString());
    const QJsonValue transIp = server.value(QLatin1String("trans_ip"));
    if (!transIp.isUndefined())
        line->setTransIp(transIp.toString());
    const QJsonValue transPort = server.value(QLatin1String("trans_port"));
    if (!transPort.isUndefined())
        line->setTransPort(transPort.toString());

    // The location is a JSON text of its own, sent with its quotes escaped.
    QString location = text(server, QLatin1String("srv_location"));
    // Every backslash is dropped, which turns the escaped quotes back into plain ones before
    // parsing.
    location.remove(QLatin1Char('\\'));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(location.toUtf8(), &error);
    // Unparsable text leaves lon and lat at 0.
    if (error.error == QJsonParseError::NoError) {
        const QJsonObject coordinates = doc.object();
        line->setLon(coordinates.value(QLatin1String("lon")).toDouble());
        line->setLat(coordinates.value(QLatin1String("lat")).toDouble());
    }
    return line;
}

} // namespace

LineInfoListModel::LineInfoListModel(QObject *parent) : QObject(parent) {}

void LineInfoListModel::retireCurrentList()
{
    // Deleting a node also deletes its server lines and Fastest entry, which have it as parent.
    qDeleteAll(retiredList);
    // The list being replaced is kept for one more rebuild instead of being deleted now.
    retiredList = lineInfoList;
    lineInfoList.clear();
}

bool LineInfoListModel::createLineInfoModelListByCountry(QJsonObject jsonL, QString &retMessage)
{
    // A full list runs to megabytes: the log gets its outline, not the whole text.
    const QJsonArray countries = jsonL.value(QLatin1String("data")).toArray();
    qCInfo(lcModels).noquote() << "createLineInfoModelListByCountry jsonL:" << "code" << jsonL.value(QLatin1String("code")).toInt()
                      << "msg" << text(jsonL, QLatin1String("msg")) << "countries" << countries.size();
    const qint64 started = QDateTime::currentSecsSinceEpoch();

    // Retired before the code check, so a failed reply leaves lineInfoList empty.
    retireCurrentList();

    // retMessage is filled on success and on failure alike.
    retMessage = text(jsonL, QLatin1String("msg"));
    if (jsonL.value(QLatin1String("code")).toInt() != 0) {
        qCWarning(lcModels).noquote() << "retMessageg:" << retMessage;
        return false;
    }

    lineInfoList.reserve(countries.size());
    for (const QJsonValue &countryValue : countries) {
        const QJsonObject country = countryValue.toObject();
        const QString area = text(country, QLatin1String("name_en"));
        const QJsonArray servers = country.value(QLatin1String("servers")).toArray();
        qCDebug(lcModels).noquote() << "jsonLineParent:" << area << "servers" << servers.size();

        // Parented to the model, so nodes still listed are deleted with it.
        auto *node = new LineInfo(this);
        node->setLevel(0);
        node->setLineImage(text(country, QLatin1String("img")));
        node->setLineArea(area);
        node->setLon(textNumber(country, QLatin1String("lon")));
        node->setLat(textNumber(country, QLatin1String("lat")));

        QList<QObject *> lines;
        lines.reserve(servers.size() + 1);
        for (const QJsonValue &server : servers)
            lines.append(createServerLine(server.toObject(), area, node));
        // Set before Fastest is added, so loadItems holds only the servers.
        node->setLoadItems(lines);

        // Example: three servers give four items, Fastest first, and serverNum 4; a single server
        // gets no Fastest and serverNum 1.
        if (lines.size() > 1) {
            auto *fastest = new LineInfo(node);
            fastest->setLineName(QStringLiteral("Fastest"));
            fastest->setPing(kFastestPing);
            lines.prepend(fastest);
        }
        node->setItems(lines);
        node->setServerNum(lines.size());
        lineInfoList.append(node);
    }

    // Counted in whole seconds, so a fast parse logs 0.
    qCInfo(lcModels) << "解析线路花费时长:" << QDateTime::currentSecsSinceEpoch() - started;
    return true;
}
