// Line list, search words and the connection log against the stand-in server.
#include "ApiTestSupport.h"
#include "LineInfo.h"
#include "ApiCall.h"
#include "VoHttpManager.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const QString kLines = QStringLiteral("/api/server/get_all_v2");
const QString kPush = QStringLiteral("/api/server/push_connect_state");

// Wraps one endpoint's behaviour in the scenario shape {"endpoints": {path: entry}}, so the
// scenario names only that path; endpoint(kPush, {}) gives the push endpoint an empty entry.
QJsonObject endpoint(const QString &path, const QJsonObject &entry)
{
    return QJsonObject{{QStringLiteral("endpoints"), QJsonObject{{path, entry}}}};
}

// The running request to `path`.
ApiCall *runningCall(const QObject &client, const QString &path)
{
    // Searches only ApiCall objects parented to the client and returns the first running one whose
    // URL path equals `path`, ignoring host and query; returns null when none matches.
    for (ApiCall *call : client.findChildren<ApiCall *>()) {
        if (call->isRunning() && QUrl(call->url()).path() == path)
            return call;
    }
    return nullptr;
}

} // namespace

class TestApiLines : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void fullList();
    void searchReplyIsNotParsed();
    void searchWords_data();
    void searchWords();
    void linkRecordFields();
    void endWithoutStart();
    void queueOrderWhileServerFails();
    void recordSentAcrossBaseChange_data();
    void recordSentAcrossBaseChange();

private:
    // System root for the test environment; it lives as long as the test object, so all test
    // functions share it.
    QTemporaryDir m_sysroot;
    StandIn m_server;
};

void TestApiLines::initTestCase()
{
    QVERIFY(m_sysroot.isValid());
    // Set before the environment starts so that failed link-log pushes retry quickly enough for
    // queueOrderWhileServerFails to see several HTTP errors inside its 5 s wait.
    qputenv("ORV_LINK_LOG_RETRY_MS", "50");
    QVERIFY(startApiTestEnvironment(m_server, m_sysroot));
}

void TestApiLines::init()
{
    QVERIFY(m_server.reset());
    DataManager::getInstance()->setDomainName(m_server.baseUrl());
    LogCapture::clear();
}

void TestApiLines::fullList()
{
    // With 130 generated servers the test expects 60 country entries whose load items add up to
    // 130.
    QVERIFY(m_server.setScenario(endpoint(kLines, {{QStringLiteral("generateLines"), 130}})));
    auto client = newClient();
    QSignalSpy spy(client.get(), &VoHttpManager::getLineInfoStatus);
    client->getAllLineInfo();
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.first(), (QVariantList{true, QStringLiteral("ok")}));
    const QList<QObject *> countries = client->getLineInfoModelList();
    QCOMPARE(countries.size(), 60);
    int servers = 0;
    for (QObject *c : countries)
        servers += qobject_cast<LineInfo *>(c)->getLoadItems().size();
    QCOMPARE(servers, 130);
    // The generator's escaped locations arrive as coordinates.
    auto *first = qobject_cast<LineInfo *>(qobject_cast<LineInfo *>(countries.first())->getLoadItems().first());
    QCOMPARE(first->getLon(), -170.0);
}

void TestApiLines::searchReplyIsNotParsed()
{
    QVERIFY(m_server.setScenario(endpoint(kLines, {{QStringLiteral("generateLines"), 10}})));
    auto client = newClient();
    QSignalSpy spy(client.get(), &VoHttpManager::getLineInfoStatus);
    client->getLineInfo(QStringLiteral("tok"));
    // Waits for the server to record the search request, then 300 ms more so that a late status
    // signal or model fill would still be caught.
    QVERIFY(QTest::qWaitFor([this]() { return !m_server.records(kLines).isEmpty(); }, 5000));
    QTest::qWait(300);
    QVERIFY(spy.isEmpty());
    QVERIFY(client->getLineInfoModelList().isEmpty());
    QCOMPARE(m_server.records(kLines).first()[QLatin1String("form")][QLatin1String("keyword")].toString(),
             QStringLiteral("tok"));
    // A full fetch after the search must still report its status, so the search reply leaves the
    // client able to fetch.
    client->getAllLineInfo();
    QVERIFY(spy.wait(5000));
}

