/*
 * Tests how DataManager turns stored line-feedback records into LineFeedbackQuestionForQml objects
 * for a chosen language. It also covers how DataManager manages the lifetime of those objects and
 * of NoticeArticle lists. initTestCase sets a per-process credential service name and reloads
 * AppConfig before taking the DataManager singleton. twoRecords supplies two questions whose texts
 * carry both language and id, so each check can tell which text was picked. Released objects go
 * through deferred deletion, so the tests flush DeferredDelete events before checking QPointers.
 */
#include "AppConfig.h"
#include "DataManager.h"
#include "LineFeedbackQuestionForQml.h"
#include "NoticeArticle.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

// Notice articles and line-feedback questions as the store keeps them and hands them to QML.
class TestQuestions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void questionsByLanguage_data();
    void questionsByLanguage();
    void noQuestions();
    void repeatedCallsReleaseEarlierObjects();
    void replacedArticlesAreReleased();
    void publishTimeFrom_data();
    void publishTimeFrom();
    void qmlWrites();

private:
    // The singleton is not owned by the test; its state carries from slot to slot, which is why
    // each slot sets its own list first.
    DataManager *m_data = nullptr;
};

namespace {

// Record 11 has every text as "<lang>-11"; record 12 copies it and swaps 11 for 12.
QList<LineFeedbackQuestion> twoRecords()
{
    LineFeedbackQuestion a;
    a.id = 11;
    a.sn = QStringLiteral("q-11");
    a.textAr = QStringLiteral("ar-11");
    a.textId = QStringLiteral("id-11");
    a.textRu = QStringLiteral("ru-11");
    a.textDe = QStringLiteral("de-11");
    a.textEn = QStringLiteral("en-11");
    a.textZhCn = QStringLiteral("zh-11");
    LineFeedbackQuestion b = a;
    b.id = 12;
    b.sn = QStringLiteral("q-12");
    // Replacing "11" turns, for example, "en-11" into "en-12"; id and sn are set directly above.
    for (QString *text : {&b.textAr, &b.textId, &b.textRu, &b.textDe, &b.textEn, &b.textZhCn})
        text->replace(QStringLiteral("11"), QStringLiteral("12"));
    return {a, b};
}

} // namespace

void TestQuestions::initTestCase()
{
    // The pid suffix keeps concurrent runs apart; the reload makes AppConfig pick up the new
    // value.
    qputenv("ORV_CREDENTIAL_SERVICE", "OrvVPN-tst-questions-" + QByteArray::number(QCoreApplication::applicationPid()));
    AppConfig::instance().reload();
    m_data = DataManager::getInstance();
}

void TestQuestions::questionsByLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("prefix");   // empty: no text for this language
    // Language codes carry a leading underscore, and both Chinese codes map to the simplified
    // text.
    QTest::newRow("Arabic") << "_ar" << "ar-";
    QTest::newRow("German") << "_de" << "de-";
    QTest::newRow("English") << "_en" << "en-";
    QTest::newRow("Indonesian") << "_id" << "id-";
    QTest::newRow("Russian") << "_ru" << "ru-";
    QTest::newRow("simplified Chinese") << "_zh_cn" << "zh-";
    QTest::newRow("traditional Chinese gets simplified") << "_zh_hk" << "zh-";
    // Unsupported, empty or upper-case codes still give both questions, each with an empty text.
    QTest::newRow("French") << "_fr" << "";
    QTest::newRow("Korean") << "_ko" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("case matters") << "_EN" << "";
}

void TestQuestions::questionsByLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, prefix);
    m_data->setLineFeedbackQuestionList(twoRecords());
    const QList<QObject *> questions = m_data->getLineFeekbackQuestionByLauguage(language);
    QCOMPARE(questions.size(), 2);
    for (int i = 0; i < 2; ++i) {
        auto *question = qobject_cast<LineFeedbackQuestionForQml *>(questions[i]);
        QVERIFY(question);
        QCOMPARE(question->property("qId").toInt(), 11 + i);
        QCOMPARE(question->property("qSn").toString(), QStringLiteral("q-%1").arg(11 + i));
        // Every new question starts unselected.
        QCOMPARE(question->property("qIsSelected").toBool(), false);
        QCOMPARE(question->property("qQuestions").toString(),
                 prefix.isEmpty() ? QString() : prefix + QString::number(11 + i));
    }
}

void TestQuestions::noQuestions()
{
    m_data->setLineFeedbackQuestionList({});
    QVERIFY(m_data->getLineFeekbackQuestionByLauguage(QStringLiteral("_en")).isEmpty());
}

