/*
 * Keeps three run-time records of the settings store: areas ranked by how often their lines were
 * used, each with per-line counts and saved in "CommonUsedLine.json"; recorded user actions,
 * rendered as compact JSON; and identity fields parsed from Google or Facebook login text.
 * changeLineUsedNum counts a use, re-sorts through sortAreas and trims the list.
 * writeCommonUsedLineToFile sorts again and writes the leading areas. readCommonUsedLineFromFile
 * replaces the list only after a successful read. Every count passes through countFrom or
 * countUse, so it stays between zero and the largest int. Closed notice ids are kept as one
 * comma-separated text.
 */
#include "DataManager.h"

#include "JsonFile.h"
#include "SettingsLogCategories.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

#include <algorithm>
#include <limits>

namespace {

// The file takes up to four areas, while changeLineUsedNum trims the list toward three, so only a
// list read longer than three can put a fourth area into the file.
constexpr int kAreasInFile = 4;
constexpr int kAreasKept = 3;

// Most used first; equal counts keep their order so that a newcomer stays behind.
void sortAreas(QList<CommonUsedArea> &areas)
{
    // Example: areas A(1), B(1) and a newly appended C(1) stay in the order A, B, C, so C is the
    // one at index 3 that changeLineUsedNum removes when three areas are already held.
    std::stable_sort(areas.begin(), areas.end(),
                     [](const CommonUsedArea &a, const CommonUsedArea &b) { return a.usedNum > b.usedNum; });
}

constexpr int kMaxCount = std::numeric_limits<int>::max();

// A use count from the file: checked before it becomes an int, so a number above the
// largest int stays the highest count and a negative one reads as no use.
int countFrom(const QJsonValue &value)
{
    // A value that is not a number reads as 0, so a missing or textual count means no use.
    // Examples: 3.7 gives 3, 1e12 gives kMaxCount, and -5 gives 0.
    const double number = value.toDouble();
    // The test is written as !(number > 0) rather than number <= 0, so a NaN also yields 0.
    if (!(number > 0))
        return 0;
    return number >= kMaxCount ? kMaxCount : int(number);
}

// One more use; a count at the largest int stays there.
void countUse(int &count)
{
    if (count < kMaxCount)
        ++count;
}

// The second piece of `text` split at `separator`, or the empty text when there is none.
QString secondPiece(const QString &text, const QString &separator)
{
    // Only the second piece is returned. Example: "a=b=c" split at "=" gives "b", and anything
    // after a second separator is dropped.
    return text.split(separator).value(1, QStringLiteral(""));
}

} // namespace

bool DataManager::readCommonUsedLineFromFile(QString path)
{
    QJsonDocument doc;
    // When the read fails, false is returned and the list in memory is left as it was.
    if (!JsonFile::read(path + QStringLiteral("CommonUsedLine.json"), QStringLiteral("line:"), &doc))
        return false;
    // The list is cleared only after the file was read, so entries of earlier calls never mix with
    // the file's.
    commonUsedAreaList.clear();
    const QJsonArray areas = doc.array();
    for (const QJsonValue &areaValue : areas) {
        // An entry that is not an object becomes an area with an empty name and no uses.
        const QJsonObject areaObj = areaValue.toObject();
        CommonUsedArea area;
        area.lineArea = areaObj.value(QStringLiteral("lineArea")).toString();
        area.usedNum = countFrom(areaObj.value(QStringLiteral("usedNum")));
        const QJsonArray items = areaObj.value(QStringLiteral("lineUsedList")).toArray();
        for (const QJsonValue &itemValue : items) {
            const QJsonObject itemObj = itemValue.toObject();
            // A lineId that is not an integer reads as 0.
            area.lineUsedList.append({itemObj.value(QStringLiteral("lineId")).toInt(),
                                      countFrom(itemObj.value(QStringLiteral("usedNum")))});
        }
        qCDebug(lcSettings) << "常用线路个数:" << area.lineUsedList.size();
        commonUsedAreaList.append(area);
    }
    qCDebug(lcSettings) << "常用地区个数:" << commonUsedAreaList.size();
    return true;
}