void TestApiLines::searchWords_data()
{
    QTest::addColumn<QStringList>("appended");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("two characters are ignored") << QStringList{"tok", "ab"} << QStringList{"tok"};
    QTest::newRow("part of a stored word: unchanged") << QStringList{"tokyo", "oky"} << QStringList{"tokyo"};
    // Worked case: tok, osa and kyo are stored; tokyo contains tok and kyo, so both are removed
    // and tokyo is added last, leaving osa, tokyo.
    QTest::newRow("containing stored words: replaces them at the end")
        << QStringList{"tok", "osa", "kyo", "tokyo"} << QStringList{"osa", "tokyo"};
    // Repeating tok moves it behind osa rather than storing it twice.
    QTest::newRow("the same word again") << QStringList{"tok", "osa", "tok"} << QStringList{"osa", "tok"};
    QTest::newRow("case-sensitive") << QStringList{"Tok", "tok"} << QStringList{"Tok", "tok"};
}

void TestApiLines::searchWords()
{
    QFETCH(QStringList, appended);
    QFETCH(QStringList, kept);
    auto client = newClient();
    for (const QString &word : appended)
        client->appendSearchWordList(word);
    QCOMPARE(client->searchWords(), kept);
    // Pushing empties the local list; the server must get exactly one request whose word field is
    // the kept words joined by commas, such as "osa,tokyo".
    client->pushSearchLineWord();
    QVERIFY(QTest::qWaitFor([&]() { return client->searchWords().isEmpty(); }, 5000));
    const QJsonArray sent = m_server.records(QStringLiteral("/api/server/push_search_word"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first()[QLatin1String("form")][QLatin1String("word")].toString(), kept.join(QLatin1Char(',')));
}

void TestApiLines::linkRecordFields()
{
    // The protocol field checked below depends on this model value.
    DataManager::getInstance()->setVpnModel(2);
    auto client = newClient();
    QSignalSpy spy(client.get(), &VoHttpManager::sendPushLinkLogStatus);
    client->addLineLinkInfo(7, QString(), QStringLiteral("START"), QString());
    // The END carries srvid 8 even though START named 7, and srvid 8 is what the record holds; a
    // "fail" status is sent as request_status "0" with the message text.
    client->addLineLinkInfo(8, QStringLiteral("fail"), QStringLiteral("END"), QStringLiteral("no route"));
    QVERIFY(spy.wait(5000));
    const QJsonArray fields = m_server.records(kPush).first()[QLatin1String("fields")].toArray();
    QStringList names;
    QJsonObject form;
    // names keeps the field order for the order check; form maps each name to its value for the
    // value checks.
    for (const QJsonValue &f : fields) {
        names.append(f[QLatin1String("name")].toString());
        form.insert(names.last(), f[QLatin1String("value")]);
    }
    QCOMPARE(names, (QStringList{"srvid", "status", "start_time", "end_time", "protocol", "request_status",
                                 "request_time", "request_url", "message"}));
    QCOMPARE(form.value(QLatin1String("srvid")).toString(), QStringLiteral("8"));
    QCOMPARE(form.value(QLatin1String("protocol")).toString(), QStringLiteral("Zarn-WSS"));
    QCOMPARE(form.value(QLatin1String("request_status")).toString(), QStringLiteral("0"));
    QCOMPARE(form.value(QLatin1String("message")).toString(), QStringLiteral("no route"));
    QVERIFY(form.value(QLatin1String("start_time")).toString().toLongLong() > 0);
    QVERIFY(client->linkQueue().isEmpty());
}

void TestApiLines::endWithoutStart()
{
    auto client = newClient();
    // Neither END nor PAUSE has a START before it, so nothing is queued and after 200 ms the
    // server has recorded no push.
    client->addLineLinkInfo(3, QStringLiteral("ok"), QStringLiteral("END"), QString());
    client->addLineLinkInfo(3, QStringLiteral("ok"), QStringLiteral("PAUSE"), QString());
    QVERIFY(client->linkQueue().isEmpty());
    QTest::qWait(200);
    QVERIFY(m_server.records(kPush).isEmpty());
}

// Records finished while the server fails (HTTP errors, then refusals) go out once it
// recovers, in the order they were made, each accepted exactly once.
void TestApiLines::queueOrderWhileServerFails()
{
    // First phase: every push gets HTTP 500.
    QVERIFY(m_server.setScenario(endpoint(kPush, {{QStringLiteral("fault"), QStringLiteral("http500")}})));
    auto client = newClient();
    QSignalSpy status(client.get(), &VoHttpManager::sendPushLinkLogStatus);
    QSignalSpy httpErrors(client.get(), &VoHttpManager::getHttpCode);
    const auto connectOnce = [&client](int id) {
        client->addLineLinkInfo(id, QString(), QStringLiteral("START"), QString());
        client->addLineLinkInfo(id, QStringLiteral("ok"), QStringLiteral("END"), QString());
    };
    connectOnce(1);
    connectOnce(2);
    // At least three HTTP errors means the first attempt and retries failed, yet both finished
    // records stay queued.
    QVERIFY(QTest::qWaitFor([&]() { return httpErrors.size() >= 3; }, 5000));
    QCOMPARE(client->linkQueue().size(), 2);

    // Second phase: the server replies with code 5, which the client reports as a failed status
    // carrying the message, keeps both records and stops pushing.
    QVERIFY(m_server.setScenario(endpoint(kPush, {{QStringLiteral("body"),
                                                   QJsonObject{{QStringLiteral("code"), 5}, {QStringLiteral("msg"), QStringLiteral("later")}}}})));
    QVERIFY(status.wait(5000));
    QCOMPARE(status.first(), (QVariantList{false, QStringLiteral("later")}));
    QCOMPARE(client->linkQueue().size(), 2);
    QVERIFY(!client->isPushInProgress());

    QVERIFY(m_server.setScenario(endpoint(kPush, {{QStringLiteral("body"),
                                                   QJsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("msg"), QStringLiteral("ok")}}}})));
    // Third phase: a new record joins behind the two waiting ones and the whole queue must drain.
    connectOnce(3);
    QVERIFY(QTest::qWaitFor([&]() { return client->linkQueue().isEmpty() && !client->isPushInProgress(); }, 5000));

    // sent holds every recorded attempt across all phases; ascending srvids mean no record went
    // out ahead of an older one, and the last three are the successful pass 1, 2, 3.
    QList<int> sent;
    for (const QJsonValue &r : m_server.records(kPush))
        sent.append(r[QLatin1String("form")][QLatin1String("srvid")].toString().toInt());
    QList<int> sorted = sent;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sent, sorted);
    QCOMPARE(sent.mid(sent.size() - 3), (QList<int>{1, 2, 3}));
    // Exactly three true statuses means each record was accepted once, with no double send.
    int accepted = 0;
    for (const QVariantList &args : qAsConst(status))
        accepted += args.first().toBool() ? 1 : 0;
    QCOMPARE(accepted, 3);
}

