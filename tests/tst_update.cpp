/*
 * Runs the Update program as a child process in a fresh install folder and checks what it did by
 * four traces: the bytes of the files left behind, the messages in "updateLog.txt", its exit code,
 * and the substitute client's JSON-lines record "record.jsonl". Each case lays out an old "ORV"
 * and a candidate "ORVTemp" with installClient or writeFile, calls runUpdate, then reads the
 * results back through logMessages and records. init rebuilds the folder before each case and
 * points ORV_SUBSTITUTE_RECORD at the record. cleanup kills every process the record lists as
 * started, so no client outlives its case. The exit codes checked are 0 for a replaced client, 1
 * for a held lock or a failed or rolled-back swap, 5 for a missing or refused download, and 6 for
 * an old client that does not end.
 */
#include "ReleaseKeys.h"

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
// substitute client as the old and the new client, the new one signed by the build's
// test key unless a case says otherwise.
class TestUpdate : public QObject
{
    Q_OBJECT

private:
    // One temporary root serves every case; m_dir, the "install dir" folder beneath it whose name
    // holds a space, is wiped and recreated by init before each case.
    QTemporaryDir m_tmp;
    QString m_dir;

    QString path(const QString &name) const { return m_dir + QLatin1Char('/') + name; }

    // A file that cannot be opened reads as an empty array, so a missing file compares equal to an
    // empty one, and a missing record yields no events.
    static QByteArray read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The old client and the new one differ by a trailing mark in the file. "ORVTemp" is
    // signed as a download would be.
    void installClient(const QString &name, const QByteArray &mark)
    {
        // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
        QFile::remove(path(name));
        QVERIFY(QFile::copy(QStringLiteral(ORV_BIN_DIR "/../substitute/ORV"), path(name)));
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::Append));
        f.write(mark);
        f.close();
        // Owner execute is added explicitly so the copy is runnable whatever rights it was copied
        // with.
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        // Only the download is signed, and only after the mark is appended, so the signature
        // covers its final bytes; the "changed" row of refusedNewClient appends after this point
        // to break it.
        if (name == QLatin1String("ORVTemp"))
            QVERIFY(ReleaseKeys::signBeside(path(name), QStringLiteral("client")));
    }

    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Comparing the written count makes a short write fail the case; empty bytes write 0 and
        // pass, which the "empty" row relies on.
        QCOMPARE(f.write(bytes), qint64(bytes.size()));
    }

    // Keeps, in file order, the raw lines of the record whose "event" field equals event; blank or
    // malformed lines parse to an empty object and never match a non-empty event, and value(0) is
    // the earliest match.
    QStringList records(const QString &event) const
    {
        QStringList lines;
        for (const QByteArray &line : read(path(QStringLiteral("record.jsonl"))).split('\n')) {
            if (QJsonDocument::fromJson(line).object().value(QStringLiteral("event")).toString() == event)
                lines << QString::fromUtf8(line);
        }
        return lines;
    }

    // Unparsable text, including the empty string that QStringList::value returns past the end,
    // gives an empty object, so later lookups read as 0 or empty rather than failing.
    static QJsonObject object(const QString &line)
    {
        return QJsonDocument::fromJson(line.toUtf8()).object();
    }

    // The messages of the log records, in order; the notice of a development build (its
    // test keys) aside.
    QStringList logMessages() const
    {
        QStringList messages;
        // Captures everything between "[msg:" and the final "]" of a line, also before a trailing
        // carriage return; the greedy group keeps any inner "]". Example: "... [msg:rename
        // success!]" gives "rename success!".
        const QRegularExpression msg(QStringLiteral("\\[msg:(.*)\\]\\r?$"));
        for (const QString &line : QString::fromUtf8(read(path(QStringLiteral("updateLog.txt")))).split(QLatin1Char('\n'))) {
            const auto m = msg.match(line);
            if (m.hasMatch() && !m.captured(1).startsWith(QLatin1String("development build")))
                messages << m.captured(1);
        }
        return messages;
    }

    // An empty stuckFile or waitMs leaves the matching variable unset, so Update runs with its own
    // defaults. Returns -1 when Update is still running after 30 s; it is then killed. -1 is
    // distinct from every exit code the cases expect.
    int runUpdate(const QString &stuckFile = QString(), const QByteArray &waitMs = QByteArray())
    {
        QProcess update;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!waitMs.isEmpty())
            env.insert(QStringLiteral("ORV_UPDATE_WAIT_MS"), QString::fromLatin1(waitMs));
        // The restarted client ends by itself shortly after.
        env.insert(QStringLiteral("ORV_SUBSTITUTE_RUN_MS"), QStringLiteral("1000"));
        if (!stuckFile.isEmpty()) {
            // The shim is preloaded into Update only when a case names a file in ORV_STUCK_FILE;
            // the failures rows use it to make that file's move fail.
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ORV_STUCK_FILE_SHIM));
            env.insert(QStringLiteral("ORV_STUCK_FILE"), stuckFile);
        }
        update.setProcessEnvironment(env);
        // Both output streams go to the null device, so nothing Update prints is kept in this
        // process.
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
    // Runs before every case. Removing the folder clears what the previous case left, because
    // m_tmp is shared. qputenv changes this process's environment, which runUpdate's
    // systemEnvironment and the detached clients inherit, so every substitute run records into
    // this folder.
    void init()
    {
        QVERIFY(m_tmp.isValid());
        m_dir = m_tmp.path() + QStringLiteral("/install dir");
        QDir(m_dir).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir));
        QVERIFY(QFile::copy(QStringLiteral(ORV_BIN_DIR "/Update"), path(QStringLiteral("Update"))));
        qputenv("ORV_SUBSTITUTE_RECORD", path(QStringLiteral("record.jsonl")).toUtf8());
    }

    // Runs after every case, also after a failed one. A recorded pid whose process has already
    // ended makes kill fail, and that failure is ignored.
    void cleanup()
    {
        for (const QString &line : records(QStringLiteral("start")))
            ::kill(static_cast<pid_t>(object(line).value(QStringLiteral("pid")).toInt()), SIGKILL);
    }

    void waitsReplacesAndRestarts()
    {
        installClient(QStringLiteral("ORV"), "old");
        installClient(QStringLiteral("ORVTemp"), "new");
        // Read after installClient has appended "new" and signed, so these are the exact bytes ORV
        // must end up with.
        const QByteArray fresh = read(path(QStringLiteral("ORVTemp")));
        qint64 oldPid = 0;
        // The old client is told to end by itself after 800 ms, so Update has to wait for it;
        // oldPid is later matched against the first "exit" record.
        QVERIFY(QProcess::startDetached(path(QStringLiteral("ORV")), {QStringLiteral("--run-ms"), QStringLiteral("800")},
                                        m_dir, &oldPid));
        // Update is started only once the old client's start is recorded, so it really finds a
        // running client.
        QTRY_COMPARE(records(QStringLiteral("start")).size(), 1);

        QCOMPARE(runUpdate(), 0);
        QCOMPARE(read(path(QStringLiteral("ORV"))), fresh);
        // installClient gives the download owner execute only; this checks that the installed ORV
        // is executable by others too.
        QVERIFY(QFileInfo(path(QStringLiteral("ORV"))).permissions() & QFile::ExeOther);
        // The download, its signature and the earlier client are gone once the new one runs.
        QCOMPARE(QDir(m_dir).entryList({QStringLiteral("ORV*")}, QDir::Files), QStringList{QStringLiteral("ORV")});
        // The full log in order: the first message, removal of the old client, the rename of the
        // download, and the restart with the client's path.
        QCOMPARE(logMessages(), (QStringList{QStringLiteral("首先删除ORV文件"), QStringLiteral("delete ORV successed!"),
                                             QStringLiteral("rename success!"), QStringLiteral("restart:") + path(QStringLiteral("ORV"))}));

        // The new client started only after the old one had ended, in its own folder.
        QTRY_COMPARE_WITH_TIMEOUT(records(QStringLiteral("start")).size(), 2, 10000);
        const QJsonObject oldExit = object(records(QStringLiteral("exit")).value(0));
        const QJsonObject restart = object(records(QStringLiteral("start")).value(1));
        QCOMPARE(oldExit.value(QStringLiteral("pid")).toInt(), int(oldPid));
        // A restart time not earlier than the old client's exit time shows that Update waited
        // before starting the new client.
        QVERIFY(restart.value(QStringLiteral("timeMs")).toDouble() >= oldExit.value(QStringLiteral("timeMs")).toDouble());
        QVERIFY(restart.value(QStringLiteral("args")).toArray().isEmpty());
        QCOMPARE(restart.value(QStringLiteral("cwd")).toString(), m_dir);
    }

    // With no old client, the first message is logged but no deletion line follows, and Update
    // still renames the download and starts it.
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
        // Exit code 5 and the single message "ORVTemp not exists" show that Update stops before
        // touching anything.
        QCOMPARE(runUpdate(), 5);
        QCOMPARE(logMessages(), QStringList{QStringLiteral("ORVTemp not exists")});
        QCOMPARE(read(path(QStringLiteral("ORV"))), old);
        // The pause gives a wrongly started client time to write its start record before the
        // record is checked for none.
        QTest::qWait(300);
        QVERIFY(records(QStringLiteral("start")).isEmpty());
    }

    // A download that is a link (to a file elsewhere) never becomes the client, and the
    // file it points at keeps its rights.
    void newClientThatIsALinkChangesNothing()
    {
        installClient(QStringLiteral("ORV"), "old");
        const QByteArray old = read(path(QStringLiteral("ORV")));
        // The link target sits outside the install folder and has owner read and write only, so
        // any change of its rights would show.
        const QString elsewhere = m_tmp.filePath(QStringLiteral("private.txt"));
        QFile other(elsewhere);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("private");
        other.close();
        QVERIFY(other.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QFile::link(elsewhere, path(QStringLiteral("ORVTemp"))));

        QCOMPARE(runUpdate(), 5);
        // ORV must stay a regular file holding the old bytes, not become a link to the outside
        // file.
        QVERIFY(!QFileInfo(path(QStringLiteral("ORV"))).isSymLink());
        QCOMPARE(read(path(QStringLiteral("ORV"))), old);
        // The outside file must not have gained owner execute or group or other read.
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
        // This process holds "Update.lock" in the install folder; tryLock(0) fails at once instead
        // of waiting if the lock is taken. The lock is released when first is destroyed at the end
        // of the case.
        QLockFile first(path(QStringLiteral("Update.lock")));
        QVERIFY(first.tryLock(0));

        // Exit code 1 with the single message "another Update is running" shows that the second
        // Update stops before touching ORV or the download.
        QCOMPARE(runUpdate(), 1);
        QCOMPARE(logMessages(), QStringList{QStringLiteral("another Update is running")});
        QCOMPARE(read(path(QStringLiteral("ORV"))), old);
        QVERIFY(QFile::exists(path(QStringLiteral("ORVTemp"))));
        QTest::qWait(300);
        QVERIFY(records(QStringLiteral("start")).isEmpty());
    }

    // stuck names the file whose move the shim makes fail; messages is the whole expected log.
    void failures_data()
    {
        QTest::addColumn<QString>("stuck");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("old client cannot be moved")
            << QStringLiteral("ORV")
            << QStringList{QStringLiteral("首先删除ORV文件"), QStringLiteral("delete ORV failed!"), QStringLiteral("rename failed!")};
        // Here the old client has already been moved aside when the new one fails to take its
        // place, so Update has to put the old one back, which the last message reports.
        QTest::newRow("new client cannot take its place")
            << QStringLiteral("ORV.new")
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

        QCOMPARE(runUpdate(stuck), 1);
        QCOMPARE(logMessages(), messages);
        // The old client is where it was, the download stays for the next attempt.
        QCOMPARE(read(path(QStringLiteral("ORV"))), old);
        QCOMPARE(read(path(QStringLiteral("ORVTemp"))), fresh);
        QVERIFY(QFile::exists(path(QStringLiteral("ORVTemp.sig"))));
        // No "ORV.previous" is left behind in either row, so the rollback leaves the folder as it
        // was apart from the log.
        QVERIFY(!QFile::exists(path(QStringLiteral("ORV.previous"))));
        QTest::qWait(300);
        QVERIFY(records(QStringLiteral("start")).isEmpty());
    }

    // A new client that is not the publisher's, or not a program, never takes the old
    // one's place: Update ends with 5, the client byte for byte as it was, nothing started.
    void refusedNewClient_data()
    {
        // change picks the tampering that refusedNewClient applies to the signed download; reason
        // is the text expected after "ORVTemp refused: " in the log.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << "empty" << "ORVTemp is empty";
        QTest::newRow("not a program") << "script" << "ORVTemp is not a program for this system";
        QTest::newRow("unsigned") << "unsigned" << "unsigned";
        QTest::newRow("signed by another key") << "other key" << "key not trusted";
        QTest::newRow("signature for another kind") << "other kind" << "signature does not verify";
        QTest::newRow("changed after signing") << "changed" << "signature does not verify";
        QTest::newRow("signature replaced by one of another file") << "other sig" << "signature does not verify";
        QTest::newRow("signature not base64") << "garbled sig" << "signature does not verify";
    }

    void refusedNewClient()
    {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        installClient(QStringLiteral("ORV"), "old");
        installClient(QStringLiteral("ORVTemp"), "new");
        const QString fresh = path(QStringLiteral("ORVTemp"));
        const QString sig = fresh + QStringLiteral(".sig");
        // Each branch breaks exactly one property. Where the file itself is replaced, it is signed
        // again, so that property is the only cause of the refusal.
        if (change == QLatin1String("empty")) {
            writeFile(QStringLiteral("ORVTemp"), QByteArray());
            QVERIFY(ReleaseKeys::signBeside(fresh, QStringLiteral("client")));
        } else if (change == QLatin1String("script")) {
            writeFile(QStringLiteral("ORVTemp"), "#!/bin/sh\necho new\n");
            QVERIFY(ReleaseKeys::signBeside(fresh, QStringLiteral("client")));
        } else if (change == QLatin1String("unsigned")) {
            QVERIFY(QFile::remove(sig));
        } else if (change == QLatin1String("other key")) {
            // Genuine client signature, but made with the key "other" rather than the test key.
            QVERIFY(ReleaseKeys::signBeside(fresh, QStringLiteral("client"), QStringLiteral("other")));
        } else if (change == QLatin1String("other kind")) {
            // Right key and right file, but signed for the kind "protocol-engine", so the kind is
            // part of what the signature covers.
            QVERIFY(ReleaseKeys::signBeside(fresh, QStringLiteral("protocol-engine")));
        } else if (change == QLatin1String("changed")) {
            QFile f(fresh);
            QVERIFY(f.open(QIODevice::Append));
            f.write("x");
        } else if (change == QLatin1String("other sig")) {
            // A genuine signature, of the client that is installed now.
            writeFile(QStringLiteral("ORVTemp.sig"), ReleaseKeys::sign(path(QStringLiteral("ORV")), QStringLiteral("client")));
        } else {
            writeFile(QStringLiteral("ORVTemp.sig"), "not*base64\n");
        }
        // Read after the tampering; ORV itself is never changed by it, so this is its installed
        // state.
        const QByteArray old = read(path(QStringLiteral("ORV")));

        QCOMPARE(runUpdate(), 5);
        QCOMPARE(logMessages(), (QStringList{QStringLiteral("首先删除ORV文件"), QStringLiteral("ORVTemp refused: ") + reason}));
        QCOMPARE(read(path(QStringLiteral("ORV"))), old);
        // Neither an "ORV.new" nor an "ORV.previous" is left, so a refusal ends before any move is
        // made.
        QVERIFY(!QFile::exists(path(QStringLiteral("ORV.new"))));
        QVERIFY(!QFile::exists(path(QStringLiteral("ORV.previous"))));
        QTest::qWait(300);
        QVERIFY(records(QStringLiteral("start")).isEmpty());
    }

    // While a key is being replaced, a client signed by the second pinned key is taken too.
    void secondPinnedKeyAccepted()
    {
        installClient(QStringLiteral("ORV"), "old");
        installClient(QStringLiteral("ORVTemp"), "new");
        // Replaces the test-key signature that installClient made with one from the key "second".
        QVERIFY(ReleaseKeys::signBeside(path(QStringLiteral("ORVTemp")), QStringLiteral("client"), QStringLiteral("second")));
        const QByteArray fresh = read(path(QStringLiteral("ORVTemp")));
        QCOMPARE(runUpdate(), 0);
        QCOMPARE(read(path(QStringLiteral("ORV"))), fresh);
        QTRY_COMPARE_WITH_TIMEOUT(records(QStringLiteral("start")).size(), 1, 10000);
    }

    // A genuine new client that cannot run (cut short) is taken out again: the earlier
    // client is put back and started, and Update ends with 1.
    void newClientThatDoesNotStartIsRolledBack()
    {
        installClient(QStringLiteral("ORV"), "old");
        // Keeping only the first 4096 bytes of the real substitute and signing them gives a file
        // that carries a genuine signature but cannot run as a whole program.
        const QByteArray whole = read(QStringLiteral(ORV_BIN_DIR "/../substitute/ORV"));
        writeFile(QStringLiteral("ORVTemp"), whole.left(4096));
        QVERIFY(QFile::setPermissions(path(QStringLiteral("ORVTemp")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(ReleaseKeys::signBeside(path(QStringLiteral("ORVTemp")), QStringLiteral("client")));
        const QByteArray old = read(path(QStringLiteral("ORV")));

        QCOMPARE(runUpdate(), 1);
        QCOMPARE(read(path(QStringLiteral("ORV"))), old);
        const QStringList messages = logMessages();
        // Only the last two messages are fixed, because the reason after "did not start: " comes
        // from the failed start; the whole log is printed when the check fails.
        QVERIFY2(messages.size() >= 2 && messages.at(messages.size() - 2).startsWith(QLatin1String("the new ORV did not start: "))
                     && messages.last() == QLatin1String("old ORV restored"),
                 qPrintable(messages.join(QLatin1Char('\n'))));
        QCOMPARE(QDir(m_dir).entryList({QStringLiteral("ORV*")}, QDir::Files), QStringList{QStringLiteral("ORV")});
        // The earlier client runs again.
        QTRY_COMPARE_WITH_TIMEOUT(records(QStringLiteral("start")).size(), 1, 10000);
    }

    // A client that does not end in time leaves everything as it was: exit code 6.
    void clientThatDoesNotEnd()
    {
        installClient(QStringLiteral("ORV"), "old");
        installClient(QStringLiteral("ORVTemp"), "new");
        const QByteArray old = read(path(QStringLiteral("ORV")));
        // This client would run for 60 s, far beyond the 500 ms given to Update; cleanup kills it
        // afterwards.
        QVERIFY(QProcess::startDetached(path(QStringLiteral("ORV")), {QStringLiteral("--run-ms"), QStringLiteral("60000")}, m_dir));
        QTRY_COMPARE(records(QStringLiteral("start")).size(), 1);

        // Update is given a 500 ms wait, and its log repeats that number in its message.
        QCOMPARE(runUpdate(QString(), "500"), 6);
        QCOMPARE(logMessages(), QStringList{QStringLiteral("ORV did not end within 500 ms")});
        QCOMPARE(read(path(QStringLiteral("ORV"))), old);
        QVERIFY(QFile::exists(path(QStringLiteral("ORVTemp"))));
    }
};

// Runs the cases without a GUI application object.
QTEST_GUILESS_MAIN(TestUpdate)
#include "tst_update.moc"
