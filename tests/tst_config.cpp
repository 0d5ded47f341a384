/*
 * Tests AppConfig's layered settings: compiled default, then the configuration file in a given
 * directory, then environment variables. Each test writes a file into a fresh temporary directory,
 * may set environment variables, calls reload() on the shared singleton and reads value() or
 * intValue(). cleanup unsets the environment variable of every key and reloads from a path with no
 * file, so the next test starts from defaults. Other cases check that an unusable file or an
 * out-of-range number falls back to defaults with a warning, and that systemPath prefixes paths
 * with ORV_SYSROOT.
 */
#include "AppConfig.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Configuration precedence: compiled default < OrvConfig.json < environment.
class TestConfig : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void precedence_data();
    void precedence();
    void numbersFromFile();
    void unusableFile_data();
    void unusableFile();
    void numericRange_data();
    void numericRange();
    void systemPathUnderRoot_data();
    void systemPathUnderRoot();

private:
    void writeConfig(const QByteArray &content);

    // Recreated in init before each test function, so a file written by one row never reaches the
    // next.
    QScopedPointer<QTemporaryDir> m_tmp;
};

void TestConfig::init()
{
    m_tmp.reset(new QTemporaryDir);
    QVERIFY(m_tmp->isValid());
}

void TestConfig::cleanup()
{
    // The singleton outlives each test, so every key's environment variable is cleared and reload
    // is pointed at a directory holding no configuration file.
    for (int k = 0; k < AppConfig::KeyCount; ++k)
        qunsetenv(AppConfig::entry(AppConfig::Key(k)).envName);
    AppConfig::instance().reload(m_tmp->filePath("none"));
}

void TestConfig::writeConfig(const QByteArray &content)
{
    // The file goes at directory/fileName(), which is where reload(directory) looks; the warning
    // pattern in unusableFile expects that name to be OrvConfig.json.
    QFile f(m_tmp->filePath(AppConfig::fileName()));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // No explicit close: f's destructor flushes and closes the file when writeConfig returns,
    // before reload reads it.
    f.write(content);
}

void TestConfig::precedence_data()
{
    QTest::addColumn<bool>("inFile");
    QTest::addColumn<bool>("inEnv");
    QTest::addColumn<QString>("expected");
    // The expected default is read from the entry table rather than written out, so the test
    // follows the compiled value.
    const QString builtIn = AppConfig::entry(AppConfig::ApiDomain).defaultValue;
    QTest::newRow("default") << false << false << builtIn;
    QTest::newRow("file over default") << true << false << "http://from-file";
    QTest::newRow("environment over default") << false << true << "http://from-env";
    QTest::newRow("environment over file") << true << true << "http://from-env";
}

