#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// Update end to end in a temporary install folder whose path holds spaces, with the
// substitute client as the old and the new client.
class TestUpdate : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QString m_dir;

    QString path(const QString &name) const { return m_dir + QLatin1Char('/') + name; }

    static QByteArray read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The old client and the new one differ by a trailing mark in the file.
    void installClient(const QString &name, const QByteArray &mark)
    {
        QFile::remove(path(name));
        QVERIFY(QFile::copy(QStringLiteral(ORV_BIN_DIR "/../substitute/ORV"), path(name)));
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::Append));
        f.write(mark);
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }

    QStringList records(const QString &event) const
    {
        QStringList lines;
        for (const QByteArray &line : read(path(QStringLiteral("record.jsonl"))).split('\n')) {
            if (QJsonDocument::fromJson(line).object().value(QStringLiteral("event")).toString() == event)
                lines << QString::fromUtf8(line);
        }
        return lines;
    }

    static QJsonObject object(const QString &line)
    {
        return QJsonDocument::fromJson(line.toUtf8()).object();
    }

    // The messages of the log records, in order.
    QStringList logMessages() const
    {
        QStringList messages;
        const QRegularExpression msg(QStringLiteral("\\[msg:(.*)\\]\\r?$"));
        for (const QString &line : QString::fromUtf8(read(path(QStringLiteral("updateLog.txt")))).split(QLatin1Char('\n'))) {
            const auto m = msg.match(line);
            if (m.hasMatch())
                messages << m.captured(1);
        }
        return messages;
    }

    int runUpdate(const QString &stuckFile = QString())
    {
        QProcess update;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The restarted client ends by itself shortly after.
        env.insert(QStringLiteral("ORV_SUBSTITUTE_RUN_MS"), QStringLiteral("1000"));
        if (!stuckFile.isEmpty()) {
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ORV_STUCK_FILE_SHIM));
            env.insert(QStringLiteral("ORV_STUCK_FILE"), stuckFile);
        }
        update.setProcessEnvironment(env);
        update.setStandardOutputFile(QProcess::nullDevice());
        update.setStandardErrorFile(QProcess::nullDevice());
        update.start(path(QStringLiteral("Update")), QStringList());
        if (!update.waitForFinished(30000)) {
            update.kill();
            update.waitForFinished();
            return -1;
        }
        return update.exitCode();
    }

