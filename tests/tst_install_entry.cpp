// The real Install program started from a small distribution folder: before its window
// shows it stops a running client and has the proxy helper run its two clean-up
// commands; with "--debug" it keeps a log beside itself. Without a display Install and
// Uninstall say how to run without a window instead.

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class InstallEntryTest : public QObject
{
    Q_OBJECT

private slots:
    void startupStopsClientAndRunsHelperCommands();
    void withoutDisplay_data();
    void withoutDisplay();

private:
    QList<QJsonObject> records(const QString &path) const;
};

QList<QJsonObject> InstallEntryTest::records(const QString &path) const
{
    QList<QJsonObject> out;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.trimmed().isEmpty())
                out.append(QJsonDocument::fromJson(line).object());
        }
    }
    return out;
}

void InstallEntryTest::withoutDisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("line");
    QTest::newRow("Install") << QStringLiteral("Install")
                             << QStringLiteral("no display: run with --silent --accept-license --dir <folder>\n");
    QTest::newRow("Uninstall") << QStringLiteral("Uninstall") << QStringLiteral("no display: run with --silent\n");
}

// The window system would abort the program; it says what to do instead, and nothing else
// happens (no client is stopped, no helper started).
void InstallEntryTest::withoutDisplay()
{
    QFETCH(QString, program);
    QFETCH(QString, line);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString record = tmp.filePath(QStringLiteral("record.jsonl"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("ORV_SUBSTITUTE_RECORD"), record);
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(tmp.path());
    process.start(QStringLiteral(ORV_BIN_DIR "/") + program, {QStringLiteral("--debug")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), line);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    QVERIFY(!QFile::exists(record));
}

void InstallEntryTest::startupStopsClientAndRunsHelperCommands()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString dist = tmp.filePath(QStringLiteral("dist"));
    QVERIFY(copyTestPrograms(dist));

    const QString record = tmp.filePath(QStringLiteral("record.jsonl"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORV_SUBSTITUTE_RECORD"), record);
    // Nothing answers on this port: the screens' requests fail at once, offline.
    const QString closed = QStringLiteral("http://127.0.0.1:9");
    for (const char *name : {"ORV_API_DOMAIN", "ORV_DISCOVERY_URL_US", "ORV_DISCOVERY_URL_EU",
                             "ORV_DISCOVERY_URL_CA", "ORV_DISCOVERY_URL_KR", "ORV_PUBLIC_IP_URL", "ORV_TEST_URL"})
        env.insert(QLatin1String(name), closed + QStringLiteral("/x"));
    env.insert(QStringLiteral("ORV_PUBLIC_IP_RETRY_MS"), QStringLiteral("60000"));
    env.insert(QStringLiteral("ORV_SYSROOT"), tmp.filePath(QStringLiteral("sysroot")));
    // A runtime folder of its own, so that no other Install's lock is in the way.
    QVERIFY(QDir().mkpath(tmp.filePath(QStringLiteral("runtime"))));
    QVERIFY(QFile::setPermissions(tmp.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp.filePath(QStringLiteral("runtime")));

    QProcess client;
    client.setProcessEnvironment(env);
    client.start(dist + QStringLiteral("/ORV"), {QStringLiteral("--run-ms"), QStringLiteral("60000")});
    QVERIFY(client.waitForStarted());
    QTRY_VERIFY(!records(record).isEmpty());

    QProcess install;
    install.setProcessEnvironment(env);
    install.setWorkingDirectory(dist);
    install.setProcessChannelMode(QProcess::ForwardedChannels);
    install.start(dist + QStringLiteral("/Install"), {QStringLiteral("--debug")});
    QVERIFY(install.waitForStarted());

    QVERIFY2(client.waitForFinished(15000), "Install did not stop the running client");
    QStringList helperCommands;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            helperCommands.clear();
            for (const QJsonObject &r : records(record)) {
                if (r.value(QLatin1String("name")).toString() == QLatin1String("ORVproxy")
                    && r.value(QLatin1String("event")).toString() == QLatin1String("start"))
                    helperCommands += r.value(QLatin1String("args")).toVariant().toStringList();
            }
            return helperCommands.size() >= 2;
        }(),
        10000);
    helperCommands.sort();
    QCOMPARE(helperCommands, QStringList({QStringLiteral("REMOVPAXOVPN"), QStringLiteral("REMOVPROXY")}));

    // The window is up and the program keeps running until it is closed.
    QTest::qWait(500);
    QCOMPARE(install.state(), QProcess::Running);
    QFile log(dist + QStringLiteral("/log.txt"));
    QTRY_VERIFY(log.exists());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("[Debug]"));

    install.terminate();
    QVERIFY(install.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(InstallEntryTest)
#include "tst_install_entry.moc"