void TestApiLines::recordSentAcrossBaseChange_data()
{
    QTest::addColumn<QString>("fault");
    // The server answers after 4000 ms, so discovery changes the base before the answer.
    // A "stall" never answers: the test runs the request's time-out itself once the base
    // has changed, rather than racing a short time-out against discovery.
    QTest::newRow("success reply for the old base") << QString();
    QTest::newRow("HTTP error for the old base") << QStringLiteral("http500");
    QTest::newRow("time-out under the old base") << QStringLiteral("stall");
}

// The API base changes while a record is on the wire: its reply still reaches the record
// handler (the call carries its endpoint); a failed or timed-out push goes out again, to the
// new base, and either way the queue moves on.
void TestApiLines::recordSentAcrossBaseChange()
{
    QFETCH(QString, fault);
    const bool timesOut = fault == QLatin1String("stall");
    // The request time-out is raised to 60 s so the stall row cannot time out by itself; the scope
    // guard restores the old value and reloads the config even when a check returns early.
    const QByteArray timeout = qgetenv("ORV_REQUEST_TIMEOUT_MS");
    qputenv("ORV_REQUEST_TIMEOUT_MS", "60000");
    AppConfig::instance().reload();
    const auto restore = qScopeGuard([&timeout]() {
        qputenv("ORV_REQUEST_TIMEOUT_MS", timeout);
        AppConfig::instance().reload();
    });
    // A stall never answers, so it needs no delay; the other rows answer after 4000 ms, after
    // discovery has changed the base.
    QJsonObject slow{{QStringLiteral("delayMs"), timesOut ? 0 : 4000}};
    if (!fault.isEmpty())
        slow.insert(QStringLiteral("fault"), fault);
    // The Host check at the end relies on the new base using the localhost name.
    const QString newBase = QStringLiteral("http://localhost:%1").arg(m_server.port());
    const QJsonObject failed{{QStringLiteral("fault"), QStringLiteral("http500")}};
    QJsonObject scenario = endpoint(kPush, slow);
    // Discovery gets HTTP 500 from us, eu and ca, and only kr supplies the new base.
    scenario.insert(QStringLiteral("discovery"),
                    QJsonObject{{QStringLiteral("us"), failed}, {QStringLiteral("eu"), failed},
                                {QStringLiteral("ca"), failed},
                                {QStringLiteral("kr"), QJsonObject{{QStringLiteral("base"), newBase}}}});
    QVERIFY(m_server.setScenario(scenario));

    auto client = newClient();
    QSignalSpy status(client.get(), &VoHttpManager::sendPushLinkLogStatus);
    QSignalSpy found(client.get(), &VoHttpManager::domainNameFromWebStatus);
    client->addLineLinkInfo(7, QString(), QStringLiteral("START"), QString());
    client->addLineLinkInfo(7, QStringLiteral("ok"), QStringLiteral("END"), QString());
    // The END starts the push at once, before any event loop runs.
    QVERIFY(client->isPushInProgress());
    // The record is on the wire, under the old answer, before the base changes.
    QTRY_COMPARE_WITH_TIMEOUT(m_server.records(kPush).size(), 1, 5000);
    client->getDomainNameFromWeb();
    QVERIFY(found.wait(5000));
    QCOMPARE(client->apiBase(), newBase);
    // Clears the push delay and fault so a resend to the new base is answered at once.
    QVERIFY(m_server.setScenario(endpoint(kPush, QJsonObject())));
    if (timesOut) {
        ApiCall *call = runningCall(*client, kPush);
        QVERIFY(call);
        // Aborting with TimeoutError stands in for the request's own time-out firing under the old
        // base.
        call->abort(ApiCall::TimeoutError);
    }

    QVERIFY(QTest::qWaitFor([&]() { return client->linkQueue().isEmpty() && !client->isPushInProgress(); }, 10000));
    // The time-out log line must appear only in the stall row.
    QCOMPARE(LogCapture::contains(QStringLiteral("push_connect_state 请求超时")), timesOut);
    const QJsonArray sent = m_server.records(kPush);
    // A success is sent once; an HTTP error or time-out adds one resend, which must go to the
    // localhost base.
    QCOMPARE(sent.size(), fault.isEmpty() ? 1 : 2);
    const QJsonValue last = sent.at(sent.size() - 1);
    if (!fault.isEmpty())
        QVERIFY(last[QLatin1String("headers")][QLatin1String("Host")].toString().startsWith(QLatin1String("localhost")));
    QCOMPARE(last[QLatin1String("form")][QLatin1String("srvid")].toString(), QStringLiteral("7"));
    // In every row the record ends with exactly one status, and it is a success.
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.first().at(0).toBool(), true);
}

QTEST_MAIN(TestApiLines)
#include "tst_api_lines.moc"
