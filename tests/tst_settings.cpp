/*
 * Checks the DataManager singleton's persistence: the user data file with its sixteen fields, two
 * of which (password and session) go to a credential store instead of the file; the version,
 * update-info and channel files; and switching languages with installed translators. persisted and
 * setPersisted move the sixteen fields out of and into the manager as one map, so a test can seed
 * a known state, act in init's fresh folder and compare the whole state at once. Failure paths are
 * covered too: a missing file, a symlinked file, a prefix path, and writes that fail part way,
 * where the earlier file must stay as it was. cleanupTestCase clears the secrets and writes once
 * more, so the empty values reach the credential store.
 */
#include "AppConfig.h"
#include "DataManager.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// The settings store: the user data file, the version, update-info and channel files and
// language switching with the installer's compiled catalogues.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void persistedFieldsSurviveWriteAndRead();
    void reader_data();
    void reader();
    void readerNeedsItsFile();
    void readerIgnoresALink();
    void pathIsAPrefix();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void neverReadableByOthers();

    void versionFile();
    void updateInfoFile();
    void channelFile();

    void languageCodes_data();
    void languageCodes();
    void languageNames();
    void changeLanguageFallsBackToEnglish();
    void translatorsStack();

private:
    // The sixteen persisted fields, keyed as in the file.
    static QVariantMap persisted();
    static void setPersisted(const QVariantMap &values);
    static QVariantMap sampleValues();
    static QByteArray readFile(const QString &name);

    QScopedPointer<QTemporaryDir> m_tmp;
    QString m_dir;   // ends in "/"
    // The process-wide manager from getInstance; it is never deleted here.
    DataManager *m_data = nullptr;
};

void TestSettings::initTestCase()
{
    // Keeps this run's secrets apart from a real installation's.
    qputenv("ORV_CREDENTIAL_SERVICE", "OrvVPN-tst-settings-" + QByteArray::number(QCoreApplication::applicationPid()));
    // Set before reload, like the service name, so the reloaded configuration picks up both
    // values.
    qputenv("ORV_CREDENTIAL_TIMEOUT_MS", "3000");
    AppConfig::instance().reload();
    m_data = DataManager::getInstance();
}

// Empties the session and password in memory, then writes, since only a write hands secrets to the
// credential store.
void TestSettings::cleanupTestCase()
{
    UserInfo user = m_data->getUserInfo();
    user.session.clear();
    m_data->setUserInfo(user);
    m_data->setUserPassword(QString());
    QTemporaryDir dir;
    // The folder exists only for this write and is removed on return; the write matters for its
    // effect on the credential store, and its result is not checked.
    m_data->writeDataToFile(dir.path() + QLatin1Char('/'));
}

void TestSettings::init()
{
    m_tmp.reset(new QTemporaryDir);
    QVERIFY(m_tmp->isValid());
    m_dir = m_tmp->path() + QLatin1Char('/');
}

// Reads everything through the getters, so the map reflects memory, not any file. Static helpers
// cannot use m_data, so it fetches the instance itself.
QVariantMap TestSettings::persisted()
{
    DataManager *d = DataManager::getInstance();
    return {
        {"isBootUp", d->getIsBootUp()},
        {"isMinToTray", d->getIsMinToTray()},
        {"isAutoLogin", d->getIsAutoLogin()},
        {"userName", d->getUserName()},
        {"userPassword", d->getUserPassword()},
        {"session", d->getUserInfo().session},
        {"softUseLanguage", d->getSoftUseLanguage()},
        {"installPath", d->getInstallPath()},
        {"isInstallP2p", d->getIsInstallP2p()},
        {"vpnModel", d->getVpnModel()},
        {"isPushPingLog", d->getIsPushPingLog()},
        {"isFeedbackLine", d->getIsFeedbackLine()},
        {"isPopupTips", d->getIsPopupTips()},
        {"isVisitorLogin", d->getIsVisitorLogin()},
        {"isNeedGuidance", d->getIsNeedGuidance()},
        {"articleClosedId", d->getArticleClosedId()},
    };
}

