// Public-IP lookups and their retries, the reachability check and the run-log upload,
// against the stand-in server.
#include "ApiTestSupport.h"
#include "VoHttpManager.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// kHome is what the start-up lookup returns in every test; kVpn is a different address, so a later
// lookup that returns it counts as a change.
const QString kHome = QStringLiteral("198.51.100.10");
const QString kVpn = QStringLiteral("203.0.113.99");

// Builds one lookup reply for the scenario: a "body" holding ip, country and cityid. The success
// rows of proxyLookup expect the signal's second argument to contain this ip.
QJsonObject ipReply(const QString &ip)
{
    return QJsonObject{{QStringLiteral("body"), QJsonObject{{QStringLiteral("ip"), ip},
                                                             {QStringLiteral("country"), QStringLiteral("Example")},
                                                             {QStringLiteral("cityid"), 7}}}};
}

// A scenario entry that makes the server fail with HTTP 500; proxyLookup expects the reported
// error to carry QNetworkReply::InternalServerError.
QJsonObject failing()
{
    return QJsonObject{{QStringLiteral("fault"), QStringLiteral("http500")}};
}

// A scenario that answers "/ip" lookups in order from `sequence`. Per proxyLookup_data, the last
// entry repeats once the list runs out, so a one-entry list answers every lookup alike.
QJsonObject lookups(const QJsonArray &sequence)
{
    return QJsonObject{{QStringLiteral("publicIp"), sequence}};
}
} // namespace

class TestApiPublicIp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void firstLookupEmitsNothing();
    void proxyLookup_data();
    void proxyLookup();
    void retryCountIsShared();
    void firstLookupFailing();
    void reachabilityFailure();
    void upload_data();
    void upload();
    void uploadOfMissingFile();

private:
    // Counts every "/ip" request the server recorded since init, including the one a VoHttpManager
    // makes when it is constructed.
    int lookupCount() { return m_server.records(QStringLiteral("/ip")).size(); }

    // Kept as a member so the folder given to startApiTestEnvironment lives as long as every test
    // function.
    QTemporaryDir m_sysroot;
    StandIn m_server;
};

void TestApiPublicIp::initTestCase()
{
    QVERIFY(m_sysroot.isValid());
    QVERIFY(startApiTestEnvironment(m_server, m_sysroot));
}

void TestApiPublicIp::init()
{
    // Resetting before each function clears the server's records and scenario, so lookupCount and
    // the "/probe" counts start at zero. The domain is then set again to the server's base URL.
    QVERIFY(m_server.reset());
    DataManager::getInstance()->setDomainName(m_server.baseUrl());
}

void TestApiPublicIp::firstLookupEmitsNothing()
{
    // Construction alone performs one lookup and stores its address but reports nothing: after a
    // further 200 ms the spy is still empty and exactly one lookup was made.
    QVERIFY(m_server.setScenario(lookups({ipReply(kHome)})));
    VoHttpManager client;
    QSignalSpy spy(&client, &VoHttpManager::sendGetIpIsProxyIp);
    QTRY_COMPARE(client.publicIp(), kHome);
    QTest::qWait(200);
    QCOMPARE(spy.size(), 0);
    QCOMPARE(lookupCount(), 1);
}

void TestApiPublicIp::proxyLookup_data()
{
    QTest::addColumn<QJsonArray>("sequence");   // replies after the start-up one; the last repeats
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QString>("proxyIp");       // third signal argument
    QTest::addColumn<int>("lookups");           // after the start-up one
    QTest::addColumn<int>("retries");

    QTest::newRow("address changed") << QJsonArray{ipReply(kVpn)} << true << kVpn << 1 << 0;
    // Worked trace: after the start-up kHome, the replies are kHome, kHome, kVpn. The two
    // unchanged replies each cost a retry (2), and the third reports the change, so there are 3
    // lookups.
    QTest::newRow("unchanged twice, then changed")
        << QJsonArray{ipReply(kHome), ipReply(kHome), ipReply(kVpn)} << true << kVpn << 3 << 2;
    // kHome repeats: one lookup plus three retries makes 4, after which the unchanged address is
    // reported with flag false.
    QTest::newRow("never changes: three retries, then reported")
        << QJsonArray{ipReply(kHome)} << false << kHome << 4 << 3;
    QTest::newRow("error, then changed") << QJsonArray{failing(), ipReply(kVpn)} << true << kVpn << 2 << 1;
    // Failures stop after 3 lookups with a retry count of 3, and the third argument is an error
    // text instead of an address; no reachability probe follows.
    QTest::newRow("keeps failing: three lookups in all")
        << QJsonArray{failing()} << false << QStringLiteral("应答错误") << 3 << 3;
}