private slots:
    void init()
    {
        QVERIFY(m_tmp.isValid());
        m_dir = m_tmp.path() + QStringLiteral("/install dir");
        QDir(m_dir).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir));
        QVERIFY(QFile::copy(QStringLiteral(ORV_BIN_DIR "/Update"), path(QStringLiteral("Update"))));
        qputenv("ORV_SUBSTITUTE_RECORD", path(QStringLiteral("record.jsonl")).toUtf8());
    }

    void cleanup()
    {
        for (const QString &line : records(QStringLiteral("start")))
            ::kill(static_cast<pid_t>(object(line).value(QStringLiteral("pid")).toInt()), SIGKILL);
    }

    void waitsReplacesAndRestarts()
    {
        installClient(QStringLiteral("ORV"), "old");
        installClient(QStringLiteral("ORVTemp"), "new");
        const QByteArray fresh = read(path(QStringLiteral("ORVTemp")));
        qint64 oldPid = 0;
        QVERIFY(QProcess::startDetached(path(QStringLiteral("ORV")), {QStringLiteral("--run-ms"), QStringLiteral("800")},
                                        m_dir, &oldPid));
        QTRY_COMPARE(records(QStringLiteral("start")).size(), 1);

        QCOMPARE(runUpdate(), 0);
        QCOMPARE(read(path(QStringLiteral("ORV"))), fresh);
        QVERIFY(!QFile::exists(path(QStringLiteral("ORVTemp"))));
        QVERIFY(!QFile::exists(path(QStringLiteral("ORV.old"))));
        QCOMPARE(logMessages(), (QStringList{QStringLiteral("首先删除ORV文件"), QStringLiteral("delete ORV successed!"),
                                             QStringLiteral("rename success!"), QStringLiteral("restart:") + path(QStringLiteral("ORV"))}));

        // The new client started only after the old one had ended, in its own folder.
        QTRY_COMPARE_WITH_TIMEOUT(records(QStringLiteral("start")).size(), 2, 10000);
        const QJsonObject oldExit = object(records(QStringLiteral("exit")).value(0));
        const QJsonObject restart = object(records(QStringLiteral("start")).value(1));
        QCOMPARE(oldExit.value(QStringLiteral("pid")).toInt(), int(oldPid));
        QVERIFY(restart.value(QStringLiteral("timeMs")).toDouble() >= oldExit.value(QStringLiteral("timeMs")).toDouble());
        QVERIFY(restart.value(QStringLiteral("args")).toArray().isEmpty());
        QCOMPARE(restart.value(QStringLiteral("cwd")).toString(), m_dir);
    }

    void noOldClient()
    {
        installClient(QStringLiteral("ORVTemp"), "new");
        QCOMPARE(runUpdate(), 0);
        QVERIFY(QFile::exists(path(QStringLiteral("ORV"))));
        QCOMPARE(logMessages(), (QStringList{QStringLiteral("首先删除ORV文件"), QStringLiteral("rename success!"),
                                             QStringLiteral("restart:") + path(QStringLiteral("ORV"))}));
        QTRY_COMPARE_WITH_TIMEOUT(records(QStringLiteral("start")).size(), 1, 10000);
    }

    void missingNewClientChangesNothing()
    {
        installClient(QStringLiteral("ORV"), "old");
        const QByteArray old = read(path(QStringLiteral("ORV")));
        QCOMPARE(runUpdate(), 0);
        QCOMPARE(logMessages(), QStringList{QStringLiteral("ORVTemp not exists")});
        QCOMPARE(read(path(QStringLiteral("ORV"))), old);
        QTest::qWait(300);
        QVERIFY(records(QStringLiteral("start")).isEmpty());
    }

    // A download that is a link (to a file elsewhere) never becomes the client, and the
    // file it points at keeps its rights.
    void newClientThatIsALinkChangesNothing()
    {
        installClient(QStringLiteral("ORV"), "old");
        const QByteArray old = read(path(QStringLiteral("ORV")));
        const QString elsewhere = m_tmp.filePath(QStringLiteral("private.txt"));
        QFile other(elsewhere);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("private");
        other.close();
        QVERIFY(other.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QFile::link(elsewhere, path(QStringLiteral("ORVTemp"))));

        QCOMPARE(runUpdate(), 0);
        QVERIFY(!QFileInfo(path(QStringLiteral("ORV"))).isSymLink());
        QCOMPARE(read(path(QStringLiteral("ORV"))), old);
        QVERIFY(!(QFile::permissions(elsewhere) & (QFile::ExeOwner | QFile::ReadGroup | QFile::ReadOther)));
        QTest::qWait(300);
        QVERIFY(records(QStringLiteral("start")).isEmpty());
    }

    // While another Update holds the folder, a second one changes nothing.
    void oneAtATime()
    {
        installClient(QStringLiteral("ORV"), "old");
        installClient(QStringLiteral("ORVTemp"), "new");
        const QByteArray old = read(path(QStringLiteral("ORV")));
        QLockFile first(path(QStringLiteral("Update.lock")));
        QVERIFY(first.tryLock(0));

        QCOMPARE(runUpdate(), 0);
        QCOMPARE(logMessages(), QStringList{QStringLiteral("another Update is running")});
        QCOMPARE(read(path(QStringLiteral("ORV"))), old);
        QVERIFY(QFile::exists(path(QStringLiteral("ORVTemp"))));
        QTest::qWait(300);
        QVERIFY(records(QStringLiteral("start")).isEmpty());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("stuck");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("old client cannot be moved")
            << QStringLiteral("ORV")
            << QStringList{QStringLiteral("首先删除ORV文件"), QStringLiteral("delete ORV failed!"), QStringLiteral("rename failed!")};
        QTest::newRow("new client cannot be renamed")
            << QStringLiteral("ORVTemp")
            << QStringList{QStringLiteral("首先删除ORV文件"), QStringLiteral("delete ORV successed!"),
                           QStringLiteral("rename failed!"), QStringLiteral("old ORV restored")};
    }

    void failures()
    {
        QFETCH(QString, stuck);
        QFETCH(QStringList, messages);
        installClient(QStringLiteral("ORV"), "old");
        installClient(QStringLiteral("ORVTemp"), "new");
        const QByteArray old = read(path(QStringLiteral("ORV")));
        const QByteArray fresh = read(path(QStringLiteral("ORVTemp")));

        QCOMPARE(runUpdate(stuck), 0);
        QCOMPARE(logMessages(), messages);
        // The old client is where it was, the download stays for the next attempt.
        QCOMPARE(read(path(QStringLiteral("ORV"))), old);
        QCOMPARE(read(path(QStringLiteral("ORVTemp"))), fresh);
        QVERIFY(!QFile::exists(path(QStringLiteral("ORV.old"))));
        QTest::qWait(300);
        QVERIFY(records(QStringLiteral("start")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestUpdate)
#include "tst_update.moc"