// Sets the fields through a user data file, the only way in for a few of them.
void TestSettings::setPersisted(const QVariantMap &values)
{
    QTemporaryDir dir;
    QJsonObject obj = QJsonObject::fromVariantMap(values);
    // The two secrets are not keys of the data file; they are set directly below instead.
    obj.remove(QStringLiteral("userPassword"));
    obj.remove(QStringLiteral("session"));
    QFile file(dir.path() + QStringLiteral("/OrvData.json"));
    // A failed check returns from this helper only; the calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(obj).toJson());
    file.close();
    // The trailing slash is needed because the reader appends the file name directly to the
    // folder.
    QVERIFY(DataManager::getInstance()->readDataFromFile(dir.path() + QLatin1Char('/')));
    // The secrets stay in memory here; only a write hands them to the credential store.
    DataManager::getInstance()->setUserPassword(values.value("userPassword").toString());
    UserInfo user = DataManager::getInstance()->getUserInfo();
    user.session = values.value("session").toString();
    DataManager::getInstance()->setUserInfo(user);
}

// Every field away from its initial value.
QVariantMap TestSettings::sampleValues()
{
    return {
        {"isBootUp", true},          {"isMinToTray", false},        {"isAutoLogin", false},
        {"userName", "ann@example.org"}, {"userPassword", "pa55-word"}, {"session", "sess-1234"},
        {"softUseLanguage", "_de"},  {"installPath", "/opt/Orv VPN"}, {"isInstallP2p", true},
        {"vpnModel", 3},             {"isPushPingLog", true},       {"isFeedbackLine", false},
        {"isPopupTips", false},      {"isVisitorLogin", false},     {"isNeedGuidance", false},
        {"articleClosedId", "4,17"},
    };
}

