// The real unattended Install against a stand-in server that answers with the user's secrets,
// started from a distribution folder whose settings file holds them, damaged or whole: its
// log file and its console carry none of them, and its console only its documented lines.
// While its requests run, no socket of the process listens.

#include "AppConfig.h"
#include "StandIn.h"
#include "TestFiles.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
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

// The inodes of the sockets in LISTEN state, from the kernel's tables of this network
// namespace.
QSet<QString> listeningInodes()
{
    QSet<QString> inodes;
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        const QList<QByteArray> lines = readFile(QLatin1String(table)).split('\n');
        for (int i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
            // sl local remote st tx:rx tr:when retrnsmt uid timeout inode
            if (fields.size() > 9 && fields.at(3) == "0A")
                inodes.insert(QString::fromLatin1(fields.at(9)));
        }
    }
    return inodes;
}

// The inodes of the sockets process `pid` holds open.
QSet<QString> socketInodes(qint64 pid)
{
    QSet<QString> inodes;
    QDirIterator it(QStringLiteral("/proc/%1/fd").arg(pid), QDir::Files | QDir::System);
    while (it.hasNext()) {
        const QString target = QFile::symLinkTarget(it.next());
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("socket:\\[(\\d+)\\]$")).match(target);
        if (m.hasMatch())
            inodes.insert(m.captured(1));
    }
    return inodes;
}

} // namespace

class TestApiSecrets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void secretsStayOutOfLogsAndConsole_data();
    void secretsStayOutOfLogsAndConsole();
    void noListeningSocketDuringRequests();

private:
    // Starts Install --silent from a fresh distribution folder under `work` whose settings
    // file holds `settings`.
    bool startInstall(QProcess &install, const QTemporaryDir &work, const QByteArray &settings,
                      const QStringList &extra = {});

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
    // Shapes a hand-edited file takes: none parses, so none is logged at all.
    const auto damaged = [&](const char *shape) {
        return QString::fromLatin1(shape).arg(kPassword, kSession).toUtf8();
    };
    QTest::newRow("damaged settings, single quotes")
        << echo << damaged("{'userName':'bob','userPassword':'%1','session':'%2'}") << true << both;
    QTest::newRow("damaged settings, unquoted keys")
        << echo << damaged("{userName:\"bob\",userPassword:\"%1\",session:\"%2\"}") << true << both;
    QTest::newRow("damaged settings, a comment before the colon")
        << echo << damaged("{\"userName\":\"bob\",\"userPassword\" /* old */ : \"%1\",\"session\"/**/:\"%2\"}")
        << true << both;
    QTest::newRow("damaged settings, a line break in the key")
        << echo << damaged("{\"userName\":\"bob\",\"user\nPassword\":\"%1\",\"ses\nsion\":\"%2\"}") << true << both;
    QTest::newRow("damaged settings, a colon missing")
        << echo << damaged("{\"userName\":\"bob\",\"userPassword\" \"%1\",\"session\" \"%2\"}") << true << both;
    // The session goes out with the report; the server repeats it encoded in a page.
    QString encoded;
    QString escaped;
    for (const QChar c : kSession) {
        encoded += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    QTest::newRow("session echoed percent-encoded and escaped")
        << QJsonObject{{QStringLiteral("fault"), QStringLiteral("echoencoded")}} << whole << true
        << QStringList{kSession, encoded, escaped};
}

