/*
 * Sends the feedback, question-list, notice, download-link and event-record requests, and turns
 * their replies into stored data and signals. Requests go out through sendForm, or httpRequestJson
 * for event records. The dispatcher then calls the matching deal handler, which treats code 0 as
 * success. Notice replies become NoticeArticle objects, sorted newest first and handed to the data
 * manager. They are then scanned for rolling notices pushed after local midnight and not closed by
 * the user, and each such notice is emitted.
 */
#include "VoHttpManager.h"

#include "ApiLogCategories.h"
#include "DataManager.h"
#include "LineFeedbackQuestion.h"
#include "NoticeArticle.h"
#include "ReplyLog.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

#include <algorithm>

namespace {

// The dispatcher has already checked that "code" is an integer, so toInt reads it exactly; any
// non-zero value counts as failure.
bool isSuccess(const QJsonObject &obj)
{
    return obj.value(QLatin1String("code")).toInt() == 0;
}

// Seconds since 1970, whether the server sends them as text or as a number.
QString secondsText(const QJsonValue &value)
{
    return NoticeArticle::publishTimeFrom(value);
}

// Allocated with new and no parent argument; the pointer lives on in the list handed to the data
// manager. Missing keys give 0 or an empty string.
NoticeArticle *articleFrom(const QJsonObject &item)
{
    auto *article = new NoticeArticle();
    article->setId(item.value(QLatin1String("id")).toInt());
    article->setName(item.value(QLatin1String("name")).toString());
    article->setSubName(item.value(QLatin1String("sub_name")).toString());
    article->setContent(item.value(QLatin1String("content")).toString());
    article->setShowWay(item.value(QLatin1String("show_way")).toString());
    const QJsonObject event = item.value(QLatin1String("event")).toObject();
    article->setHandle(event.value(QLatin1String("handle")).toString());
    article->setUrl(event.value(QLatin1String("url")).toString());
    article->setPublishTime(secondsText(item.value(QLatin1String("push_time"))));
    return article;
}

// Assumes the object is a NoticeArticle. A publish time that is not numeric text gives 0, which
// sorts last and never counts as after midnight.
qint64 pushTimeOf(const QObject *object)
{
    return static_cast<const NoticeArticle *>(object)->getPublishTime().toLongLong();
}

} // namespace

void VoHttpManager::feedBack(QString tag, QString contents, QString type, QString email, QString attachment,
                             QString props, QString rate)
{
    // For type 2, the tag's last character is dropped, so "abc" becomes "ab".
    if (type == QLatin1String("2"))
        tag.chop(1);
    // Built as JSON, so an address with quotes or backslashes stays one string value.
    const QJsonObject contact{{QStringLiteral("email"), email.isEmpty() ? m_dataManager->getUserName() : email}};
    const QString linkman = QString::fromUtf8(QJsonDocument(contact).toJson(QJsonDocument::Compact));

    qCInfo(lcApi).noquote() << "tag:" << tag;
    qCInfo(lcApi).noquote() << "contents:" << contents;
    qCInfo(lcApi).noquote() << "type:" << type;
    qCInfo(lcApi).noquote() << "linkman:" << linkman;
    qCInfo(lcApi).noquote() << "attachment:" << attachment;
    qCInfo(lcApi).noquote() << "props:" << props;
    qCInfo(lcApi).noquote() << "rate:" << rate;
    sendForm(SystemFeedback, {{QStringLiteral("tag"), tag},
                              {QStringLiteral("content"), contents},
                              {QStringLiteral("type"), type},
                              {QStringLiteral("linkman"), linkman},
                              {QStringLiteral("props"), props},
                              {QStringLiteral("rate"), rate}});
}

void VoHttpManager::dealFeedBackInfo(const QJsonObject &obj)
{
    qCInfo(lcApi).noquote() << "dealFeedBackInfo:" << ReplyLog::json(obj);
    emit feedBackStatus(isSuccess(obj), obj.value(QLatin1String("msg")).toString());
}

void VoHttpManager::getLineFeedBackQuestion()
{
    qCInfo(lcApi) << "getLineFeedBackQuestion--------------------------------->";
    sendForm(SystemQuestions, {});
}