QByteArray TestSettings::readFile(const QString &name)
{
    QFile file(name);
    // An unreadable or missing file gives an empty array, which then fails any comparison with
    // real content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Also run alone by a child process in neverReadableByOthers.
void TestSettings::persistedFieldsSurviveWriteAndRead()
{
    const QVariantMap sample = sampleValues();
    setPersisted(sample);
    QCOMPARE(persisted(), sample);
    QVERIFY(m_data->writeDataToFile(m_dir));

    const QString name = m_dir + QStringLiteral("OrvData.json");
    struct stat info{};
    QCOMPARE(stat(QFile::encodeName(name).constData(), &info), 0);
    // Only the owner's read and write bits are set on the written file.
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
    const QJsonObject written = QJsonDocument::fromJson(readFile(name)).object();
    QCOMPARE(written.size(), 14);   // sixteen fields, two of them secrets kept elsewhere
    QVERIFY(!readFile(name).contains("pa55-word"));
    QVERIFY(!readFile(name).contains("sess-1234"));

    QVariantMap other = sampleValues();
    for (auto it = other.begin(); it != other.end(); ++it)
        it.value() = it.value().type() == QVariant::Bool ? QVariant(!it.value().toBool())
                                                          : QVariant(it.value().toString() + "x");
    // The loop would have turned the int 3 into the string "3x"; 1 keeps vpnModel an int that
    // still differs from 3.
    other["vpnModel"] = 1;
    setPersisted(other);
    QVERIFY(m_data->readDataFromFile(m_dir));
    // The secrets in memory were changed too, so matching the sample means the read took password
    // and session back from the credential store filled by the earlier write.
    QCOMPARE(persisted(), sample);
}

void TestSettings::reader_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QVariantMap>("changes");

    // What the reader sets for mandatory keys missing from the file: false, an empty string or 0.
    // isVisitorLogin, isNeedGuidance and articleClosedId are absent here, so they keep their
    // values when the file omits them.
    const QVariantMap reset = {
        {"isBootUp", false}, {"isMinToTray", false}, {"isAutoLogin", false}, {"userName", ""},
        {"softUseLanguage", ""}, {"installPath", ""}, {"isInstallP2p", false}, {"vpnModel", 0},
        {"isPushPingLog", false}, {"isFeedbackLine", false}, {"isPopupTips", false},
    };
    QTest::newRow("empty object resets the mandatory keys only") << QByteArray("{}") << reset;
    // The reader still returns true here, as reader checks, yet leaves every field as it was.
    QTest::newRow("array changes nothing") << QByteArray("[1, 2]") << QVariantMap();
    QTest::newRow("text that is not JSON changes nothing") << QByteArray("isBootUp=true") << QVariantMap();
    QTest::newRow("empty file changes nothing") << QByteArray() << QVariantMap();

    // A number 1 and the string "true" are not booleans, so each of these keys becomes false.
    // isNeedGuidance is optional but present, so it is read as false as well.
    QVariantMap numberIsNoBool = reset;
    numberIsNoBool["isBootUp"] = false;
    numberIsNoBool["isNeedGuidance"] = false;
    QTest::newRow("1 is not a boolean")
        << QByteArray(R"({"isBootUp": 1, "isNeedGuidance": 1, "isMinToTray": "true"})") << numberIsNoBool;

    // The file is read as text first: the bad byte becomes a replacement character.
    QVariantMap badByte = reset;
    badByte["userName"] = QString("caf") + QChar(0xFFFD);
    badByte["isBootUp"] = true;
    QTest::newRow("an invalid byte loses nothing else")
        << QByteArray("{\"userName\": \"caf\xff\", \"isBootUp\": true}") << badByte;

    QVariantMap optional = reset;
    optional["isVisitorLogin"] = true;
    optional["articleClosedId"] = "";
    optional["vpnModel"] = 2;
    // Optional keys present in the file override the sample, even with an empty articleClosedId.
    QTest::newRow("optional keys present")
        << QByteArray(R"({"isVisitorLogin": true, "articleClosedId": "", "vpnModel": 2})") << optional;
}

void TestSettings::reader()
{
    QFETCH(QByteArray, content);
    QFETCH(QVariantMap, changes);

    // Seeds every field with the sample, so a row's changes show exactly what its file altered.
    setPersisted(sampleValues());
    QVERIFY(writeFile(m_dir + QStringLiteral("OrvData.json"), content));
    QVERIFY(m_data->readDataFromFile(m_dir));

    // The secrets come from the credential store (tst_credentials).
    QVariantMap expected = sampleValues();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        expected[it.key()] = it.value();
    QVariantMap actual = persisted();
    // Both secrets are removed from both maps, since the file cannot carry them.
    for (const char *secret : {"userPassword", "session"}) {
        expected.remove(secret);
        actual.remove(secret);
    }
    QCOMPARE(actual, expected);
}

// With no data file the read fails and leaves every field, secrets included, unchanged.
void TestSettings::readerNeedsItsFile()
{
    setPersisted(sampleValues());
    QVERIFY(!m_data->readDataFromFile(m_dir));
    QCOMPARE(persisted(), sampleValues());
}

// The data file is a valid JSON file reached through a symlink; the reader refuses it and changes
// nothing.
void TestSettings::readerIgnoresALink()
{
    setPersisted(sampleValues());
    QVERIFY(writeFile(m_dir + QStringLiteral("elsewhere"), R"({"userName": "elsewhere@example.org"})"));
    QVERIFY(QFile::link(m_dir + QStringLiteral("elsewhere"), m_dir + QStringLiteral("OrvData.json")));
    QVERIFY(!m_data->readDataFromFile(m_dir));
    QCOMPARE(persisted(), sampleValues());
}

