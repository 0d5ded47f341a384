// Update check, hot update and downloads against the stand-in server: what the replies
// store and report, and that only a complete, good transfer puts a file in place.
#include "ApiTestSupport.h"
#include "ReleaseKeys.h"
#include "ReleaseSignature.h"
#include "VoHttpManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QtTest>

#include <csignal>
#include <memory>

#include <sys/resource.h>

namespace {

// kUpdatePath answers checkUpdate and kHotPath answers checkIsNeedHotUpdate. kFilePath and
// kStalledPath are download paths whose behaviour each scenario sets under "downloads".
const QString kUpdatePath = QStringLiteral("/api/system/updateInfo");
const QString kHotPath = QStringLiteral("/api/system/hot_update");
const QString kFilePath = QStringLiteral("/files/client.bin");
const QString kStalledPath = QStringLiteral("/files/stalled.bin");

// Builds a scenario in which `path` replies with `body`, for example answer(kHotPath, ok(data)).
QJsonObject answer(const QString &path, const QJsonObject &body)
{
    return QJsonObject{{QStringLiteral("endpoints"), QJsonObject{{path, QJsonObject{{QStringLiteral("body"), body}}}}}};
}

// Wraps `data` in a reply with code 0 and msg "ok", the shape the update tests treat as an offer;
// updateNotOffered sends code 1 without data instead.
QJsonObject ok(const QJsonObject &data)
{
    return QJsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("msg"), QStringLiteral("ok")},
                       {QStringLiteral("data"), data}};
}

// One download that stops sending halfway (kStalledPath) and one that arrives whole (kFilePath).
QJsonObject stalledAndWholeDownloads()
{
    // kStalledPath stops sending halfway. The empty entry for kFilePath makes the server send
    // defaultBody, so a later download of it yields 65536 bytes.
    return QJsonObject{{QStringLiteral("downloads"),
                        QJsonObject{{kStalledPath, QJsonObject{{QStringLiteral("fault"), QStringLiteral("stall")}}},
                                    {kFilePath, QJsonObject()}}}};
}

// Produces 300000 bytes from a fixed formula of the index, so each call returns the same bytes and
// a downloaded file can be compared against a fresh call.
QByteArray payload()
{
    QByteArray bytes;
    for (int i = 0; i < 300000; ++i)
        bytes.append(char((i * 31 + i / 7) & 0xff));
    return bytes;
}

// Lower-case hex SHA-256, the form that the hot-update reply's "sha256" field carries in
// download_data.
QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The stand-in's file when a download entry names none.
QByteArray defaultBody()
{
    // 256 * 256 = 65536 bytes cycling through 0..255; this is where every 65536-byte size check
    // comes from.
    QByteArray bytes;
    for (int i = 0; i < 256 * 256; ++i)
        bytes.append(char(i & 0xff));
    return bytes;
}

// The test key's signature of `bytes` as `kind`.
QByteArray signatureOf(const QByteArray &bytes, const QString &kind)
{
    // ReleaseKeys::sign takes a file name, so the bytes are first written and flushed to a
    // temporary file. Any write failure gives an empty signature. The file is removed when `file`
    // goes out of scope, after signing.
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return QByteArray();
    return ReleaseKeys::sign(file.fileName(), kind);
}

QByteArray readAll(const QString &path)
{
    // An unreadable or missing file yields an empty QByteArray rather than an error.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The substitute client with a mark at its end, as an old or a new client.
QByteArray substituteClient(const QByteArray &mark)
{
    // ORV_BIN_DIR is joined to the literal at compile time. The appended mark ("old" or "new")
    // makes the two clients differ only in their last bytes.
    return readAll(QStringLiteral(ORV_BIN_DIR "/../substitute/ORV")) + mark;
}

} // namespace

class TestApiUpdate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void updateReply_data();
    void updateReply();
    void updateNotOffered();
    void hotUpdateWithoutDownload();
    void download_data();
    void download();
    void installerPackageSignals();
    void secondDownloadReplacesFirst();
    void stalledDownloadFreesSlot();
    void downloadOnFullDisk();
    void hostileDownload_data();
    void hostileDownload();
    void plainHttpRefused();
    void linkAtTheTargetIsLeftAlone();
    void signedDownloadThroughUpdate_data();
    void signedDownloadThroughUpdate();
    void engineAndPackageSignedAsTheirKind();

private:
    // The path of `name` inside the current test's install folder, which init sets up.
    QString target(const char *name) const { return m_install.filePath(QLatin1String(name)); }
    // An earlier download at `path`, which a failed one must leave as it is.
    static bool plantPrevious(const QString &path)
    {
        // Writes the 8 bytes "previous" and succeeds only if all 8 were written; the failure paths
        // then check that the target still reads "previous".
        QFile old(path);
        return old.open(QIODevice::WriteOnly) && old.write("previous") == 8;
    }

    QTemporaryDir m_sysroot;
    // m_work is both the working folder, where UpdateInfo.json is written, and the parent of each
    // test's install folder.
    QTemporaryDir m_work;
    QDir m_install;
    StandIn m_server;
};

