// libFuzzer target for the client data models: the line list, the notice articles and the
// line-feedback questions. The first input byte picks the model, the rest is the server's
// reply. Each model's shape is checked against the reply it was built from.

#include "DataManager.h"
#include "FuzzSupport.h"
#include "LineFeedbackQuestionForQml.h"
#include "LineInfo.h"
#include "LineInfoListModel.h"
#include "NoticeArticle.h"
#include "VoHttpManager.h"

#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Created once in LLVMFuzzerInitialize and shared by every input; the notice and question checks
// feed replies through it and read the results from the DataManager singleton.
VoHttpManager *manager = nullptr;
// One model reused for every line-list input; checkLineList compares its list with the latest
// reply alone, so each build must leave only that reply's countries.
LineInfoListModel *lines = nullptr;

const LineInfo *line(QObject *object)
{
    return qobject_cast<const LineInfo *>(object);
}

void checkServerLine(const LineInfo *server, const QString &area)
{
    // A server line must be at level 1 on port 3000 and carry the area of the country node it
    // hangs under; a null from line() fails too.
    if (!server || server->getLevel() != 1 || server->getServerPort() != 3000 || server->getLineArea() != area)
        fuzz::fail("a server line is not a level-1 line of its country");
    // For a line with id 7 the name must end in " #7".
    if (!server->getLineName().endsWith(QStringLiteral(" #") + QString::number(server->getLineId())))
        fuzz::fail("a server line's name does not end in its id");
}

void checkLineList(const QJsonObject &reply)
{
    QString message;
    const bool built = lines->createLineInfoModelListByCountry(reply, message);
    const QList<QObject *> countries = lines->getLineInfoList();
    // Checked before the success flag, so the reply's "msg" text must come back even when the
    // build is refused; a missing "msg" is an empty string on both sides.
    if (message != reply.value(QLatin1String("msg")).toString())
        fuzz::fail("the reply's message is not handed back");
    if (!built) {
        if (!countries.isEmpty())
            fuzz::fail("a refused line list is not empty");
        return;
    }
    const QJsonArray data = reply.value(QLatin1String("data")).toArray();
    if (countries.size() != data.size())
        fuzz::fail("not one country node per country");
    for (int i = 0; i < countries.size(); ++i) {
        const LineInfo *country = line(countries.at(i));
        const QJsonObject source = data.at(i).toObject();
        const int servers = source.value(QLatin1String("servers")).toArray().size();
        if (!country || country->getLevel() != 0)
            fuzz::fail("a country node is not at level 0");
        const QList<QObject *> items = country->getItems();
        const QList<QObject *> loadItems = country->getLoadItems();
        if (loadItems.size() != servers || country->getServerNum() != items.size())
            fuzz::fail("a country's counts do not match its servers");
        // Countries with more than one server get one extra leading item, "Fastest" with ping 101.
        // With 3 servers, items holds 4 and items.mid(1) must equal loadItems; with 1 server,
        // items and loadItems are the same single line. getServerNum counts the extra item.
        const int offset = servers > 1 ? 1 : 0;
        if (items.size() != servers + offset || items.mid(offset) != loadItems)
            fuzz::fail("a country's items are not its server lines");
        if (offset && (line(items.first())->getLineName() != QLatin1String("Fastest")
                       || line(items.first())->getPing() != 101))
            fuzz::fail("the first item of a country with several servers is not Fastest");
        for (QObject *server : loadItems)
            checkServerLine(line(server), country->getLineArea());
    }
}

void checkNotices(const QByteArray &body)
{
    manager->dispatchReply(VoHttpManager::ArticleList, body);
    const QList<QObject *> articles = DataManager::getInstance()->getNoticeArticleList();
    // Neighbours are compared pairwise, so zero or one notice always passes; publish times that
    // are not numbers compare as 0.
    for (int i = 1; i < articles.size(); ++i) {
        const auto *newer = static_cast<const NoticeArticle *>(articles.at(i - 1));
        const auto *older = static_cast<const NoticeArticle *>(articles.at(i));
        if (newer->getPublishTime().toLongLong() < older->getPublishTime().toLongLong())
            fuzz::fail("notices are not sorted newest first");
    }
}

// Each language code and the one whose text it shows; codes without a text show none.
const QPair<const char *, const char *> kLanguages[] = {
    {"_ar", "_ar"}, {"_de", "_de"}, {"_en", "_en"}, {"_id", "_id"}, {"_ru", "_ru"},
    {"_zh_cn", "_zh_cn"}, {"_zh_hk", "_zh_cn"}, {"_ko", nullptr}, {"_fr", nullptr}, {"", nullptr},
};

void checkQuestions(const QByteArray &body)
{
    DataManager *store = DataManager::getInstance();
    // Cleared first so questions left from an earlier input are not mistaken for this reply's.
    store->setLineFeedbackQuestionList({});
    manager->dispatchReply(VoHttpManager::SystemQuestions, body);
    // The body is parsed again here; text that is not a JSON object gives no records, so any
    // question list built from it fails the count check.
    const QJsonObject reply = QJsonDocument::fromJson(body).object();
    const QJsonArray records = reply.value(QLatin1String("data")).toArray();
    for (const auto &language : kLanguages) {
        const QList<QObject *> questions = store->getLineFeekbackQuestionByLauguage(QLatin1String(language.first));
        if (questions.isEmpty())
            continue;
        if (questions.size() != records.size())
            fuzz::fail("not one question per record");
        for (int i = 0; i < questions.size(); ++i) {
            const auto *question = static_cast<const LineFeedbackQuestionForQml *>(questions.at(i));
            const QJsonObject record = records.at(i).toObject();
            // "_zh_hk" expects the "_zh_cn" text of its record, and codes mapped to null expect an
            // empty text; question i pairs with record i, so order must be kept, and none may
            // start selected.
            const QString expected = language.second ? record.value(QLatin1String(language.second)).toString()
                                                     : QString();
            if (question->getQuestions() != expected || question->getIsSelected()
                || question->getSn() != record.value(QLatin1String("sn")).toString())
                fuzz::fail("a question does not show its record in the chosen language");
        }
    }
}

} // namespace

// One application, one manager and one model serve every input, so state from earlier inputs stays
// in them.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    manager = new VoHttpManager;
    lines = new LineInfoListModel;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray body = fuzz::bytes(data + 1, size - 1);
    // The first byte modulo 3 picks the check, e.g. 4 gives 1, the notices; the body is the rest.
    switch (data[0] % 3) {
    case 0:
        checkLineList(QJsonDocument::fromJson(body).object());
        break;
    case 1:
        checkNotices(body);
        break;
    case 2:
        checkQuestions(body);
        break;
    }
    QCoreApplication::processEvents();
    // processEvents does not run DeferredDelete events outside an event loop, so objects released
    // with deleteLater are freed here instead of piling up over the run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