void TestApiPublicIp::proxyLookup()
{
    QFETCH(QJsonArray, sequence);
    QFETCH(bool, flag);
    QFETCH(QString, proxyIp);
    QFETCH(int, lookups);
    QFETCH(int, retries);

    // The constructor's own lookup takes the first reply, so kHome is put first; without it the
    // row's first entry would be used up before requestWebAddress.
    sequence.prepend(ipReply(kHome));
    QVERIFY(m_server.setScenario(::lookups(sequence)));
    VoHttpManager client;
    QSignalSpy spy(&client, &VoHttpManager::sendGetIpIsProxyIp);
    QSignalSpy reach(&client, &VoHttpManager::sendRequestUrlStatus);
    // Waiting for the start-up address keeps that lookup apart from the ones requestWebAddress
    // makes, which lookupCount() - 1 below relies on.
    QTRY_COMPARE(client.publicIp(), kHome);

    client.requestWebAddress();
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(0).toBool(), flag);
    QCOMPARE(spy.first().at(2).toString(), proxyIp);
    if (proxyIp == QStringLiteral("应答错误")) {
        // The error argument is ":" followed by the numeric QNetworkReply error and then the
        // lookup URL, with nothing between the two.
        QCOMPARE(spy.first().at(1).toString(),
                 QStringLiteral(":%1%2").arg(int(QNetworkReply::InternalServerError)).arg(m_server.lookupUrl()));
        QTest::qWait(300);
        QCOMPARE(reach.size(), 0);   // a failed lookup checks nothing
    } else {
        // Any reported address, changed or not, is followed by exactly one successful reachability
        // probe to "/probe", which also sets reachabilityOk.
        QVERIFY(spy.first().at(1).toString().contains(proxyIp));   // the whole reply text
        QCOMPARE(client.proxyIp(), proxyIp);
        QTRY_COMPARE(reach.size(), 1);
        QCOMPARE(reach.first().at(0).toBool(), true);
        QVERIFY(client.reachabilityOk());
        QCOMPARE(m_server.records(QStringLiteral("/probe")).size(), 1);
    }
    // After the signal, no retry timer may still fire: the spy stays at one and the lookup count
    // matches the row.
    QTest::qWait(200);   // no further retry is pending
    QCOMPARE(spy.size(), 1);
    QCOMPARE(lookupCount() - 1, lookups);
    QCOMPARE(client.lookupRetryCount(), retries);
}

void TestApiPublicIp::retryCountIsShared()
{
    // The retry count lives on the client across requestWebAddress calls. Here every lookup
    // returns kHome, so the first call uses up all three retries.
    QVERIFY(m_server.setScenario(lookups({ipReply(kHome)})));
    VoHttpManager client;
    QSignalSpy spy(&client, &VoHttpManager::sendGetIpIsProxyIp);
    QTRY_COMPARE(client.publicIp(), kHome);
    client.requestWebAddress();
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(client.lookupRetryCount(), 3);

    // Used up: the next unchanged lookup is reported at once.
    const int before = lookupCount();
    // With the count already at 3, this unchanged reply is reported at once, after a single
    // lookup.
    client.requestWebAddress();
    QTRY_COMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    QCOMPARE(lookupCount(), before + 1);

    // Reset: retries again.
    client.resetGetMyIPNum();
    QCOMPARE(client.lookupRetryCount(), 0);
    client.requestWebAddress();
    QTRY_COMPARE(spy.size(), 3);
    QCOMPARE(lookupCount(), before + 1 + 4);
}

void TestApiPublicIp::firstLookupFailing()
{
    // A failing start-up lookup, unlike a successful one, is reported: after three lookups the
    // signal carries false and the error text, and publicIp stays empty.
    QVERIFY(m_server.setScenario(lookups({failing()})));
    VoHttpManager client;
    QSignalSpy spy(&client, &VoHttpManager::sendGetIpIsProxyIp);
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(0).toBool(), false);
    QCOMPARE(spy.first().at(2).toString(), QStringLiteral("应答错误"));
    QCOMPARE(lookupCount(), 3);
    QCOMPARE(client.publicIp(), QString());
}