// A screen shows one questionnaire at a time: asking again frees the objects of the last
// answer once the event loop runs, so repeated calls do not pile up objects.
void TestQuestions::repeatedCallsReleaseEarlierObjects()
{
    m_data->setLineFeedbackQuestionList(twoRecords());
    const QList<QObject *> first = m_data->getLineFeekbackQuestionByLauguage(QStringLiteral("_en"));
    // QPointer becomes null once the object is deleted, which lets the next lines observe the
    // release.
    QPointer<QObject> kept = first.value(0);
    const QList<QObject *> second = m_data->getLineFeekbackQuestionByLauguage(QStringLiteral("_de"));
    QVERIFY(kept);   // still valid until control returns to the event loop
    // Runs the pending deleteLater calls, after which the first list's objects are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!kept);
    QVERIFY(!second.contains(first.value(0)));
    QCOMPARE(second.value(0)->property("qQuestions").toString(), QStringLiteral("de-11"));

    // The questions are children of the store, so its child count reveals buildup. After 20 calls
    // and a flush, only the latest pair remains, matching the count taken here.
    const int children = m_data->children().size();
    for (int i = 0; i < 20; ++i)
        m_data->getLineFeekbackQuestionByLauguage(QStringLiteral("_en"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_data->children().size(), children);
}

void TestQuestions::replacedArticlesAreReleased()
{
    auto *a = new NoticeArticle;
    auto *b = new NoticeArticle;
    a->setId(1);
    b->setId(2);
    QSignalSpy nameChanged(a, &NoticeArticle::nameChanged);
    a->setName(QStringLiteral("Maintenance"));
    QCOMPARE(a->getName(), QStringLiteral("Maintenance"));
    QCOMPARE(nameChanged.count(), 0);

    m_data->setNoticeArticleList({a, b});
    QCOMPARE(m_data->getNoticeArticleList(), (QList<QObject *>{a, b}));
    QPointer<NoticeArticle> gone = a;
    QPointer<NoticeArticle> stays = b;
    auto *c = new NoticeArticle;
    // b stays because it is in the new list, a is released through deleteLater, and c is added.
    m_data->setNoticeArticleList({b, c});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);
    QVERIFY(stays);
    QCOMPARE(m_data->getNoticeArticleList(), (QList<QObject *>{b, c}));
}

// Property writes from QML: a question announces them and bindings follow; an article
// takes the value silently.
void TestQuestions::publishTimeFrom_data()
{
    QTest::addColumn<QJsonValue>("pushTime");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text as sent") << QJsonValue(QStringLiteral("1700000000")) << "1700000000";
    // The fraction is dropped toward zero.
    QTest::newRow("number in whole seconds") << QJsonValue(1700000000.9) << "1700000000";
    // -2^63 is exact in a double and fits qint64, so it is kept; +2^63 is one past the largest
    // qint64, so it gives an empty string.
    QTest::newRow("lowest held") << QJsonValue(-9223372036854775808.0) << "-9223372036854775808";
    QTest::newRow("just beyond 64 bits") << QJsonValue(9223372036854775808.0) << "";
    QTest::newRow("huge") << QJsonValue(1e300) << "";
    QTest::newRow("huge negative") << QJsonValue(-1e300) << "";
    // A null value gives an empty string.
    QTest::newRow("absent") << QJsonValue() << "";
}

// A server's number is range-checked before it becomes a count of seconds.
void TestQuestions::publishTimeFrom()
{
    QFETCH(QJsonValue, pushTime);
    QFETCH(QString, expected);
    QCOMPARE(NoticeArticle::publishTimeFrom(pushTime), expected);
}

void TestQuestions::qmlWrites()
{
    m_data->setLineFeedbackQuestionList(twoRecords());
    QObject *question = m_data->getLineFeekbackQuestionByLauguage(QStringLiteral("_en")).value(0);
    auto *article = new NoticeArticle;
    m_data->setNoticeArticleList({article});
    // The SIGNAL string form is used because the signal is looked up by name on a plain QObject
    // pointer.
    QSignalSpy questionsChanged(question, SIGNAL(questionsChanged()));
    QSignalSpy nameChanged(article, &NoticeArticle::nameChanged);

    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("question"), question);
    engine.rootContext()->setContextProperty(QStringLiteral("article"), article);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\n"
                      "QtObject {\n"
                      "  property string shown: question.qQuestions\n"
                      "  function write() { question.qQuestions = 'edited'; article.qName = 'renamed' }\n"
                      "}\n",
                      QUrl());
    // create() hands ownership of the root to the caller, and QScopedPointer deletes it.
    QScopedPointer<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QCOMPARE(root->property("shown").toString(), QStringLiteral("en-11"));
    QMetaObject::invokeMethod(root.data(), "write");
    // One QML write gives exactly one questionsChanged, and the shown binding follows it to the
    // new text.
    QCOMPARE(questionsChanged.count(), 1);
    QCOMPARE(root->property("shown").toString(), QStringLiteral("edited"));
    QCOMPARE(article->getName(), QStringLiteral("renamed"));
    QCOMPARE(nameChanged.count(), 0);
    // The engine did not take the objects over: they are still the store's.
    root.reset();
    QCOMPARE(question->parent(), m_data);
    QCOMPARE(article->parent(), m_data);
}

QTEST_MAIN(TestQuestions)
#include "tst_questions.moc"