// The folder and file name are joined by plain concatenation: "x/" looks for x/OrvData.json, which
// does not exist, while "x" finds "xOrvData.json".
void TestSettings::pathIsAPrefix()
{
    QVERIFY(writeFile(m_dir + QStringLiteral("xOrvData.json"), R"({"userName": "prefix@example.org"})"));
    QVERIFY(!m_data->readDataFromFile(m_dir + QStringLiteral("x/")));
    QVERIFY(m_data->readDataFromFile(m_dir + QStringLiteral("x")));
    QCOMPARE(m_data->getUserName(), QStringLiteral("prefix@example.org"));
}

void TestSettings::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("read-only folder") << "readonly";
    QTest::newRow("disk full mid-write") << "full";
    QTest::newRow("folder is a file") << "notdir";
    QTest::newRow("name is a link to another file") << "link";
}

// Each case prepares an old file the failed write must leave untouched. In notdir the folder path
// names a plain file. In link the target name is a symlink to a file elsewhere.
void TestSettings::failedWriteKeepsOldFile()
{
    QFETCH(QString, how);
    const QByteArray old = R"({"userName": "old@example.org", "isBootUp": true})";
    QString dir = m_dir;
    if (how == "notdir") {
        QVERIFY(writeFile(m_dir + QStringLiteral("plain"), old));
        dir = m_dir + QStringLiteral("plain/");
    } else if (how == "link") {
        QVERIFY(writeFile(m_dir + QStringLiteral("elsewhere"), old));
        QVERIFY(QDir(m_dir).mkdir(QStringLiteral("shared")));
        QVERIFY(QFile::link(m_dir + QStringLiteral("elsewhere"), m_dir + QStringLiteral("shared/OrvData.json")));
        dir = m_dir + QStringLiteral("shared/");
    } else {
        QVERIFY(writeFile(m_dir + QStringLiteral("OrvData.json"), old));
    }
    setPersisted(sampleValues());

    bool written = true;
    if (how == "readonly") {
        // Permission bits do not stop root, so this case cannot fail for root.
        if (geteuid() == 0)
            QSKIP("folder permissions do not bind root");
        // Removes write permission from the folder only for the write, and restores it before the
        // checks so the temporary folder can still be deleted.
        QVERIFY(QFile::setPermissions(m_tmp->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        written = m_data->writeDataToFile(dir);
        QFile::setPermissions(m_tmp->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    } else if (how == "full") {
        // A file-size limit below the new content makes the write run out of room halfway,
        // as a full disk would, and binds root as well.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // Without ignoring SIGXFSZ, going past the size limit would kill the process; ignored, the
        // write returns an error instead.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = saved;
        tiny.rlim_cur = 64;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        written = m_data->writeDataToFile(dir);
        // The limit and the signal handler are restored at once, so later file writes are not cut
        // short.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    } else {
        written = m_data->writeDataToFile(dir);
    }

    QVERIFY(!written);
    if (how == "notdir") {
        QCOMPARE(readFile(m_dir + QStringLiteral("plain")), old);
    } else if (how == "link") {
        QCOMPARE(readFile(m_dir + QStringLiteral("elsewhere")), old);
        // The link itself must remain a link and not be replaced by a regular file.
        QVERIFY(QFileInfo(dir + QStringLiteral("OrvData.json")).isSymLink());
    } else {
        QCOMPARE(readFile(m_dir + QStringLiteral("OrvData.json")), old);
        // Hidden files are listed too, so a leftover temporary file from the failed write would
        // show up here.
        QCOMPARE(QDir(m_dir).entryList(QDir::Files | QDir::Hidden), QStringList{"OrvData.json"});
    }
}

void TestSettings::neverReadableByOthers()
{
    // Without unnamed temporary files the save file names its temporary file at once;
    // the shim has to be there when a program starts, so a child runs the write test.
    QTemporaryDir dir;
    const QString modes = dir.filePath(QStringLiteral("modes"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ORV_NO_TMPFILE_SHIM));
    env.insert(QStringLiteral("ORV_WATCHED_NAME"), QStringLiteral("OrvData.json."));
    env.insert(QStringLiteral("ORV_CREATED_MODES"), modes);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The child reruns this binary with only the named test, under the shim given by the build.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("persistedFieldsSurviveWriteAndRead")});
    // Allows the child up to 60 seconds before the check fails.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);

    const QList<QByteArray> created = readFile(modes).trimmed().split('\n');
    // Splitting an empty file gives one empty line, so this makes sure at least one creation was
    // recorded before checking every recorded mode.
    QVERIFY(!created.first().isEmpty());
    for (const QByteArray &line : created)
        QVERIFY2(line.startsWith("600 "), line.constData());
}

// Reading from a folder without the version file fails and keeps the values in memory.
void TestSettings::versionFile()
{
    m_data->setSoftVersion(QStringLiteral("39"));
    m_data->setSoftShowVersion(QStringLiteral("2.3.7"));
    QVERIFY(!m_data->readVersionInfoFromFile(m_dir));
    QCOMPARE(m_data->getSoftVersion(), QStringLiteral("39"));

    m_data->setSoftVersion(QStringLiteral("41"));
    m_data->setSoftShowVersion(QStringLiteral("2.4.1"));
    QVERIFY(m_data->writeVersionInfoToFile(m_dir));
    m_data->setSoftVersion(QStringLiteral("1"));
    m_data->setSoftShowVersion(QStringLiteral("1"));
    QVERIFY(m_data->readVersionInfoFromFile(m_dir));
    QCOMPARE(m_data->getSoftVersion(), QStringLiteral("41"));
    QCOMPARE(m_data->getSoftShowVersion(), QStringLiteral("2.4.1"));

    // A file without softVersion sets it to an empty string rather than keeping the earlier "41".
    QVERIFY(writeFile(m_dir + QStringLiteral("VersionInfo.json"), R"({"softShowVersion": "3.0"})"));
    QVERIFY(m_data->readVersionInfoFromFile(m_dir));
    QCOMPARE(m_data->getSoftVersion(), QString());
    QCOMPARE(m_data->getSoftShowVersion(), QStringLiteral("3.0"));
    // Restores the starting values, since the shared instance outlives this test.
    m_data->setSoftVersion(QStringLiteral("39"));
    m_data->setSoftShowVersion(QStringLiteral("2.3.7"));
}

// The update-info file is read and written in the current directory, so the test moves there and
// back.
void TestSettings::updateInfoFile()
{
    const QString saved = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_tmp->path()));
    QVERIFY(!m_data->readUpdateInfoFromFile());

    UpdateInfo info;
    info.updateUrl = QStringLiteral("http://127.0.0.1/ORVTemp.exe");
    info.isForce = true;
    info.version = QStringLiteral("40");
    info.versionShow = QStringLiteral("2.4.0");
    QVERIFY(m_data->writeUpdateInfoToFile(info));
    const QJsonObject written = QJsonDocument::fromJson(readFile(QStringLiteral("UpdateInfo.json"))).object();
    // Sorted keys show isForce is not written.
    QCOMPARE(written.keys(), (QStringList{"updateUrl", "version", "versionShow"}));

    m_data->setUpdateInfo(UpdateInfo{QStringLiteral("x"), true, QStringLiteral("1"), QStringLiteral("1.0")});
    QVERIFY(m_data->readUpdateInfoFromFile());
    QCOMPARE(m_data->getDownloadUpdateUrl(), info.updateUrl);
    // The download version comes from versionShow, not version.
    QCOMPARE(m_data->getDownloadUpdateVersion(), QStringLiteral("2.4.0"));
    // Expected false after the read, though both the written info and the info in memory had
    // isForce set.
    QVERIFY(m_data->getIsNeedUpdate() == false);
    QDir::setCurrent(saved);
}