void TestApiUpdate::initTestCase()
{
    QVERIFY(m_sysroot.isValid() && m_work.isValid());
    QVERIFY(startApiTestEnvironment(m_server, m_sysroot));
    // UpdateInfo.json goes to the working folder.
    QVERIFY(QDir::setCurrent(m_work.path()));
    // The tests expect the system type "linux"; a failing QCOMPARE in initTestCase stops every
    // test function from running.
    QCOMPARE(DataManager::getInstance()->getSystemType(), QStringLiteral("linux"));
}

void TestApiUpdate::init()
{
    // Before each function, the overrides set by stalledDownloadFreesSlot and hostileDownload are
    // unset and AppConfig is reloaded, so the stall time and size limit return to their defaults.
    // Unsetting after the reload would leave the old values in force.
    qunsetenv("ORV_DOWNLOAD_STALL_MS");
    qunsetenv("ORV_DOWNLOAD_LIMIT_MB");
    AppConfig::instance().reload();
    QVERIFY(m_server.reset());
    DataManager::getInstance()->setDomainName(m_server.baseUrl());
    // Each function and each data row gets its own install folder. It is named after the function
    // when there is no data tag, otherwise after the decimal qHash of the tag, so files from an
    // earlier row never show up in a later row's entryList checks.
    m_install.setPath(m_work.filePath(QString::fromLatin1(QTest::currentDataTag()).isEmpty()
                                          ? QLatin1String(QTest::currentTestFunction())
                                          : QString::number(qHash(QString::fromLatin1(QTest::currentDataTag())))));
    QVERIFY(m_install.mkpath(QStringLiteral(".")));
    // Downloads land in the folder handed to DataManager here.
    DataManager::getInstance()->setInstallPath(m_install.path());
}

void TestApiUpdate::updateReply_data()
{
    QTest::addColumn<QJsonValue>("force");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("isForce");
    QTest::addColumn<QString>("storedUrl");

    const QString url = QStringLiteral("https://dl.example/OrvInstall.run");
    // force counts only as the text "true"; a JSON boolean true reads as false, as the next row
    // shows.
    QTest::newRow("force as the text true") << QJsonValue(QStringLiteral("true")) << url << true << url;
    QTest::newRow("force as a JSON boolean reads as false") << QJsonValue(true) << url << false << url;
    QTest::newRow("force false") << QJsonValue(QStringLiteral("false")) << url << false << url;
    QTest::newRow("spaces anywhere in the url are removed")
        << QJsonValue(QStringLiteral("true")) << QStringLiteral("  https://dl.example/Orv Install.run ") << true
        << QStringLiteral("https://dl.example/OrvInstall.run");
}

void TestApiUpdate::updateReply()
{
    QFETCH(QJsonValue, force);
    QFETCH(QString, url);
    QFETCH(bool, isForce);
    QFETCH(QString, storedUrl);

    // The numeric version 41 comes back as the text "41", both in the signal and in
    // UpdateInfo.json.
    QVERIFY(m_server.setScenario(answer(kUpdatePath, ok({{QStringLiteral("force"), force},
                                                         {QStringLiteral("url"), url},
                                                         {QStringLiteral("version"), 41},
                                                         {QStringLiteral("version_show"), QStringLiteral("2.4.1")},
                                                         {QStringLiteral("content"), QStringLiteral("notes")}}))));
    DataManager *data = DataManager::getInstance();
    // The flag is cleared first, so getIsNeedUpdate being true below can only come from this
    // reply.
    data->setIsNeedUpdate(false);
    auto client = newClient();
    QSignalSpy spy(client.get(), &VoHttpManager::updateInfoStatus);
    client->checkUpdate();
    QVERIFY(spy.wait(5000));
    const QVariantList args = spy.takeFirst();
    // The second argument is false for this offer and true in updateNotOffered; after it come the
    // force flag, version_show, content and the version as text.
    QCOMPARE(args, (QVariantList{true, false, isForce, QStringLiteral("2.4.1"), QStringLiteral("notes"),
                                 QStringLiteral("41")}));
    QCOMPARE(data->getDownloadUpdateUrl(), storedUrl);
    QCOMPARE(data->getDownloadUpdateVersion(), QStringLiteral("2.4.1"));
    QVERIFY(data->getIsNeedUpdate());
    // The relative name means UpdateInfo.json is read from the working folder set in initTestCase.
    QFile file(QStringLiteral("UpdateInfo.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(stored.value(QLatin1String("updateUrl")).toString(), storedUrl);
    QCOMPARE(stored.value(QLatin1String("version")).toString(), QStringLiteral("41"));
}

void TestApiUpdate::updateNotOffered()
{
    // Code 1 is not an offer: the signal reports true, true, false, then the values DataManager
    // already holds (2.3.7 and 39), with empty notes.
    QVERIFY(m_server.setScenario(answer(kUpdatePath, QJsonObject{{QStringLiteral("code"), 1},
                                                                 {QStringLiteral("msg"), QStringLiteral("newest")}})));
    DataManager *data = DataManager::getInstance();
    data->setSoftVersion(QStringLiteral("39"));
    data->setSoftShowVersion(QStringLiteral("2.3.7"));
    auto client = newClient();
    QSignalSpy spy(client.get(), &VoHttpManager::updateInfoStatus);
    client->checkUpdate();
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.takeFirst(), (QVariantList{true, true, false, QStringLiteral("2.3.7"), QString(), QStringLiteral("39")}));
}

void TestApiUpdate::hotUpdateWithoutDownload()
{
    // Type 3 stores the new version (45, shown as 2.5.0) but downloads nothing, even though a URL
    // is given.
    QVERIFY(m_server.setScenario(answer(kHotPath, ok({{QStringLiteral("version"), 45},
                                                      {QStringLiteral("version_show"), QStringLiteral("2.5.0")},
                                                      {QStringLiteral("url"), m_server.baseUrl() + kFilePath},
                                                      {QStringLiteral("type"), 3}}))));
    auto client = newClient();
    QSignalSpy spy(client.get(), &VoHttpManager::hotUpdateStatus);
    client->checkIsNeedHotUpdate();
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.takeFirst(), (QVariantList{true, 3}));
    QCOMPARE(DataManager::getInstance()->getSoftVersion(), QStringLiteral("45"));
    QCOMPARE(DataManager::getInstance()->getSoftShowVersion(), QStringLiteral("2.5.0"));
    QVERIFY(!client->isDownloading());
    // The wait gives any late download time to reach the server before the records and the install
    // folder are checked.
    QTest::qWait(200);
    QVERIFY(m_server.records(kFilePath).isEmpty());
    QVERIFY(m_install.entryList(QDir::Files).isEmpty());
}

