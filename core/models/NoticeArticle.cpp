/*
 * Implements the notice's debug dump and the conversion of a reply's push time into the text the
 * notice keeps; a new notice starts without a parent object.
 */
#include "NoticeArticle.h"

#include "ModelsLogCategories.h"

#include <QtDebug>

NoticeArticle::NoticeArticle()
    : QObject(nullptr)
{
}

void NoticeArticle::printInfo() const
{
    // Label and value pairs in a fixed order, with the id turned to text so every pair has the
    // same type.
    const QPair<const char *, QString> lines[] = {
        {"id:", QString::number(id)}, {"name:", name}, {"publishTime:", publishTime}, {"url:", url},
        {"subName:", subName},        {"content:", content}, {"showWay:", showWay}, {"handle:", handle},
    };
    for (const auto &line : lines)
        qCDebug(lcModels).noquote() << QLatin1String(line.first) + line.second;
}

QString NoticeArticle::publishTimeFrom(const QJsonValue &value)
{
    if (!value.isDouble())
        return value.toString();
    const double seconds = value.toDouble();
    // 2^63 is exact as a double; from there on no qint64 holds the value.
    constexpr double kLimit = 9223372036854775808.0;
    // The negated test also rejects NaN, for which every comparison is false; a value such as
    // 1.5e19 fails it and gives the empty text.
    if (!(seconds >= -kLimit && seconds < kLimit))
        return QString();
    // The cast drops any fraction toward zero, so 1700000000.9 becomes "1700000000".
    return QString::number(qint64(seconds));
}
