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
    void badNumberFallsBackToDefault();
    void systemPathUnderRoot_data();
    void systemPathUnderRoot();

private:
    void writeConfig(const QByteArray &content);

    QScopedPointer<QTemporaryDir> m_tmp;
};

void TestConfig::init()
{
    m_tmp.reset(new QTemporaryDir);
    QVERIFY(m_tmp->isValid());
}

void TestConfig::cleanup()
{
    for (const char *name : {"ORV_API_DOMAIN", "ORV_REQUEST_TIMEOUT_MS", "ORV_SYSROOT"})
        qunsetenv(name);
    AppConfig::instance().reload(m_tmp->filePath("none"));
}

void TestConfig::writeConfig(const QByteArray &content)
{
    QFile f(m_tmp->filePath(AppConfig::fileName()));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

void TestConfig::precedence_data()
{
    QTest::addColumn<bool>("inFile");
    QTest::addColumn<bool>("inEnv");
    QTest::addColumn<QString>("expected");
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
    writeConfig(inFile ? R"({"apiDomain": "http://from-file", "telegramLink": "tg://file"})" : "{}");
    if (inEnv)
        qputenv("ORV_API_DOMAIN", "http://from-env");

    AppConfig &config = AppConfig::instance();
    config.reload(m_tmp->path());
    QCOMPARE(config.value(AppConfig::ApiDomain), expected);
    // Entries the environment does not name keep the file's value.
    QCOMPARE(config.value(AppConfig::TelegramLink),
             inFile ? QString("tg://file") : QString(AppConfig::entry(AppConfig::TelegramLink).defaultValue));
    QCOMPARE(config.discoveryUrls().size(), 4);
}

void TestConfig::numbersFromFile()
{
    writeConfig(R"({"requestTimeoutMs": 250, "publicIpRetryMs": "40"})");
    AppConfig &config = AppConfig::instance();
    config.reload(m_tmp->path());
    QCOMPARE(config.intValue(AppConfig::RequestTimeoutMs), 250);
    QCOMPARE(config.intValue(AppConfig::PublicIpRetryMs), 40);
    qputenv("ORV_REQUEST_TIMEOUT_MS", "75");
    config.reload(m_tmp->path());
    QCOMPARE(config.intValue(AppConfig::RequestTimeoutMs), 75);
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
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("configuration file ignored, defaults kept: .*OrvConfig\\.json"));
    AppConfig &config = AppConfig::instance();
    config.reload(m_tmp->path());
    for (int k = 0; k < AppConfig::KeyCount; ++k) {
        const auto key = AppConfig::Key(k);
        QCOMPARE(config.value(key), QString(AppConfig::entry(key).defaultValue));
    }
}

void TestConfig::badNumberFallsBackToDefault()
{
    qputenv("ORV_REQUEST_TIMEOUT_MS", "ten seconds");
    AppConfig &config = AppConfig::instance();
    config.reload(m_tmp->path());
    QCOMPARE(config.intValue(AppConfig::RequestTimeoutMs), 10000);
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
    if (!root.isEmpty())
        qputenv("ORV_SYSROOT", root.toLocal8Bit());
    AppConfig &config = AppConfig::instance();
    config.reload(m_tmp->path());
    QCOMPARE(config.systemPath("/usr/share/applications/Orv.desktop"), expected);
}

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
