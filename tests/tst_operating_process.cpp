/*
 * Exercises Operating's process handling on the live system. Copies of a substitute client and its
 * pingrun child are installed in a temporary folder under names unique to this run, then started
 * detached. The substitutes append JSON lines to the file named by ORV_SUBSTITUTE_RECORD, which
 * records() filters by event. ProcessTable finds, awaits and ends processes by name or pid.
 * cleanup runs after every slot and SIGKILLs each pid started or recorded here, so a failed check
 * leaves no process behind.
 */
#include "Operating.h"
#include "ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// Processes are found, awaited and ended through the real process table, with the
// substitute client programs running in a temporary folder.
class TestOperatingProcess : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Pids from start(), plus those read back in cleanup; cleared after each slot.
    QList<qint64> m_started;
    // Names of this run only: ending them never touches programs of other tests.
    const QString m_client = QStringLiteral("ORVt%1").arg(QCoreApplication::applicationPid());
    // Extends the client's name by one letter, to catch prefix matching.
    const QString m_similar = m_client + QLatin1Char('x');

    QString program(const QString &name) const { return m_dir.filePath(name); }

    void install(const QString &from, const QString &as)
    {
        // ORV_BIN_DIR must be defined by the build; the substitutes are read from ../substitute
        // relative to it.
        const QString source = QStringLiteral(ORV_BIN_DIR "/../substitute/") + from;
        // Removed first, because QFile::copy does not overwrite an existing file.
        QFile::remove(program(as));
        QVERIFY2(QFile::copy(source, program(as)), qPrintable(source));
        QFile::setPermissions(program(as), QFile::permissions(program(as)) | QFile::ExeOwner);
    }

    qint64 start(const QString &name, const QStringList &args = {})
    {
        qint64 pid = 0;
        // A failed start leaves pid at 0, which cleanup skips.
        QProcess::startDetached(program(name), args, m_dir.path(), &pid);
        m_started << pid;
        return pid;
    }

    // The records the substitutes wrote, for one event.
    QList<QJsonObject> records(const QString &event) const
    {
        QList<QJsonObject> list;
        QFile file(m_dir.filePath(QStringLiteral("substitute-record.jsonl")));
        if (!file.open(QIODevice::ReadOnly))
            return list;
        while (!file.atEnd()) {
            // Each line holds one JSON object; a line that does not parse yields an empty object,
            // which the event test then skips.
            const QJsonObject o = QJsonDocument::fromJson(file.readLine()).object();
            if (o.value(QStringLiteral("event")).toString() == event)
                list << o;
        }
        return list;
    }

    static bool alive(qint64 pid)
    {
        // A zero timeout makes waitForExit a poll: true means the process is already gone, so
        // alive negates it.
        return !ProcessTable::waitForExit(pid, 0);
    }

    void waitStarted(const QString &name, int count = 1)
    {
        // Polls for up to 10 seconds until at least count processes carry the name.
        QTRY_VERIFY_WITH_TIMEOUT(ProcessTable::findByName(name).size() >= count, 10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("ORV_SUBSTITUTE_RECORD", m_dir.filePath(QStringLiteral("substitute-record.jsonl")).toUtf8());
        // A short grace period, so that the forced end in killProcess comes quickly.
        qputenv("ORV_KILL_GRACE_MS", "500");
        install(QStringLiteral("ORV"), m_client);
        install(QStringLiteral("ORV"), m_similar);
        install(QStringLiteral("pingrun"), QStringLiteral("pingrun"));
    }

    void cleanup()
    {
        // Everything started here, children included, recorded its own pid.
        for (const QJsonObject &o : records(QStringLiteral("start")))
            m_started << o.value(QStringLiteral("pid")).toVariant().toLongLong();
        for (qint64 pid : qAsConst(m_started)) {
            if (pid > 0)
                ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
        m_started.clear();
    }

    void exactNameIsRunning()
    {
        Operating operating;
        // The similar name runs first, so a prefix match would wrongly report the client as
        // running.
        start(m_similar);
        waitStarted(m_similar);
        QVERIFY(!operating.checkExeIsRun(m_client));

        start(m_client);
        waitStarted(m_client);
        QVERIFY(operating.checkExeIsRun(m_client));
        // Names written for Windows find the same program here.
        QVERIFY(operating.checkExeIsRun(m_client + QStringLiteral(".exe")));
        // A three-character prefix of the name is not a match.
        QVERIFY(!operating.checkExeIsRun(m_client.left(3)));
        QVERIFY(!operating.checkExeIsRun(QString()));
    }

    void killEndsTreeAndSparesSimilarNames()
    {
        Operating operating;
        const qint64 other = start(m_similar);
        // --spawn makes the client start pingrun, whose pids are collected before the kill.
        const qint64 client = start(m_client, {QStringLiteral("--spawn"), QStringLiteral("pingrun")});
        waitStarted(QStringLiteral("pingrun"));
        const QList<qint64> children = ProcessTable::findByName(QStringLiteral("pingrun"));

        // killProcess returns 0 here and also when nothing matches.
        QCOMPARE(operating.killProcess(m_client), 0);
        QVERIFY(!alive(client));
        for (qint64 child : children)
            QVERIFY2(!alive(child), "child of the ended program still runs");
        QVERIFY(alive(other));
        // Asked politely first: the program recorded its own end.
        QCOMPARE(records(QStringLiteral("exit")).isEmpty(), false);
    }

    void killForcesAfterGrace()
    {
        // A program that ignores the polite request is forced after the grace period.
        qint64 pid = 0;
        // The shell ignores SIGTERM, and that setting survives exec, so only the forced end after
        // the 300 ms grace period stops sleep.
        QProcess::startDetached(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("trap '' TERM; exec sleep 60")},
                                QString(), &pid);
        m_started << pid;
        // After exec the pid carries the name sleep, which is why the lookup uses that name.
        QTRY_VERIFY(ProcessTable::findByName(QStringLiteral("sleep")).contains(pid));
        QVERIFY(ProcessTable::endTree(pid, 300));
        QVERIFY(!alive(pid));
    }

    void killWithoutMatchDoesNothing()
    {
        Operating operating;
        QCOMPARE(operating.killProcess(QStringLiteral("no-such-program-here")), 0);
    }

    void waitForExitWakesOnEnd()
    {
        // --run-ms 300 lets the client exit on its own after about 300 ms.
        const qint64 pid = start(m_client, {QStringLiteral("--run-ms"), QStringLiteral("300")});
        QVERIFY(alive(pid));
        // A 10 ms wait times out, a 10 s wait returns once the process exits, and -1 on an ended
        // process returns at once.
        QVERIFY(!ProcessTable::waitForExit(pid, 10));
        QVERIFY(ProcessTable::waitForExit(pid, 10000));
        QVERIFY(ProcessTable::waitForExit(pid, -1));
    }

    void doOtherExeStartsDetachedWithArguments()
    {
        Operating operating;
        // The argument containing a space must arrive as one argument.
        operating.doOtherExe(program(m_client), {QStringLiteral("REMOVPROXY"), QStringLiteral("two words")});
        const QVariantList expected{QStringLiteral("REMOVPROXY"), QStringLiteral("two words")};
        auto seen = [&] {
            for (const QJsonObject &o : records(QStringLiteral("start"))) {
                if (o.value(QStringLiteral("args")).toArray().toVariantList() == expected)
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(seen(), 10000);
        // A missing program must simply return; nothing else is checked.
        operating.doOtherExe(m_dir.filePath(QStringLiteral("missing-program")), {});
    }

    void runSystemCmd_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        // lastSystemCmdResult holds the latest piece of output read. A silent command keeps the
        // previous result, output after a pause replaces what came before, and stderr counts too.
        QTest::newRow("silent keeps earlier output") << QStringLiteral("true") << QStringLiteral("earlier");
        QTest::newRow("last piece only") << QStringLiteral("printf first; sleep 0.5; printf second")
                                         << QStringLiteral("second");
        QTest::newRow("errors are captured") << QStringLiteral("printf oops >&2; exit 3") << QStringLiteral("oops");
    }

    void runSystemCmd()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        Operating operating;
        QVERIFY(operating.runSystemCmd(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf earlier")}));
        QVERIFY(operating.runSystemCmd(QStringLiteral("sh"), {QStringLiteral("-c"), script}));
        QCOMPARE(operating.lastSystemCmdResult(), expected);
    }

    void runSystemCmdThatCannotStart()
    {
        Operating operating;
        // A program that cannot start returns false and leaves an empty result.
        QVERIFY(!operating.runSystemCmd(m_dir.filePath(QStringLiteral("missing-program")), {}));
        QVERIFY(operating.lastSystemCmdResult().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestOperatingProcess)
#include "tst_operating_process.moc"