// A missing channel file still reads as success, with an empty channel.
void TestSettings::channelFile()
{
    QVERIFY(m_data->readChannelFromFile(m_dir));
    QCOMPARE(m_data->getChannel(), QString());
    QVERIFY(writeFile(m_dir + QStringLiteral("Channel.json"), R"({"channel": "abc"})"));
    QVERIFY(m_data->readChannelFromFile(m_dir));
    QCOMPARE(m_data->getChannel(), QStringLiteral("abc"));
}

// A known code maps to its place in the list; anything else maps to 0, including "_zh_cn", empty,
// null and a code in the wrong case.
void TestSettings::languageCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("index");
    const QStringList codes = {"_en", "_zh_hk", "_id", "_ru", "_de", "_ko", "_fr", "_es"};
    for (int i = 0; i < codes.size(); ++i)
        QTest::newRow(qPrintable(codes[i])) << codes[i] << i;
    QTest::newRow("simplified Chinese") << "_zh_cn" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("null") << QString() << 0;
    QTest::newRow("case matters") << "_DE" << 0;
}

void TestSettings::languageCodes()
{
    QFETCH(QString, code);
    QFETCH(int, index);
    QCOMPARE(m_data->languageTypeTransToInt(code), index);
}

void TestSettings::languageNames()
{
    // Index 7 has a code in languageCodes, yet its name here is empty, like that of -1.
    QCOMPARE(m_data->languageTypeTransToString(3), QStringLiteral("Русский"));
    QCOMPARE(m_data->languageTypeTransToString(1), QStringLiteral("中文繁體"));
    QCOMPARE(m_data->languageTypeTransToString(7), QString(""));
    QCOMPARE(m_data->languageTypeTransToString(-1), QString(""));
}