void TestApiSecrets::secretsStayOutOfLogsAndConsole()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QByteArray, settings);
    QFETCH(bool, withLog);
    QFETCH(QStringList, secrets);

    QTemporaryDir work(m_tmp.filePath(QStringLiteral("run-XXXXXX")));
    QVERIFY(m_server.reset());
    QVERIFY(m_server.setScenario(QJsonObject{{QStringLiteral("endpoints"), QJsonObject{{kLog, reply}}}}));
    const QString logFile = work.filePath(QStringLiteral("install.log"));
    QProcess install;
    QVERIFY(startInstall(install, work, settings,
                         withLog ? QStringList{QStringLiteral("--log"), logFile} : QStringList()));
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
        const bool page = reply.value(QLatin1String("fault")).toString() == QLatin1String("echoencoded");
        QVERIFY2(log.contains(page ? QStringLiteral("错误的应答数据") : QStringLiteral("推送LOG失败")), qPrintable(log));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        QCOMPARE(QFile::permissions(logFile) & others, QFile::Permissions());
    }
    for (const QString &secret : secrets) {
        QVERIFY2(!log.contains(secret), qPrintable(secret + QStringLiteral(" in the log:\n") + log));
        QVERIFY2(!err.contains(secret), qPrintable(secret + QStringLiteral(" on standard error:\n") + err));
        QVERIFY2(!out.contains(secret), qPrintable(secret + QStringLiteral(" on standard output:\n") + out));
    }
}

bool TestApiSecrets::startInstall(QProcess &install, const QTemporaryDir &work, const QByteArray &settings,
                                  const QStringList &extra)
{
    const QString dist = work.filePath(QStringLiteral("dist"));
    const QString runtime = work.filePath(QStringLiteral("runtime"));
    if (!copyTestPrograms(dist) || !writeFile(dist + QStringLiteral("/OrvData.json"), settings)
        || !QDir().mkpath(runtime)
        || !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;
    QProcessEnvironment env = m_server.environment();
    env.insert(QStringLiteral("ORV_SYSROOT"), work.filePath(QStringLiteral("sysroot")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("ORV_SUBSTITUTE_RECORD"), work.filePath(QStringLiteral("substitutes.jsonl")));
    env.insert(QStringLiteral("ORV_REQUEST_TIMEOUT_MS"), QStringLiteral("5000"));
    env.insert(QStringLiteral("ORV_PUBLIC_IP_RETRY_MS"), QStringLiteral("60000"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    install.setProcessEnvironment(env);
    install.setWorkingDirectory(work.path());
    install.start(dist + QStringLiteral("/Install"),
                  QStringList{QStringLiteral("--silent"), QStringLiteral("--accept-license"), QStringLiteral("--dir"),
                              work.filePath(QStringLiteral("opt/OrvVPN"))}
                      + extra);
    return install.waitForStarted(10000);
}

// The report is answered late, so Install's requests are under way for a while: all that
// time no socket of the process is a listening one.
void TestApiSecrets::noListeningSocketDuringRequests()
{
    QTemporaryDir work(m_tmp.filePath(QStringLiteral("run-XXXXXX")));
    QVERIFY(m_server.reset());
    QVERIFY(m_server.setScenario(
        QJsonObject{{QStringLiteral("endpoints"), QJsonObject{{kLog, QJsonObject{{QStringLiteral("delayMs"), 2500}}}}}}));
    QProcess install;
    QVERIFY(startInstall(install, work, "{}"));
    const qint64 pid = install.processId();
    QElapsedTimer clock;
    clock.start();
    int looks = 0;
    int socketsSeen = 0;
    while (install.state() == QProcess::Running && clock.elapsed() < 60000) {
        const QSet<QString> own = socketInodes(pid);
        const QSet<QString> listening = listeningInodes();
        if (!own.isEmpty()) {
            ++looks;
            socketsSeen = qMax(socketsSeen, own.size());
            QVERIFY2(!own.intersects(listening), "a socket of Install listens");
        }
        QTest::qWait(20);
    }
    QVERIFY(install.state() == QProcess::NotRunning || install.waitForFinished(60000));
    QCOMPARE(install.exitStatus(), QProcess::NormalExit);
    QCOMPARE(install.exitCode(), 0);
    QCOMPARE(m_server.records(kLog).size(), 1);
    // The check saw the process with its connections open, many times over.
    QVERIFY2(looks > 20, qPrintable(QString::number(looks)));
    QVERIFY(socketsSeen > 0);
}

QTEST_GUILESS_MAIN(TestApiSecrets)
#include "tst_api_secrets.moc"