void VoHttpManager::dealLineFeedBackQuestion(const QJsonObject &obj)
{
    qCInfo(lcApi).noquote() << "dealLineFeedBackQuestion:" << ReplyLog::json(obj);
    if (!isSuccess(obj))
        return;
    // An item with missing keys still yields a question, with id 0 and empty texts.
    QList<LineFeedbackQuestion> questions;
    for (const QJsonValue &value : obj.value(QLatin1String("data")).toArray()) {
        const QJsonObject item = value.toObject();
        const auto text = [&item](const char *key) { return item.value(QLatin1String(key)).toString(); };
        qCInfo(lcApi).noquote() << "_zh_cn" << text("_zh_cn");
        qCInfo(lcApi).noquote() << "sn" << text("sn");
        LineFeedbackQuestion question;
        question.id = item.value(QLatin1String("id")).toInt();
        question.sn = text("sn");
        question.textAr = text("_ar");
        question.textDe = text("_de");
        question.textEn = text("_en");
        question.textId = text("_id");
        question.textRu = text("_ru");
        question.textZhCn = text("_zh_cn");
        questions.append(question);
    }
    // The stored list is replaced even when the reply holds no items, and success is signalled
    // whenever code is 0.
    m_dataManager->setLineFeedbackQuestionList(questions);
    emit sendLineFeedBackQuestions(true, QStringLiteral("success"));
}

void VoHttpManager::getNoticeArticle()
{
    sendForm(ArticleList, {{QStringLiteral("code"), QStringLiteral("sys_article_notice")}});
}

void VoHttpManager::dealNoticeArticle(const QJsonObject &obj)
{
    qCInfo(lcApi).noquote() << "dealNoticeArticle:" << ReplyLog::json(obj);
    if (!isSuccess(obj))
        return;

    QList<QObject *> articles;
    const QJsonArray list = obj.value(QLatin1String("data")).toObject().value(QLatin1String("list")).toArray();
    for (const QJsonValue &value : list) {
        NoticeArticle *article = articleFrom(value.toObject());
        article->printInfo();
        articles.append(article);
    }
    // Newest first. stable_sort keeps the server's order among articles with equal push times.
    std::stable_sort(articles.begin(), articles.end(),
                     [](const QObject *a, const QObject *b) { return pushTimeOf(a) > pushTimeOf(b); });
    m_dataManager->setNoticeArticleList(articles);

    for (QObject *object : qAsConst(articles)) {
        const auto *article = static_cast<const NoticeArticle *>(object);
        // Local midnight today, in seconds. An article passes only if it was pushed strictly
        // later, e.g. at 08:00 today but not at 23:00 yesterday.
        const qint64 midnight = QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch();
        const QString closedIds = m_dataManager->getArticleClosedId();
        // A closed-notice list of "12" also closes notice 1: the ids are matched as text.
        const bool closed = closedIds.contains(QString::number(article->getId()));
        qCInfo(lcApi) << "getMorningTime:" << midnight;
        qCInfo(lcApi).noquote() << "push time:" << article->getPublishTime();
        qCInfo(lcApi).noquote() << "getHandle:" << article->getHandle();
        qCInfo(lcApi).noquote() << "DataManager::getInstance()->getArticleClosedId():" << closedIds;
        qCInfo(lcApi) << "DataManager::getInstance()->getArticleClosedId().contains(QString::number(n1->getId()):"
                << closed;
        // Only "roll" notices pass this test. Each one that passes emits its own signal, so one
        // reply can send several.
        if (article->getShowWay() != QLatin1String("roll") || pushTimeOf(article) <= midnight || closed)
            continue;
        // Only the open_page handle passes its URL to the UI; any other handle sends the flag
        // false and an empty URL.
        if (article->getHandle() == QLatin1String("open_page")) {
            qCInfo(lcApi) << "有滚动公告--------->";
            emit sendNoticeArticle(true, article->getId(), article->getSubName(), true, article->getUrl());
        } else {
            emit sendNoticeArticle(true, article->getId(), article->getSubName(), false, QString());
        }
    }
}

void VoHttpManager::getDownloadLink(QString email)
{
    sendForm(SystemSendDownloadLink, {{QStringLiteral("email"), email}});
}

void VoHttpManager::dealDownloadLink(const QJsonObject &obj)
{
    qCInfo(lcApi).noquote() << "dealDownloadLink:" << ReplyLog::json(obj);
    emit sendDownloadLinkStatus(isSuccess(obj));
}

void VoHttpManager::sendBuryingPointData(QString buryingPoint)
{
    qCInfo(lcApi).noquote() << "埋点数据:" << buryingPoint;
    // The text is sent unchanged as the body of the Json-kind endpoint, so the caller must pass
    // valid JSON text.
    httpRequestJson(endpointUrl(SystemLogAction), buryingPoint);
}

void VoHttpManager::dealBuryingPoint(const QJsonObject &obj)
{
    qCInfo(lcApi).noquote() << "dealBuryingPoint:" << ReplyLog::json(obj);
    emit sendBuryingPointStatus(isSuccess(obj));
}