// Index 9 is outside the list: the language falls back to "_en" while the stored index stays 9.
// The English catalogue is installed, as the changed text of "Installing..." shows. The signal
// fires on both calls, even though the second repeats the first.
void TestSettings::changeLanguageFallsBackToEnglish()
{
    QSignalSpy changed(m_data, &DataManager::languageChanged);
    m_data->changeLanguage(9);
    QCOMPARE(m_data->getSoftUseLanguage(), QStringLiteral("_en"));
    QCOMPARE(m_data->getCurrentLanguageIndex(), 9);
    QCOMPARE(QCoreApplication::translate("main", "Installing..."), QStringLiteral("Being installed..."));
    m_data->changeLanguage(9);
    QCOMPARE(changed.count(), 2);
}

// A switch replaces the earlier language's catalogues: nothing of it shows through, Qt's
// own texts (the dialogs') included.
void TestSettings::translatorsStack()
{
    // German first, so the Spanish checks show that none of the German catalogue remains.
    m_data->changeLanguage(4);
    m_data->changeLanguage(7);
    QCOMPARE(m_data->getSoftUseLanguage(), QStringLiteral("_es"));
    QCOMPARE(QCoreApplication::translate("main", "simple"), QStringLiteral("sencillo"));
    QCOMPARE(QCoreApplication::translate("main", "stable"), QStringLiteral("estable"));

    m_data->changeLanguage(1);
    // Only checks that Qt's own catalogue for Chinese changed the text, without fixing the
    // wording.
    const QString chineseCancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QVERIFY2(!chineseCancel.isEmpty() && chineseCancel != QStringLiteral("Cancel"), qPrintable(chineseCancel));
    m_data->changeLanguage(6);
    QCOMPARE(QCoreApplication::translate("main", "Quick Install"), QStringLiteral("Installation rapide"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    QCOMPARE(m_data->getSoftUseLanguage(), QStringLiteral("_fr"));
    // Indonesian has no Qt catalogue: Qt's texts go back to English.
    m_data->changeLanguage(2);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    // Leaves English active for anything that runs later in the process.
    m_data->changeLanguage(0);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
