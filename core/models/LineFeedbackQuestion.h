#pragma once

#include <QString>

// One line-feedback question with its text in every language the server supplies.
struct LineFeedbackQuestion
{
    int id = 0;
    QString sn;
    QString textAr;     // "_ar"
    QString textId;     // "_id" (Indonesian)
    QString textRu;     // "_ru"
    QString textDe;     // "_de"
    QString textEn;     // "_en"
    QString textZhCn;   // "_zh_cn", also shown to traditional-Chinese users
};
