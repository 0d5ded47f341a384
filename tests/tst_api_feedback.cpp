// Feedback, notices, questions and usage events against the stand-in server.
#include "ApiTestSupport.h"
#include "VoHttpManager.h"

#include <QDate>
#include <QDateTime>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Tests VoHttpManager's feedback form, scroll notices, feedback questions and event log against
// the local test server in m_server. initTestCase starts that server once, and init resets it
// before every test function and data row, then points the DataManager singleton at it and stores
// a user name. Each case sets a scenario, in which answer() maps an endpoint path to the body to
// return, then builds a client with newClient, makes one call and waits on a QSignalSpy. It then
// checks the emitted arguments together with what the server recorded of the request, so both
// directions of the exchange are covered.
const QString kFeedback = QStringLiteral("/api/system/feedback");
const QString kArticles = QStringLiteral("/api/article/list");

// Produces {"endpoints": {path: {"body": body}}}, which sets one endpoint's answer in a server
// scenario.
QJsonObject answer(const QString &path, const QJsonObject &body)
{
    return QJsonObject{{QStringLiteral("endpoints"), QJsonObject{{path, QJsonObject{{QStringLiteral("body"), body}}}}}};
}

// Builds one reply item: the id reappears in sub_name "sub<id>" and in the event URL, so the
// emitted signal can be matched to its item. push_time goes out as decimal seconds in a string.
QJsonObject notice(int id, qint64 pushTime, const QString &showWay = QStringLiteral("roll"),
                   const QString &handle = QStringLiteral("open_page"))
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), QStringLiteral("n%1").arg(id)},
                       {QStringLiteral("sub_name"), QStringLiteral("sub%1").arg(id)},
                       {QStringLiteral("show_way"), showWay},
                       {QStringLiteral("push_time"), QString::number(pushTime)},
                       {QStringLiteral("event"), QJsonObject{{QStringLiteral("handle"), handle},
                                                             {QStringLiteral("url"), QStringLiteral("https://n.example/%1").arg(id)}}}};
}

} // namespace

class TestApiFeedback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void feedbackForm_data();
    void feedbackForm();
    void notices_data();
    void notices();
    void questions();
    void burying();

private:
    // Temporary root handed to startApiTestEnvironment; it must outlive every test function, so it
    // is a member.
    QTemporaryDir m_sysroot;
    StandIn m_server;
};

void TestApiFeedback::initTestCase()
{
    QVERIFY(m_sysroot.isValid());
    QVERIFY(startApiTestEnvironment(m_server, m_sysroot));
}

// Runs before each row, so no scenario, request record or domain carries over from one row to the
// next.
void TestApiFeedback::init()
{
    QVERIFY(m_server.reset());
    DataManager::getInstance()->setDomainName(m_server.baseUrl());
    // The fallback address that feedBack sends when it is given no email of its own.
    DataManager::getInstance()->setUserName(QStringLiteral("stored@example.org"));
}

void TestApiFeedback::feedbackForm_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("sentTag");
    QTest::addColumn<QString>("sentEmail");

    // For type "2" the 6-character "slow|x" goes out as the 5-character "slow|".
    QTest::newRow("type 2 drops the tag's last character") << "2" << "a@example.org" << "slow|" << "a@example.org";
    QTest::newRow("other types send the whole tag") << "0" << "a@example.org" << "slow|x" << "a@example.org";
    QTest::newRow("no address: the stored user name") << "0" << QString() << "slow|x" << "stored@example.org";
    // The quotes and backslashes would end the JSON string if the value were pasted into the text;
    // the parse below must still find one key, email, holding this exact text.
    QTest::newRow("quotes and backslashes stay inside the value")
        << "0" << "x\"},\"admin\":true,\"e\":{\"\\" << "slow|x" << "x\"},\"admin\":true,\"e\":{\"\\";
}

