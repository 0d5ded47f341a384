// The real unattended Install against a stand-in server that answers with the user's secrets,
// started from a distribution folder whose settings file holds them, damaged or whole: its
// log file and its console carry none of them, and its console only its documented lines.

#include "AppConfig.h"
#include "StandIn.h"
#include "TestFiles.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kPassword = QStringLiteral("PW-71kq");
const QString kSession = QStringLiteral("SESS-5d2c");
const QString kLog = QStringLiteral("/api/system/log");


QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestApiSecrets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void secretsStayOutOfLogsAndConsole_data();
    void secretsStayOutOfLogsAndConsole();

private:
    QTemporaryDir m_tmp;
    StandIn m_server;
};

void TestApiSecrets::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    QVERIFY(m_server.start());
}

void TestApiSecrets::secretsStayOutOfLogsAndConsole_data()
{
    QTest::addColumn<QJsonObject>("reply");        // the answer to the installation's report
    QTest::addColumn<QByteArray>("settings");      // "OrvData.json" of the distribution folder
    QTest::addColumn<bool>("withLog");
    QTest::addColumn<QStringList>("secrets");

    const QByteArray whole = QStringLiteral(R"({"userName":"bob","userPassword":"%1","session":"%2"})")
                                 .arg(kPassword, kSession).toUtf8();
    const QJsonObject echo{{QStringLiteral("fault"), QStringLiteral("echo")}};
    // Raw text: the key names are written with escapes, as JSON allows.
    const QJsonObject named{{QStringLiteral("body"),
                             QStringLiteral(R"({"code":1,"msg":"wrong password %1","data":{"user\u0050assword":"%1",)"
                                            R"("\u0073ession":"%2"}})").arg(kPassword, kSession)}};
    const QStringList both{kPassword, kSession};
    QTest::newRow("session echoed, no log file") << echo << whole << false << both;
    QTest::newRow("session echoed, log file") << echo << whole << true << both;
    QTest::newRow("secrets named in the reply") << named << whole << true << both;
    QTest::newRow("damaged settings, escaped key names")
        << echo
        << QStringLiteral(R"({"userName":"bob","user\u0050assword":"%1","\u0073ession":"%2",)")
               .arg(kPassword, kSession).toUtf8()
        << true << both;
    QTest::newRow("damaged settings, a line break in the password")
        << echo << QByteArray("{\"userName\":\"bob\",\n\"userPassword\":\"PW-71\nKQ-93\",\n\"session\":\"SESS-5d2c\",\n")
        << true << QStringList{QStringLiteral("PW-71"), QStringLiteral("KQ-93"), kSession};
}

void TestApiSecrets::secretsStayOutOfLogsAndConsole()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QByteArray, settings);
    QFETCH(bool, withLog);
    QFETCH(QStringList, secrets);

    QTemporaryDir work(m_tmp.filePath(QStringLiteral("run-XXXXXX")));
    const QString dist = work.filePath(QStringLiteral("dist"));
    QVERIFY(copyTestPrograms(dist));
    QVERIFY(writeFile(dist + QStringLiteral("/OrvData.json"), settings));
    QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("runtime"))));
    QVERIFY(QFile::setPermissions(work.filePath(QStringLiteral("runtime")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QVERIFY(m_server.reset());
    QVERIFY(m_server.setScenario(QJsonObject{{QStringLiteral("endpoints"), QJsonObject{{kLog, reply}}}}));
    QProcessEnvironment env = m_server.environment();
    env.insert(QStringLiteral("ORV_SYSROOT"), work.filePath(QStringLiteral("sysroot")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("ORV_SUBSTITUTE_RECORD"), work.filePath(QStringLiteral("substitutes.jsonl")));
    env.insert(QStringLiteral("ORV_REQUEST_TIMEOUT_MS"), QStringLiteral("5000"));
    env.insert(QStringLiteral("ORV_PUBLIC_IP_RETRY_MS"), QStringLiteral("60000"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));

    const QString logFile = work.filePath(QStringLiteral("install.log"));
    QStringList arguments{QStringLiteral("--silent"), QStringLiteral("--accept-license"), QStringLiteral("--dir"),
                          work.filePath(QStringLiteral("opt/OrvVPN"))};
    if (withLog)
        arguments << QStringLiteral("--log") << logFile;
    QProcess install;
    install.setProcessEnvironment(env);
    install.setWorkingDirectory(work.path());
    install.start(dist + QStringLiteral("/Install"), arguments);
    QVERIFY(install.waitForFinished(60000));
    const QString out = QString::fromUtf8(install.readAllStandardOutput());
    const QString err = QString::fromUtf8(install.readAllStandardError());
    QCOMPARE(install.exitCode(), 0);
    // The report went out and was answered, so the reply was there to be logged.
    QCOMPARE(m_server.records(kLog).size(), 1);

    // Standard output: the progress and the closing line, nothing else.
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    const QRegularExpression documented(QStringLiteral("^(progress \\d+|installed .+)$"));
    for (const QString &line : lines)
        QVERIFY2(documented.match(line).hasMatch(), qPrintable(out));
    // Standard error: no debug records (the signed request, the settings read).
    for (const char *record : {"createHttpHeader", "sign:", "line:", "接口请求"})
        QVERIFY2(!err.contains(QLatin1String(record)), qPrintable(err));

    const QString log = withLog ? QString::fromUtf8(readFile(logFile)) : QString();
    if (withLog) {
        QVERIFY2(log.contains(QStringLiteral("推送LOG失败")), qPrintable(log));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        QCOMPARE(QFile::permissions(logFile) & others, QFile::Permissions());
    }
    for (const QString &secret : secrets) {
        QVERIFY2(!log.contains(secret), qPrintable(secret + QStringLiteral(" in the log:\n") + log));
        QVERIFY2(!err.contains(secret), qPrintable(secret + QStringLiteral(" on standard error:\n") + err));
        QVERIFY2(!out.contains(secret), qPrintable(secret + QStringLiteral(" on standard output:\n") + out));
    }
}

QTEST_GUILESS_MAIN(TestApiSecrets)
#include "tst_api_secrets.moc"