bool DataManager::writeCommonUsedLineToFile(QString path)
{
    // Sorting here also reorders the list in memory, so getCommonUsedAreaList sees the ranked
    // order after a write.
    sortAreas(commonUsedAreaList);
    QJsonArray areas;
    for (const CommonUsedArea &area : commonUsedAreaList.mid(0, kAreasInFile)) {
        QJsonArray items;
        for (const CommonUsedLineItem &item : area.lineUsedList)
            items.append(QJsonObject{{QStringLiteral("lineId"), item.lineId}, {QStringLiteral("usedNum"), item.usedNum}});
        areas.append(QJsonObject{{QStringLiteral("lineArea"), area.lineArea},
                                 {QStringLiteral("usedNum"), area.usedNum},
                                 {QStringLiteral("lineUsedList"), items}});
    }
    return JsonFile::write(path + QStringLiteral("CommonUsedLine.json"), QJsonDocument(areas).toJson(QJsonDocument::Compact));
}

void DataManager::changeLineUsedNum(int lineId, QString lineArea)
{
    qCDebug(lcSettings).noquote() << "修改线路使用次数:" + QString::number(lineId) + ":" + lineArea;
    // The area is matched by exact name, and only the first match is counted.
    auto area = std::find_if(commonUsedAreaList.begin(), commonUsedAreaList.end(),
                             [&lineArea](const CommonUsedArea &a) { return a.lineArea == lineArea; });
    if (area != commonUsedAreaList.end()) {
        countUse(area->usedNum);
        bool found = false;
        // The loop does not stop at a match, so every item with this id gains a use. Duplicate ids
        // read from a file each count.
        for (CommonUsedLineItem &item : area->lineUsedList) {
            if (item.lineId == lineId) {
                countUse(item.usedNum);
                found = true;
            }
        }
        if (!found)
            area->lineUsedList.append({lineId, 1});
    } else {
        qCDebug(lcSettings) << "此地区没有使用过则进行追加保存";
        // A new area starts with one use and a single line with one use.
        commonUsedAreaList.append({lineArea, 1, {{lineId, 1}}});
    }
    // Example: counts [5, 3, 2] plus new area X(1) become [5, 3, 2, 1] after sorting, and X, at
    // index 3, is removed at once.
    sortAreas(commonUsedAreaList);
    qCDebug(lcSettings) << "常用线路个数:" << commonUsedAreaList.size();
    // One area leaves per call, so a longer list read from a file shrinks step by step.
    if (commonUsedAreaList.size() > kAreasKept)
        commonUsedAreaList.removeAt(kAreasKept);
    qCDebug(lcSettings) << "常用线路个数:" << commonUsedAreaList.size();
}

// Forgets a line: its items go, their uses no longer count for the area, and an area
// without lines goes too.
void DataManager::deleteCommonUsedLine(int lineId)
{
    for (CommonUsedArea &area : commonUsedAreaList) {
        for (const CommonUsedLineItem &item : qAsConst(area.lineUsedList)) {
            if (item.lineId == lineId)
                area.usedNum = std::max(0, area.usedNum - item.usedNum);
        }
        area.lineUsedList.erase(std::remove_if(area.lineUsedList.begin(), area.lineUsedList.end(),
                                               [lineId](const CommonUsedLineItem &i) { return i.lineId == lineId; }),
                                area.lineUsedList.end());
    }
    // An area read from a file with no lines also goes here, even when it held no item with
    // lineId.
    commonUsedAreaList.erase(std::remove_if(commonUsedAreaList.begin(), commonUsedAreaList.end(),
                                            [](const CommonUsedArea &a) { return a.lineUsedList.isEmpty(); }),
                             commonUsedAreaList.end());
}

QList<CommonUsedArea> DataManager::getCommonUsedAreaList()
{
    return commonUsedAreaList;
}

void DataManager::insertBuryingPointList(int actionId, QString actionData, QString actionDes)
{
    qCDebug(lcSettings).noquote() << QString::number(actionId) + ":" + actionData + ":" + actionDes;
    // The time is in seconds since the epoch, and actionDes reaches only the log, never the list.
    buryingPointList.append({actionId, QDateTime::currentSecsSinceEpoch(), actionData});
}