void TestConfig::precedence()
{
    QFETCH(bool, inFile);
    QFETCH(bool, inEnv);
    QFETCH(QString, expected);
    // When the row has no file values, "{}" is still written, so a valid file always exists and
    // only the environment differs.
    writeConfig(inFile ? R"({"apiDomain": "http://from-file", "telegramLink": "tg://file"})" : "{}");
    if (inEnv)
        qputenv("ORV_API_DOMAIN", "http://from-env");

    AppConfig &config = AppConfig::instance();
    config.reload(m_tmp->path());
    QCOMPARE(config.value(AppConfig::ApiDomain), expected);
    // Entries the environment does not name keep the file's value.
    QCOMPARE(config.value(AppConfig::TelegramLink),
             inFile ? QString("tg://file") : QString(AppConfig::entry(AppConfig::TelegramLink).defaultValue));
    // Four discovery URLs are expected in every precedence row.
    QCOMPARE(config.discoveryUrls().size(), 4);
}

void TestConfig::numbersFromFile()
{
    // The string "40" is accepted for a numeric key just like the number 250.
    writeConfig(R"({"requestTimeoutMs": 250, "publicIpRetryMs": "40"})");
    AppConfig &config = AppConfig::instance();
    config.reload(m_tmp->path());
    QCOMPARE(config.intValue(AppConfig::RequestTimeoutMs), 250);
    QCOMPARE(config.intValue(AppConfig::PublicIpRetryMs), 40);
    // The environment then overrides the number already taken from the file.
    qputenv("ORV_REQUEST_TIMEOUT_MS", "175");
    config.reload(m_tmp->path());
    QCOMPARE(config.intValue(AppConfig::RequestTimeoutMs), 175);
}

void TestConfig::unusableFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("broken JSON") << QByteArray(R"({"apiDomain": "http://half)");
    QTest::newRow("array") << QByteArray(R"(["apiDomain", "http://x"])");
    QTest::newRow("empty") << QByteArray();
}

void TestConfig::unusableFile()
{
    QFETCH(QByteArray, content);
    writeConfig(content);
    // ignoreMessage also makes the warning required: the test fails if reload does not emit it.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("configuration file ignored, defaults kept: .*OrvConfig\\.json"));
    AppConfig &config = AppConfig::instance();
    config.reload(m_tmp->path());
    // After a rejected file, every key, not only the ones the file named, must hold its default.
    for (int k = 0; k < AppConfig::KeyCount; ++k) {
        const auto key = AppConfig::Key(k);
        QCOMPARE(config.value(key), QString(AppConfig::entry(key).defaultValue));
    }
}

// Every numeric setting is held to its range: a value outside it, or not a whole number,
// is reported once and the default is used.
void TestConfig::numericRange_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("inFile");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");

    // The accepted ranges differ by key: 0 is rejected for the time-out and download limit but
    // allowed for the kill grace.
    QTest::newRow("time-out -1") << int(AppConfig::RequestTimeoutMs) << false << "-1" << 10000;
    QTest::newRow("time-out 0") << int(AppConfig::RequestTimeoutMs) << false << "0" << 10000;
    QTest::newRow("time-out in range") << int(AppConfig::RequestTimeoutMs) << false << "2500" << 2500;
    // 99999999999 exceeds 2147483647, the largest int, so the default is used.
    QTest::newRow("time-out beyond int") << int(AppConfig::RequestTimeoutMs) << false << "99999999999" << 10000;
    QTest::newRow("time-out not a number") << int(AppConfig::RequestTimeoutMs) << false << "ten seconds" << 10000;
    QTest::newRow("time-out with a fraction") << int(AppConfig::RequestTimeoutMs) << true << "250.5" << 10000;
    QTest::newRow("time-out -1 in the file") << int(AppConfig::RequestTimeoutMs) << true << "-1" << 10000;
    QTest::newRow("public-IP retry -5") << int(AppConfig::PublicIpRetryMs) << false << "-5" << 3000;
    QTest::newRow("link-log retry 0") << int(AppConfig::LinkLogRetryMs) << false << "0" << 3000;
    QTest::newRow("link-log retry in the file") << int(AppConfig::LinkLogRetryMs) << true << "40" << 40;
    QTest::newRow("credential wait -1") << int(AppConfig::CredentialTimeoutMs) << false << "-1" << 5000;
    QTest::newRow("kill grace 0 is allowed") << int(AppConfig::KillGraceMs) << false << "0" << 0;
    QTest::newRow("download stall 0") << int(AppConfig::DownloadStallMs) << false << "0" << 30000;
    QTest::newRow("download stall short") << int(AppConfig::DownloadStallMs) << false << "300" << 300;
    QTest::newRow("download limit 0") << int(AppConfig::DownloadLimitMb) << false << "0" << 1024;
}

void TestConfig::numericRange()
{
    QFETCH(int, key);
    QFETCH(bool, inFile);
    QFETCH(QString, value);
    QFETCH(int, expected);
    const AppConfig::Entry &entry = AppConfig::entry(AppConfig::Key(key));
    QVERIFY(entry.isNumeric());
    if (inFile)
        writeConfig(QByteArray("{\"") + entry.jsonKey + "\": " + value.toUtf8() + "}");
    else
        qputenv(entry.envName, value.toUtf8());

    // Rejection is inferred from the row: "2500" expecting 2500 matches and is accepted, while
    // "-1" expecting 10000 differs, so a warning naming the JSON key is required even for
    // environment rows.
    const bool rejected = QString::number(expected) != value;
    if (rejected) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("configuration value ignored, default "
                                                                             "used: %1 = ")
                                                                  .arg(QLatin1String(entry.jsonKey))));
    }
    AppConfig &config = AppConfig::instance();
    config.reload(m_tmp->path());
    QCOMPARE(config.intValue(AppConfig::Key(key)), expected);
    // value() gives the raw text when it is accepted and the default's text when it is rejected.
    QCOMPARE(config.value(AppConfig::Key(key)), rejected ? QString(entry.defaultValue) : value);
}

void TestConfig::systemPathUnderRoot_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("expected");
    QTest::newRow("default root") << "" << "/usr/share/applications/Orv.desktop";
    QTest::newRow("slash") << "/" << "/usr/share/applications/Orv.desktop";
    QTest::newRow("prefix") << "/tmp/root" << "/tmp/root/usr/share/applications/Orv.desktop";
    QTest::newRow("prefix with slash") << "/tmp/root/" << "/tmp/root/usr/share/applications/Orv.desktop";
}

void TestConfig::systemPathUnderRoot()
{
    QFETCH(QString, root);
    QFETCH(QString, expected);
    // An empty root leaves ORV_SYSROOT unset; the "/" and trailing-slash rows expect no doubled
    // slash in the result.
    if (!root.isEmpty())
        qputenv("ORV_SYSROOT", root.toLocal8Bit());
    AppConfig &config = AppConfig::instance();
    config.reload(m_tmp->path());
    QCOMPARE(config.systemPath("/usr/share/applications/Orv.desktop"), expected);
}

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