void TestApiPublicIp::reachabilityFailure()
{
    // Only the probe fails here. requestUrl is called directly with the probe URL, and the outcome
    // arrives as sendRequestUrlStatus(false) with reachabilityOk false.
    QVERIFY(m_server.setScenario(QJsonObject{{QStringLiteral("probe"), failing()}}));
    VoHttpManager client;
    QSignalSpy reach(&client, &VoHttpManager::sendRequestUrlStatus);
    client.requestUrl(m_server.probeUrl());
    QTRY_COMPARE(reach.size(), 1);
    QCOMPARE(reach.first().at(0).toBool(), false);
    QVERIFY(!client.reachabilityOk());
}

void TestApiPublicIp::upload_data()
{
    QTest::addColumn<QJsonObject>("entry");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<int>("signalled");   // -1: no sendUploadClientLog, an HTTP error instead

    // A reply body whose "code" decides the outcome: 1 counts as uploaded, and 0 is reported
    // through sendUploadClientLog(false).
    const auto code = [](int c) {
        return QJsonObject{{QStringLiteral("body"), QJsonObject{{QStringLiteral("code"), c}, {QStringLiteral("msg"), QString()}}}};
    };
    QTest::newRow("code 1: uploaded, file deleted") << code(1) << true << 1;
    QTest::newRow("code 0: failure, file kept") << code(0) << false << 0;
    QTest::newRow("HTTP error: file kept") << failing() << false << -1;
}

void TestApiPublicIp::upload()
{
    QFETCH(QJsonObject, entry);
    QFETCH(bool, deleted);
    QFETCH(int, signalled);
    const QString path = QStringLiteral("/api/server/upload_client_run_log");
    QVERIFY(m_server.setScenario(QJsonObject{{QStringLiteral("endpoints"), QJsonObject{{path, entry}}}}));

    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("client.log"));
    const QByteArray content = "[Info][2024-01-01 10:00:00][Line:1][Function:main][msg:started]\r\n";
    {
        QFile file(logPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    VoHttpManager client;
    QSignalSpy uploaded(&client, &VoHttpManager::sendUploadClientLog);
    QSignalSpy httpCode(&client, &VoHttpManager::getHttpCode);
    // The URL comes from the client's own endpoint table, and the request is expected at `path`,
    // which is the only answered endpoint.
    client.httpUploadFile(client.endpointUrl(VoHttpManager::ServerUploadClientRunLog), logPath);
    if (signalled >= 0) {
        QTRY_COMPARE(uploaded.size(), 1);
        QCOMPARE(uploaded.first().at(0).toBool(), signalled == 1);
    } else {
        QTRY_COMPARE(httpCode.size(), 1);
        QCOMPARE(httpCode.first().at(0).toString(), QStringLiteral("uploadRunLog"));
        QCOMPARE(uploaded.size(), 0);
    }
    // Only a code 1 reply deletes the log; a code 0 reply or an HTTP error leaves it in place.
    QCOMPARE(QFile::exists(logPath), !deleted);

    // Whatever the outcome, exactly one multipart request went out. It has one part named "log",
    // sent as "log.txt" with type text/plain and the file's exact bytes, and its record's
    // signature field reads "ok".
    const QJsonArray records = m_server.records(path);
    QCOMPARE(records.size(), 1);
    const QJsonObject record = records.first().toObject();
    QCOMPARE(record.value(QLatin1String("signature")).toString(), QStringLiteral("ok"));
    const QJsonArray fields = record.value(QLatin1String("fields")).toArray();
    QCOMPARE(fields.size(), 1);
    const QJsonObject part = fields.first().toObject();
    QCOMPARE(part.value(QLatin1String("name")).toString(), QStringLiteral("log"));
    QCOMPARE(part.value(QLatin1String("filename")).toString(), QStringLiteral("log.txt"));
    QCOMPARE(part.value(QLatin1String("contentType")).toString(), QStringLiteral("text/plain"));
    QCOMPARE(part.value(QLatin1String("value")).toString().toUtf8(), content);
}

void TestApiPublicIp::uploadOfMissingFile()
{
    VoHttpManager client;
    QSignalSpy uploaded(&client, &VoHttpManager::sendUploadClientLog);
    // getStatus must be true before the call and is still true right after it. No signal or upload
    // request follows, so a missing file ends the upload before anything is sent.
    QTRY_VERIFY(client.getStatus());
    client.httpUploadFile(client.endpointUrl(VoHttpManager::ServerUploadClientRunLog),
                          QStringLiteral("/nonexistent/folder/log.txt"));
    QVERIFY(client.getStatus());   // nothing was sent
    QTest::qWait(200);
    QCOMPARE(uploaded.size(), 0);
    QVERIFY(m_server.records(QStringLiteral("/api/server/upload_client_run_log")).isEmpty());
}

QTEST_MAIN(TestApiPublicIp)
#include "tst_api_publicip.moc"