void TestApiFeedback::feedbackForm()
{
    QFETCH(QString, type);
    QFETCH(QString, email);
    QFETCH(QString, sentTag);
    QFETCH(QString, sentEmail);

    auto client = newClient();
    QSignalSpy spy(client.get(), &VoHttpManager::feedBackStatus);
    client->feedBack(QStringLiteral("slow|x"), QStringLiteral("text"), type, email);
    QVERIFY(spy.wait(5000));
    // The status signal carries success and the server's msg.
    QCOMPARE(spy.first(), (QVariantList{true, QStringLiteral("ok")}));
    // The server records the form fields of the first feedback request as a JSON object.
    const QJsonObject form = m_server.records(kFeedback).first()[QLatin1String("form")].toObject();
    // Exactly six form fields go out, with nothing added per type or address.
    QCOMPARE(form.keys().size(), 6);
    QCOMPARE(form.value(QLatin1String("tag")).toString(), sentTag);
    QCOMPARE(form.value(QLatin1String("rate")).toString(), QStringLiteral("1"));
    QJsonParseError error{};
    // linkman is itself JSON inside a form field, so it is parsed again here.
    const QJsonDocument linkman = QJsonDocument::fromJson(form.value(QLatin1String("linkman")).toString().toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(linkman.object().keys(), QStringList{QStringLiteral("email")});
    QCOMPARE(linkman.object().value(QLatin1String("email")).toString(), sentEmail);
}

void TestApiFeedback::notices_data()
{
    QTest::addColumn<QString>("closedIds");
    QTest::addColumn<QList<int>>("signalled");
    QTest::newRow("nothing closed: every qualifying notice, newest first") << QString() << QList<int>{3, 1};
    // The row expects that storing close id 12 also holds back notice 1.
    QTest::newRow("closed \"12\" also closes notice 1") << QStringLiteral("12") << QList<int>{3};
}

// Notice 1 and 3 scroll and were pushed today; 2 is not a scrolling notice; 4 was pushed
// a minute before midnight.
void TestApiFeedback::notices()
{
    QFETCH(QString, closedIds);
    QFETCH(QList<int>, signalled);

    // Local midnight of today: notice 1 at midnight + 1 s counts as today, and notice 4 at
    // midnight − 60 s does not.
    const qint64 midnight = QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Notice 2 is "popup" and notice 3's handle is "none"; only scrolling notices pushed today are
    // signalled.
    const QJsonArray list{notice(1, midnight + 1), notice(2, now, QStringLiteral("popup")),
                          notice(3, now, QStringLiteral("roll"), QStringLiteral("none")), notice(4, midnight - 60)};
    QVERIFY(m_server.setScenario(answer(kArticles, QJsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("msg"), QStringLiteral("ok")},
                                                               {QStringLiteral("data"), QJsonObject{{QStringLiteral("list"), list}}}})));
    // The closed list only grows; reach the wanted one from a fresh store value.
    if (!closedIds.isEmpty())
        DataManager::getInstance()->addArticleCloseId(closedIds.toInt());

    auto client = newClient();
    QSignalSpy spy(client.get(), &VoHttpManager::sendNoticeArticle);
    client->getNoticeArticle();
    // Several signals may come from one reply, so no single spy.wait fits. The test waits until
    // the server has the request, then 300 ms for the signals.
    QVERIFY(QTest::qWaitFor([this]() { return !m_server.records(kArticles).isEmpty(); }, 5000));
    QTest::qWait(300);
    QList<int> ids;
    // Argument 1 of sendNoticeArticle is the notice id.
    for (const QVariantList &args : qAsConst(spy))
        ids.append(args.at(1).toInt());
    QCOMPARE(ids, signalled);
    // Notice 3 comes first because it was pushed "now", after midnight + 1. Its handle "none"
    // gives false and an empty URL.
    QCOMPARE(spy.first(), (QVariantList{true, 3, QStringLiteral("sub3"), false, QString()}));
    if (signalled.size() > 1)
        QCOMPARE(spy.at(1), (QVariantList{true, 1, QStringLiteral("sub1"), true, QStringLiteral("https://n.example/1")}));

    QList<int> stored;
    // The store holds all four items, the popup and yesterday's notice included. Notices 2 and 3
    // share the time "now", so 2 stays ahead of 3, then 1, then 4.
    for (QObject *article : DataManager::getInstance()->getNoticeArticleList())
        stored.append(article->property("qId").toInt());
    // Newest first; equal times keep the reply's order.
    QCOMPARE(stored, (QList<int>{2, 3, 1, 4}));
}

void TestApiFeedback::questions()
{
    // One question with a text per language key; the lookup below picks the "_en" text.
    const QJsonArray data{QJsonObject{{QStringLiteral("id"), 9}, {QStringLiteral("sn"), QStringLiteral("slow")},
                                      {QStringLiteral("_en"), QStringLiteral("Too slow")},
                                      {QStringLiteral("_zh_cn"), QStringLiteral("太慢")}}};
    QVERIFY(m_server.setScenario(answer(QStringLiteral("/api/system/questions"),
                                        QJsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("data"), data}})));
    auto client = newClient();
    QSignalSpy spy(client.get(), &VoHttpManager::sendLineFeedBackQuestions);
    client->getLineFeedBackQuestion();
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.first(), (QVariantList{true, QStringLiteral("success")}));
    // Returns the question objects for one language, with the text in qQuestions and the id in
    // qId.
    const QList<QObject *> en = DataManager::getInstance()->getLineFeekbackQuestionByLauguage(QStringLiteral("_en"));
    QCOMPARE(en.size(), 1);
    QCOMPARE(en.first()->property("qQuestions").toString(), QStringLiteral("Too slow"));
    QCOMPARE(en.first()->property("qId").toInt(), 9);
}

void TestApiFeedback::burying()
{
    // Only the download-link endpoint gets an answer, and it fails with code 3; log_action has no
    // entry in this scenario.
    QVERIFY(m_server.setScenario(answer(QStringLiteral("/api/system/send_download_link"),
                                        QJsonObject{{QStringLiteral("code"), 3}, {QStringLiteral("msg"), QStringLiteral("no")}})));
    auto client = newClient();
    QSignalSpy events(client.get(), &VoHttpManager::sendBuryingPointStatus);
    QSignalSpy link(client.get(), &VoHttpManager::sendDownloadLinkStatus);
    const QString points = QStringLiteral("{\"list\":[{\"action_id\":3}]}");
    // Both requests go out back to back, so they are in flight at once.
    client->sendBuryingPointData(points);
    client->getDownloadLink(QStringLiteral("c@example.org"));
    QVERIFY(events.wait(5000));
    // The event log reports success even though its endpoint has no entry in this scenario.
    QCOMPARE(events.first().first().toBool(), true);
    // The link signal may already have fired while events.wait ran, and QSignalSpy::wait only
    // waits for a new emission, so the spy is checked first.
    QVERIFY(!link.isEmpty() || link.wait(5000));
    QCOMPARE(link.first().first().toBool(), false);
    const QJsonObject sent = m_server.records(QStringLiteral("/api/system/log_action")).first().toObject();
    // The event text goes out as a JSON object under "json", not as a quoted string, so the server
    // compares it with the parsed points.
    QCOMPARE(sent.value(QLatin1String("json")).toObject(), QJsonDocument::fromJson(points.toUtf8()).object());
    // "ok" is the server's verdict on the request's signed headers.
    QCOMPARE(sent.value(QLatin1String("signature")).toString(), QStringLiteral("ok"));
}

QTEST_MAIN(TestApiFeedback)
#include "tst_api_feedback.moc"