void TestApiUpdate::download_data()
{
    QTest::addColumn<QJsonObject>("file");
    QTest::addColumn<QString>("digest");
    QTest::addColumn<bool>("succeeds");

    const QByteArray bytes = payload();
    const QString body = QString::fromLatin1(bytes.toBase64());
    const QString bodyKey = QStringLiteral("bodyBase64");
    // An empty digest means the reply carries no "sha256" field, so only the transfer itself
    // decides the outcome.
    QTest::newRow("complete transfer") << QJsonObject{{bodyKey, body}} << QString() << true;
    QTest::newRow("complete transfer, digest matches") << QJsonObject{{bodyKey, body}} << sha256(bytes) << true;
    // The announced digest belongs to other bytes, so the complete 300000-byte transfer must still
    // be refused.
    QTest::newRow("digest mismatch") << QJsonObject{{bodyKey, body}} << sha256("other") << false;
    // A 404 with an HTML body counts as a failure even though bytes arrive.
    QTest::newRow("HTTP 404 with a body")
        << QJsonObject{{bodyKey, QString::fromLatin1(QByteArray("<html>not found</html>").toBase64())},
                       {QStringLiteral("status"), 404}}
        << QString() << false;
    QTest::newRow("connection dropped mid-body")
        << QJsonObject{{bodyKey, body}, {QStringLiteral("fault"), QStringLiteral("dropmid")}} << QString() << false;
    // An empty body fails even when there is no digest to check.
    QTest::newRow("empty body") << QJsonObject{{bodyKey, QString()}} << QString() << false;
}

