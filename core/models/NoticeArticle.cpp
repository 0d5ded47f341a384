#include "NoticeArticle.h"

#include <QtDebug>

NoticeArticle::NoticeArticle()
    : QObject(nullptr)
{
}

void NoticeArticle::printInfo() const
{
    const QPair<const char *, QString> lines[] = {
        {"id:", QString::number(id)}, {"name:", name}, {"publishTime:", publishTime}, {"url:", url},
        {"subName:", subName},        {"content:", content}, {"showWay:", showWay}, {"handle:", handle},
    };
    for (const auto &line : lines)
        qDebug().noquote() << QLatin1String(line.first) + line.second;
}
