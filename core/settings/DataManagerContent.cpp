#include "DataManager.h"

#include "LineFeedbackQuestionForQml.h"

namespace {

// The text of `question` for a language code; null for a language without one.
QString questionText(const LineFeedbackQuestion &question, const QString &language)
{
    const QPair<QLatin1String, const QString *> texts[] = {
        {QLatin1String("_ar"), &question.textAr},   {QLatin1String("_de"), &question.textDe},
        {QLatin1String("_en"), &question.textEn},   {QLatin1String("_id"), &question.textId},
        {QLatin1String("_ru"), &question.textRu},   {QLatin1String("_zh_cn"), &question.textZhCn},
        {QLatin1String("_zh_hk"), &question.textZhCn},
    };
    for (const auto &text : texts) {
        if (language == text.first)
            return *text.second;
    }
    return QString();
}

} // namespace

QList<QObject *> DataManager::getNoticeArticleList()
{
    return noticeArticleList;
}

// The store takes the articles over as its children; those of the replaced list that the
// new one does not hold again go once the event loop is back, after QML has let them go.
void DataManager::setNoticeArticleList(QList<QObject *> list)
{
    for (QObject *article : qAsConst(noticeArticleList)) {
        if (!list.contains(article))
            article->deleteLater();
    }
    for (QObject *article : qAsConst(list))
        article->setParent(this);
    noticeArticleList = list;
}

void DataManager::setLineFeedbackQuestionList(QList<LineFeedbackQuestion> list)
{
    lineFeedbackQuestionList = list;
}

// The question objects are children of the store, so QML never collects them while a
// screen shows them. A screen shows one questionnaire at a time: each call releases the
// objects of the call before it.
QList<QObject *> DataManager::getLineFeekbackQuestionByLauguage(QString language)
{
    for (QObject *question : qAsConst(handedOutQuestions))
        question->deleteLater();
    handedOutQuestions.clear();

    for (const LineFeedbackQuestion &record : qAsConst(lineFeedbackQuestionList)) {
        auto *question = new LineFeedbackQuestionForQml(this);
        question->setId(record.id);
        question->setIsSelected(false);
        question->setSn(record.sn);
        const QString text = questionText(record, language);
        if (!text.isNull())
            question->setQuestions(text);
        handedOutQuestions.append(question);
    }
    return handedOutQuestions;
}