QString DataManager::getBuryingPointString()
{
    QJsonArray events;
    // Events keep the order in which they were recorded.
    for (const BuryingPoint &point : qAsConst(buryingPointList)) {
        events.append(QJsonObject{{QStringLiteral("action_id"), point.actionId},
                                  {QStringLiteral("action_time"), point.actionTime},
                                  {QStringLiteral("action_data"), point.actionData}});
    }
    const QString text = QString::fromUtf8(QJsonDocument(events).toJson(QJsonDocument::Compact));
    qCDebug(lcSettings).noquote() << "BuryingPointString" + text;
    return text;
}

QList<BuryingPoint> DataManager::getBuryingPointList()
{
    return buryingPointList;
}

// The check is a plain text search, the same one the notice handling uses to decide
// whether a notice is closed.
void DataManager::addArticleCloseId(int id)
{
    const QString idText = QString::number(id);
    // Example: with the text "12", adding 2 finds "2" inside it and leaves the text unchanged.
    // From empty, adding 5 then 8 gives "5,8".
    if (articleClosedId.contains(idText))
        return;
    articleClosedId = articleClosedId.isEmpty() ? idText : articleClosedId + QLatin1Char(',') + idText;
}

bool DataManager::analysisGoogleInfo(QString info)
{
    // Returns false only when the marker is absent. With the marker, true is returned even when no
    // field was found.
    if (!info.contains(QStringLiteral("--gl")))
        return false;
    const QString payload = secondPiece(info, QStringLiteral("--gl:"));
    qCDebug(lcSettings).noquote() << payload;
    // Each key is a substring test, tried in the order email, id, name, picture, so an item whose
    // key holds more than one of these words goes to the first. Items matching none are ignored,
    // and only the name has "%20" turned into spaces.
    for (const QString &item : payload.split(QLatin1Char(','))) {
        const QString value = secondPiece(item, QStringLiteral("="));
        if (item.contains(QStringLiteral("email"))) {
            userName = value;
            qCDebug(lcSettings).noquote() << "emial:" + value;
        } else if (item.contains(QStringLiteral("id"))) {
            userGoogleId = value;
            qCDebug(lcSettings).noquote() << "userGoogleId:" + value;
        } else if (item.contains(QStringLiteral("name"))) {
            userNickName = QString(value).replace(QStringLiteral("%20"), QStringLiteral(" "));
            qCDebug(lcSettings).noquote() << "userNickName:" + userNickName;
        } else if (item.contains(QStringLiteral("picture"))) {
            userGooglePicture = value;
            qCDebug(lcSettings).noquote() << "userGooglePicture:" + value;
        }
    }
    return true;
}

bool DataManager::analysisFacebookInfo(QString info)
{
    qCDebug(lcSettings).noquote() << "facebook 登录信息:" + info;
    if (!info.contains(QStringLiteral("--fb")))
        return false;
    const QString payload = secondPiece(info, QStringLiteral("--fb:"));
    qCDebug(lcSettings).noquote() << payload;
    // Everything after "picture=" becomes the picture, commas included, and only the text before
    // it is split into items. The picture and id land in the same fields the Google login fills.
    const QStringList pictureSplit = payload.split(QStringLiteral("picture="));
    userGooglePicture = pictureSplit.value(1, QStringLiteral(""));
    qCDebug(lcSettings).noquote() << "userFacebookPicture:" + userGooglePicture;
    for (const QString &item : pictureSplit.first().split(QLatin1Char(','))) {
        const QString value = secondPiece(item, QStringLiteral("="));
        if (item.contains(QStringLiteral("email="))) {
            userName = value;
            qCDebug(lcSettings).noquote() << "emial:" + value;
        } else if (item.contains(QStringLiteral("id="))) {
            userGoogleId = value;
            qCDebug(lcSettings).noquote() << "userfacebookId:" + value;
        } else if (item.contains(QStringLiteral("name="))) {
            userNickName = QString(value).replace(QStringLiteral("%20"), QStringLiteral(" "));
            qCDebug(lcSettings).noquote() << "userNickName:" + userNickName;
        }
    }
    return true;
}