// A hot update of the client (type 1) fetches "ORVTemp" into the install folder; a file
// already there stays untouched unless the new one arrived whole and verified.
void TestApiUpdate::download()
{
    QFETCH(QJsonObject, file);
    QFETCH(QString, digest);
    QFETCH(bool, succeeds);

    QJsonObject data{{QStringLiteral("version"), 45}, {QStringLiteral("version_show"), QStringLiteral("2.5.0")},
                     {QStringLiteral("url"), m_server.baseUrl() + kFilePath}, {QStringLiteral("type"), 1}};
    // The digest goes into the reply only for rows that give one.
    if (!digest.isEmpty())
        data.insert(QStringLiteral("sha256"), digest);
    QJsonObject scenario = answer(kHotPath, ok(data));
    scenario.insert(QStringLiteral("downloads"), QJsonObject{{kFilePath, file}});
    QVERIFY(m_server.setScenario(scenario));

    const QString path = target("ORVTemp");
    // The planted file is what every failing row must find unchanged afterwards.
    QVERIFY(plantPrevious(path));
    auto client = newClient();
    QSignalSpy done(client.get(), &VoHttpManager::sendDownloadFileSuccess);
    QSignalSpy failed(client.get(), &VoHttpManager::sendDownloadFileFailed);
    QSignalSpy progress(client.get(), &VoHttpManager::sendDownloadUpdatePraProgress);
    client->checkIsNeedHotUpdate();
    // Waits for whichever ending comes first; the extra 100 ms lets a second, unexpected signal
    // arrive before the counts are checked.
    QVERIFY(QTest::qWaitFor([&]() { return !done.isEmpty() || !failed.isEmpty(); }, 10000));
    QTest::qWait(100);

    QFile result(path);
    QVERIFY(result.open(QIODevice::ReadOnly));
    if (succeeds) {
        QCOMPARE(done.count(), 1);
        QVERIFY(failed.isEmpty());
        QVERIFY(result.readAll() == payload());
        QVERIFY(!progress.isEmpty());
        // The last progress value is the full size, 300000 bytes.
        QCOMPARE(progress.last().at(0).toInt(), payload().size());
    } else {
        QVERIFY(done.isEmpty());
        QCOMPARE(failed.count(), 1);
        // The failure carries 1 as its first argument, the type of this download, together with a
        // non-empty reason.
        QCOMPARE(failed.first().at(0).toInt(), 1);
        QVERIFY(!failed.first().at(1).toString().isEmpty());
        QCOMPARE(result.readAll(), QByteArray("previous"));
    }
    // No temporary file is left beside the target; a kept one has its signature beside it.
    QStringList files{QStringLiteral("ORVTemp")};
    if (succeeds)
        files << QStringLiteral("ORVTemp.sig");
    // entryList sorts by name, so "ORVTemp.sig" follows "ORVTemp"; after a failure, "ORVTemp" is
    // the only entry.
    QCOMPARE(m_install.entryList(QDir::Files), files);
    QVERIFY(!client->isDownloading());
}

void TestApiUpdate::installerPackageSignals()
{
    QVERIFY(m_server.setScenario(QJsonObject{{QStringLiteral("downloads"), QJsonObject{{kFilePath, QJsonObject()}}}}));
    auto client = newClient();
    QSignalSpy done(client.get(), &VoHttpManager::sendDownloadAllFileSuccess);
    QSignalSpy other(client.get(), &VoHttpManager::sendDownloadFileSuccess);
    QSignalSpy progress(client.get(), &VoHttpManager::sendDownloadAllUpdatePraProgress);
    // The expected signature is announced for the URL before the request; it is made over
    // defaultBody as kind "package".
    client->announceDownload(m_server.baseUrl() + kFilePath, QByteArray(), signatureOf(defaultBody(), QStringLiteral("package")));
    // downloadUpdateFile saves to OrvInstall.run and reports only through the All signals;
    // sendDownloadFileSuccess stays empty.
    client->downloadUpdateFile(m_server.baseUrl() + kFilePath);
    QVERIFY(done.wait(10000));
    QVERIFY(other.isEmpty());
    QVERIFY(!progress.isEmpty());
    QCOMPARE(QFileInfo(target("OrvInstall.run")).size(), qint64(65536));
}

// A second request while a download runs replaces it: the first ends as failed, and
// neither its file nor its temporary file is left behind.
void TestApiUpdate::secondDownloadReplacesFirst()
{
    QVERIFY(m_server.setScenario(stalledAndWholeDownloads()));
    auto client = newClient();
    QSignalSpy done(client.get(), &VoHttpManager::sendDownloadFileSuccess);
    QSignalSpy failed(client.get(), &VoHttpManager::sendDownloadFileFailed);
    // The stalled transfer is requested as type 1. Once the server has recorded it, and 100 ms
    // later, the client still counts as downloading.
    client->httpRequestFile(m_server.baseUrl() + kStalledPath, 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_server.records(kStalledPath).size(), 1, 5000);
    QTest::qWait(100);
    QVERIFY(client->isDownloading());

    // The replacing download is type 2 and is saved as zarn2linuxTemp, so its signature is made as
    // "protocol-engine".
    client->announceDownload(m_server.baseUrl() + kFilePath, QByteArray(),
                             signatureOf(defaultBody(), QStringLiteral("protocol-engine")));
    client->httpRequestFile(m_server.baseUrl() + kFilePath, 2);
    // The failure is counted without waiting: the first download's failure, with a reason
    // mentioning "replaced", is emitted inside the second httpRequestFile call.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(0).toInt(), 1);
    QVERIFY(failed.first().at(1).toString().contains(QLatin1String("replaced")));
    QVERIFY(client->isDownloading());
    QVERIFY(done.wait(10000));
    QCOMPARE(failed.count(), 1);
    // QDir::Hidden also catches any dot-named temporary file; only the new file and its signature
    // remain.
    QCOMPARE(m_install.entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("zarn2linuxTemp"), QStringLiteral("zarn2linuxTemp.sig")}));
    QCOMPARE(QFileInfo(target("zarn2linuxTemp")).size(), qint64(65536));
}

// A download whose server stops sending fails after the stall time and frees the slot.
void TestApiUpdate::stalledDownloadFreesSlot()
{
    // AppConfig reads the 400 ms stall time only after reload; init clears it for later tests.
    qputenv("ORV_DOWNLOAD_STALL_MS", "400");
    AppConfig::instance().reload();
    QVERIFY(m_server.setScenario(stalledAndWholeDownloads()));
    auto client = newClient();
    QSignalSpy done(client.get(), &VoHttpManager::sendDownloadFileSuccess);
    QSignalSpy failed(client.get(), &VoHttpManager::sendDownloadFileFailed);
    client->httpRequestFile(m_server.baseUrl() + kStalledPath, 1);
    QVERIFY(failed.wait(10000));
    QCOMPARE(failed.first().at(0).toInt(), 1);
    QVERIFY2(failed.first().at(1).toString().contains(QLatin1String("stalled")), qPrintable(failed.first().at(1).toString()));
    QVERIFY(!client->isDownloading());
    // Hidden files included, nothing of the stalled transfer remains, since no file was planted
    // here.
    QVERIFY(m_install.entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A new request after the failure proceeds and succeeds, which shows the slot was freed; the
    // only failure is still the first one.
    client->announceDownload(m_server.baseUrl() + kFilePath, QByteArray(), signatureOf(defaultBody(), QStringLiteral("client")));
    client->httpRequestFile(m_server.baseUrl() + kFilePath, 1);
    QVERIFY(done.wait(10000));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(QFileInfo(target("ORVTemp")).size(), qint64(65536));
}

// A file-size limit one byte short of the file makes the last write stop halfway, as a disk
// that fills up would: the download fails and the file already there is kept.
void TestApiUpdate::downloadOnFullDisk()
{
    const QByteArray bytes = payload();
    QVERIFY(m_server.setScenario(QJsonObject{{QStringLiteral("downloads"),
                                              QJsonObject{{kFilePath, QJsonObject{{QStringLiteral("bodyBase64"),
                                                                                   QString::fromLatin1(bytes.toBase64())}}}}}}));
    const QString path = target("ORVTemp");
    QVERIFY(plantPrevious(path));
    auto client = newClient();
    QSignalSpy done(client.get(), &VoHttpManager::sendDownloadFileSuccess);
    QSignalSpy failed(client.get(), &VoHttpManager::sendDownloadFileFailed);

    // The limit is one byte below the 300000-byte payload. SIGXFSZ is ignored so that crossing the
    // limit makes the write fail instead of ending the test process.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    tight.rlim_cur = rlim_t(bytes.size() - 1);
    // The signature is made before the limit is tightened, because signatureOf writes the same
    // 300000 bytes to a temporary file and would fail under the limit.
    client->announceDownload(m_server.baseUrl() + kFilePath, QByteArray(), signatureOf(bytes, QStringLiteral("client")));
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
    client->httpRequestFile(m_server.baseUrl() + kFilePath, 1);
    const bool ended = QTest::qWaitFor([&]() { return !done.isEmpty() || !failed.isEmpty(); }, 10000);
    // The limit and the handler are restored before any check, because a failing QVERIFY returns
    // from the function and would leave the limit on later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(ended);
    QVERIFY(done.isEmpty());
    QCOMPARE(failed.count(), 1);
    QVERIFY2(failed.first().at(1).toString().startsWith(QLatin1String("cannot write")),
             qPrintable(failed.first().at(1).toString()));
    QFile result(path);
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(result.readAll(), QByteArray("previous"));
    // Only the planted ORVTemp remains, still reading "previous", with no temporary file beside
    // it.
    QCOMPARE(m_install.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ORVTemp")});
}

void TestApiUpdate::hostileDownload_data()
{
    QTest::addColumn<QJsonObject>("file");
    QTest::addColumn<QByteArray>("limitMb");
    QTest::addColumn<QString>("failure");   // empty: the download succeeds

    const QString fault = QStringLiteral("fault");
    const QString location = QStringLiteral("location");
    // A limit of "1" megabyte is 1048576 bytes; an endless body is cut off once it passes that
    // size.
    QTest::newRow("endless body stops at the configured maximum")
        << QJsonObject{{fault, QStringLiteral("endless")}} << QByteArray("1") << "too large: more than 1048576 bytes";
    // 1100000 bytes exceed 1048576, and the reason names the announced size.
    QTest::newRow("body larger than the configured maximum")
        << QJsonObject{{QStringLiteral("bodyBase64"), QString::fromLatin1(QByteArray(1100000, 'z').toBase64())}}
        << QByteArray("1") << "too large: 1100000 bytes announced";
    // Nothing is inflated: a compressed body is not the file, whole or cut short.
    QTest::newRow("compressed body cut short")
        << QJsonObject{{QStringLiteral("encoding"), QStringLiteral("gzip")}, {fault, QStringLiteral("dropmid")}}
        << QByteArray() << "not the file";
    // A gzip body fails as "not the file" whether it arrives whole or cut short.
    QTest::newRow("compressed body") << QJsonObject{{QStringLiteral("encoding"), QStringLiteral("gzip")}} << QByteArray()
                                     << "not the file";
    // Redirects to plain HTTP are refused, whether they point to a named host or to an address.
    QTest::newRow("redirect to plain HTTP on another host")
        << QJsonObject{{fault, QStringLiteral("redirect")}, {location, QStringLiteral("http://downloads.example.test/ORVTemp")}}
        << QByteArray() << "refused redirect";
    QTest::newRow("redirect to plain HTTP at an address")
        << QJsonObject{{fault, QStringLiteral("redirect")}, {location, QStringLiteral("http://192.0.2.10/ORVTemp")}}
        << QByteArray() << "refused redirect";
    // The redirect points back at the hostile path itself.
    QTest::newRow("redirect loop")
        << QJsonObject{{fault, QStringLiteral("redirect")}, {location, QStringLiteral("/files/hostile.bin")}}
        << QByteArray() << "redirect loop";
    // A redirect to "localhost" on the server's own port is followed and succeeds; hostileDownload
    // fills in the port.
    QTest::newRow("redirect to another loopback name")
        << QJsonObject{{fault, QStringLiteral("redirect")}, {location, QStringLiteral("http://localhost:%1") + kFilePath}}
        << QByteArray() << QString();
}

void TestApiUpdate::hostileDownload()
{
    QFETCH(QJsonObject, file);
    QFETCH(QByteArray, limitMb);
    QFETCH(QString, failure);
    // Only rows with a limit set the variable; init unsets it for the next row.
    if (!limitMb.isEmpty()) {
        qputenv("ORV_DOWNLOAD_LIMIT_MB", limitMb);
        AppConfig::instance().reload();
    }
    // Puts the server's port into any location containing "%1".
    if (file.value(QLatin1String("location")).toString().contains(QLatin1String("%1")))
        file.insert(QStringLiteral("location"), file.value(QLatin1String("location")).toString().arg(m_server.port()));
    const QString hostile = QStringLiteral("/files/hostile.bin");
    // kFilePath serves defaultBody, so a followed redirect ends at a real file.
    QVERIFY(m_server.setScenario(QJsonObject{{QStringLiteral("downloads"),
                                              QJsonObject{{hostile, file}, {kFilePath, QJsonObject()}}}}));
    auto client = newClient();
    QSignalSpy done(client.get(), &VoHttpManager::sendDownloadFileSuccess);
    QSignalSpy failed(client.get(), &VoHttpManager::sendDownloadFileFailed);
    // The signature covers defaultBody, so only the row whose redirect reaches kFilePath can pass
    // verification.
    client->announceDownload(m_server.baseUrl() + hostile, QByteArray(), signatureOf(defaultBody(), QStringLiteral("client")));
    client->httpRequestFile(m_server.baseUrl() + hostile, 1);
    QVERIFY(QTest::qWaitFor([&]() { return !done.isEmpty() || !failed.isEmpty(); }, 20000));

    QVERIFY(!client->isDownloading());
    if (failure.isEmpty()) {
        QCOMPARE(done.count(), 1);
        QCOMPARE(QFileInfo(target("ORVTemp")).size(), qint64(65536));
        // The redirect was followed with exactly one request to kFilePath.
        QCOMPARE(m_server.records(kFilePath).size(), 1);
        return;
    }
    QCOMPARE(failed.count(), 1);
    QVERIFY2(failed.first().at(1).toString().startsWith(failure), qPrintable(failed.first().at(1).toString()));
    // Failed rows leave the install folder empty, hidden files included.
    QVERIFY(m_install.entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestApiUpdate::plainHttpRefused()
{
    auto client = newClient();
    QSignalSpy failed(client.get(), &VoHttpManager::sendDownloadFileFailed);
    // A plain http URL fails inside the call with a reason mentioning HTTPS, and nothing is
    // written.
    client->httpRequestFile(QStringLiteral("http://downloads.example/ORVTemp"), 1);
    QCOMPARE(failed.count(), 1);
    QVERIFY(failed.first().at(1).toString().contains(QLatin1String("HTTPS")));
    QVERIFY(!client->isDownloading());
    QVERIFY(m_install.entryList(QDir::Files).isEmpty());
}

// The file a link points to is never written instead; the link stays.
void TestApiUpdate::linkAtTheTargetIsLeftAlone()
{
    const QString elsewhere = m_work.filePath(QStringLiteral("someone-elses-file"));
    QVERIFY(plantPrevious(elsewhere));
    // ORVTemp is made a symbolic link to a file outside the install folder that holds "previous".
    QVERIFY(QFile::link(elsewhere, target("ORVTemp")));
    QVERIFY(m_server.setScenario(QJsonObject{{QStringLiteral("downloads"), QJsonObject{{kFilePath, QJsonObject()}}}}));
    auto client = newClient();
    QSignalSpy failed(client.get(), &VoHttpManager::sendDownloadFileFailed);
    client->httpRequestFile(m_server.baseUrl() + kFilePath, 1);
    // The failure arrives inside the call, before any request. The server records nothing at
    // kFilePath, the link still points at `elsewhere`, and that file still reads "previous".
    QCOMPARE(failed.count(), 1);
    QVERIFY2(failed.first().at(1).toString().contains(QLatin1String("symbolic link")),
             qPrintable(failed.first().at(1).toString()));
    QCOMPARE(QFileInfo(target("ORVTemp")).symLinkTarget(), elsewhere);
    QFile result(elsewhere);
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(result.readAll(), QByteArray("previous"));
    QCOMPARE(m_server.records(kFilePath).size(), 0);
}

void TestApiUpdate::signedDownloadThroughUpdate_data()
{
    QTest::addColumn<QString>("sign");      // how the stand-in signs the reply
    QTest::addColumn<bool>("tamper");       // the file served differs from the one signed
    QTest::addColumn<QString>("failure");   // empty: kept and swapped in

    // Both pinned keys are accepted.
    QTest::newRow("signed by the pinned key") << "test" << false << QString();
    QTest::newRow("signed by the second pinned key") << "second" << false << QString();
    // The failure reasons in these rows are compared exactly in signedDownloadThroughUpdate.
    QTest::newRow("unsigned") << "none" << false << "unsigned";
    QTest::newRow("signed by another key") << "otherkey" << false << "key not trusted";
    QTest::newRow("signature for another kind") << "otherkind" << false << "signature does not verify";
    QTest::newRow("signature of other bytes") << "wrong" << false << "signature does not verify";
    // The file is signed correctly, but the served bytes differ from the signed ones.
    QTest::newRow("file changed after signing") << "test" << true << "signature does not verify";
}

// A hot update of the client, from the reply to the client running: only the publisher's
// signed file is kept (with its signature), and Update swaps in only that. A refused
// download leaves the earlier file, which Update refuses in turn: the client stays as it was.
void TestApiUpdate::signedDownloadThroughUpdate()
{
    QFETCH(QString, sign);
    QFETCH(bool, tamper);
    QFETCH(QString, failure);
    if (!ReleaseSignature::isDevelopmentBuild())
        QSKIP("the build pins release keys: the stand-in's test keys are not trusted");

    // The installed ORV is the substitute client with "old" appended, so its bytes equal
    // oldClient; the download serves `fresh`, the same client with "new" appended.
    const QByteArray oldClient = substituteClient("old");
    const QByteArray fresh = substituteClient("new");
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(m_install.filePath(QStringLiteral("ORV")));
    QVERIFY(QFile::copy(QStringLiteral(ORV_BIN_DIR "/../substitute/ORV"), m_install.filePath(QStringLiteral("ORV"))));
    QFile old(m_install.filePath(QStringLiteral("ORV")));
    QVERIFY(old.open(QIODevice::Append) && old.write("old") == 3);
    old.close();
    QFile::remove(m_install.filePath(QStringLiteral("Update")));
    QVERIFY(QFile::copy(QStringLiteral(ORV_BIN_DIR "/Update"), m_install.filePath(QStringLiteral("Update"))));
    // ORVTemp is planted so that a refused download leaves an older file for Update to find.
    QVERIFY(plantPrevious(target("ORVTemp")));

    // The hot-update reply is signed as the row's "sign" says; "tamper" makes the served file
    // differ from the one that was signed.
    QJsonObject scenario{{QStringLiteral("endpoints"),
                          QJsonObject{{kHotPath, QJsonObject{{QStringLiteral("sign"), sign},
                                                             {QStringLiteral("body"),
                                                              ok({{QStringLiteral("version"), 45},
                                                                  {QStringLiteral("version_show"), QStringLiteral("2.5.0")},
                                                                  {QStringLiteral("url"), m_server.baseUrl() + kFilePath},
                                                                  {QStringLiteral("type"), 1}})}}}}},
                         {QStringLiteral("downloads"),
                          QJsonObject{{kFilePath, QJsonObject{{QStringLiteral("bodyBase64"), QString::fromLatin1(fresh.toBase64())},
                                                              {QStringLiteral("tamper"), tamper}}}}}};
    QVERIFY(m_server.setScenario(scenario));
    auto client = newClient();
    QSignalSpy done(client.get(), &VoHttpManager::sendDownloadFileSuccess);
    QSignalSpy failed(client.get(), &VoHttpManager::sendDownloadFileFailed);
    client->checkIsNeedHotUpdate();
    QVERIFY(QTest::qWaitFor([&]() { return !done.isEmpty() || !failed.isEmpty(); }, 20000));

    const QString sigFile = ReleaseSignature::signaturePath(target("ORVTemp"));
    if (failure.isEmpty()) {
        QCOMPARE(done.count(), 1);
        QCOMPARE(readAll(target("ORVTemp")), fresh);
        // The kept signature file is readable by all and writable only by its owner; the 0x7777
        // mask keeps every permission bit QFile reports.
        QCOMPARE(QFileInfo(sigFile).permissions() & 0x7777,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
        // The signature kept beside ORVTemp verifies as a Client signature over the SHA-256 of
        // `fresh`.
        QCOMPARE(ReleaseSignature::verify(ReleaseSignature::Client,
                                          QCryptographicHash::hash(fresh, QCryptographicHash::Sha256),
                                          ReleaseSignature::readSignatureOf(target("ORVTemp"))),
                 ReleaseSignature::Verified);
    } else {
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(1).toString(), failure);
        QCOMPARE(readAll(target("ORVTemp")), QByteArray("previous"));
        // A refused download keeps no signature file.
        QVERIFY(!QFile::exists(sigFile));
    }

    QProcess update;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Environment for the substitute client that Update runs: ORV_SUBSTITUTE_RUN_MS and a record
    // file inside the install folder.
    env.insert(QStringLiteral("ORV_SUBSTITUTE_RUN_MS"), QStringLiteral("300"));
    env.insert(QStringLiteral("ORV_SUBSTITUTE_RECORD"), m_install.filePath(QStringLiteral("record.jsonl")));
    update.setProcessEnvironment(env);
    update.start(m_install.filePath(QStringLiteral("Update")), QStringList());
    QVERIFY(update.waitForFinished(60000));
    // Update exits 0 and swaps `fresh` into ORV only after a kept, verified download; otherwise it
    // exits 5 and ORV stays oldClient.
    QCOMPARE(update.exitCode(), failure.isEmpty() ? 0 : 5);
    QCOMPARE(readAll(m_install.filePath(QStringLiteral("ORV"))), failure.isEmpty() ? fresh : oldClient);
}

// The protocol engine and the installer package are signed as what they are, and kept
// with their signature beside them.
void TestApiUpdate::engineAndPackageSignedAsTheirKind()
{
    if (!ReleaseSignature::isDevelopmentBuild())
        QSKIP("the build pins release keys: the stand-in's test keys are not trusted");
    const QString url = m_server.baseUrl() + kFilePath;
    // One scenario answers both checks with the same kFilePath URL, which serves defaultBody; type
    // 2 in the hot-update reply fetches the protocol engine.
    QVERIFY(m_server.setScenario(QJsonObject{
        {QStringLiteral("endpoints"),
         QJsonObject{{kHotPath, QJsonObject{{QStringLiteral("body"), ok({{QStringLiteral("version"), 45},
                                                                          {QStringLiteral("version_show"), QStringLiteral("2.5.0")},
                                                                          {QStringLiteral("url"), url},
                                                                          {QStringLiteral("type"), 2}})}}},
                     {kUpdatePath, QJsonObject{{QStringLiteral("body"), ok({{QStringLiteral("version"), 46},
                                                                             {QStringLiteral("version_show"), QStringLiteral("2.6.0")},
                                                                             {QStringLiteral("url"), url}})}}}}},
        {QStringLiteral("downloads"), QJsonObject{{kFilePath, QJsonObject()}}}}));
    auto client = newClient();
    QSignalSpy engine(client.get(), &VoHttpManager::sendDownloadFileSuccess);
    QSignalSpy package(client.get(), &VoHttpManager::sendDownloadAllFileSuccess);
    QSignalSpy updateInfo(client.get(), &VoHttpManager::updateInfoStatus);
    QSignalSpy failed(client.get(), &VoHttpManager::sendDownloadFileFailed);
    client->checkIsNeedHotUpdate();
    QVERIFY(engine.wait(20000));
    // Order matters here: downloadUpdateFile takes its URL from DataManager, which is filled by
    // checkUpdate's reply, so the update check must be answered first.
    client->checkUpdate();
    QVERIFY(updateInfo.wait(10000));
    client->downloadUpdateFile(DataManager::getInstance()->getDownloadUpdateUrl());
    QVERIFY(package.wait(20000));
    QVERIFY(failed.isEmpty());
    // Both files hold defaultBody, so one digest checks each signature against its own kind.
    const QByteArray digest = QCryptographicHash::hash(defaultBody(), QCryptographicHash::Sha256);
    QCOMPARE(ReleaseSignature::verify(ReleaseSignature::ProtocolEngine, digest,
                                      ReleaseSignature::readSignatureOf(target("zarn2linuxTemp"))),
             ReleaseSignature::Verified);
    QCOMPARE(ReleaseSignature::verify(ReleaseSignature::Package, digest,
                                      ReleaseSignature::readSignatureOf(target("OrvInstall.run"))),
             ReleaseSignature::Verified);
}

QTEST_MAIN(TestApiUpdate)
#include "tst_api_update.moc"
