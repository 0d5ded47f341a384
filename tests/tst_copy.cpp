/*
 * Tests the synchronous and threaded folder copy of Operating, its DirectoryCopier worker used
 * directly, and Operating's createFile, deleteDir and getCurrentPath, all against real folders.
 * Every case runs in a fresh temporary folder that init() creates, and the helpers write, read and
 * snapshot take paths relative to it. snapshot turns a whole tree into one map, so source and
 * target can be compared in a single QCOMPARE. Each warning a case expects is declared with
 * QTest::ignoreMessage before the call that logs it, and QtTest fails the case if that message
 * never arrives.
 */
#include "DirectoryCopier.h"
#include "Operating.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

// Folder copy, file creation and folder removal of Operating, on real folders.
class TestCopy : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before every test function, so no case sees files left by another.
    void init();

    // Cases for the blocking copyDirectoryFiles; the third argument decides whether existing
    // target files are covered (overwritten).
    void emptySourceCreatesTargetAndSignalsOnce();
    void nestedFoldersSignalPerLevelAndKeepContent();
    void existingFileWithoutCover();
    void existingFileWithCover();
    void hiddenEntriesAreNotCopied();
    void missingParentOfTarget();
    void targetInsideSource_data();
    void targetInsideSource();
    void badEntries_data();
    void badEntries();
    void specialEntriesAreLeftOut();
    void targetSideFolderLinkIsNotFollowed();
    void nonUtf8NamesArrive();

    // Cases for the background copy and its progress, end and failure reports.
    void workerReportsProgressAndEnd();
    void largeFileProgressAndModesWhileCopying();
    void workerReportsFailure();
    void workerOutlivesItsStarter();

    // Cases for the other file operations of Operating.
    void createFile_data();
    void createFile();
    void deleteDir();
    void currentPath();

private:
    // Plain string join with no normalization, so targets such as "src/" or "other/../src/new"
    // reach the code under test exactly as written.
    QString path(const QString &relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
    void write(const QString &relative, const QByteArray &content);
    // Gives "<missing>" instead of an empty array when the file cannot be opened, so a lost file
    // never matches an expected empty content.
    QByteArray read(const QString &relative) const;
    // Relative path → content ("<dir>" for folders) of everything under `root`, hidden included.
    QMap<QString, QByteArray> snapshot(const QString &relative) const;

    // Replaced in init(); the temporary folder removes its tree when it is destroyed.
    QScopedPointer<QTemporaryDir> m_tmp;
    QDir m_dir;
};

void TestCopy::init()
{
    // Resetting destroys the previous case's QTemporaryDir, which deletes that case's folder.
    m_tmp.reset(new QTemporaryDir);
    QVERIFY(m_tmp->isValid());
    m_dir = QDir(m_tmp->path());
}

void TestCopy::write(const QString &relative, const QByteArray &content)
{
    // Creates the missing parent folders first, so callers can write deep paths such as
    // "src/a/b/deep.txt" directly.
    QVERIFY(QDir().mkpath(QFileInfo(path(relative)).absolutePath()));
    QFile f(path(relative));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), qint64(content.size()));
}

QByteArray TestCopy::read(const QString &relative) const
{
    QFile f(path(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QMap<QString, QByteArray> TestCopy::snapshot(const QString &relative) const
{
    QMap<QString, QByteArray> out;
    const QString root = path(relative);
    // Hidden and System are included so that dot entries, links and fifos show up in the map.
    // Without FollowSymlinks, a linked folder is listed but not descended into.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        // The key drops the root and its slash, so "…/src/a/mid.bin" becomes "a/mid.bin". Opening
        // a link to a file reads its target, so such a link maps to the target's content.
        out.insert(p.mid(root.size() + 1),
                   it.fileInfo().isDir() ? QByteArray("<dir>")
                                         : (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()));
    }
    return out;
}

void TestCopy::emptySourceCreatesTargetAndSignalsOnce()
{
    QVERIFY(m_dir.mkdir("src"));
    Operating op;
    QSignalSpy levels(&op, &Operating::copyDirectorySuccess);
    QVERIFY(op.copyDirectoryFiles(path("src"), path("dst"), true));
    QVERIFY(QFileInfo(path("dst")).isDir());
    // One signal per copied folder level; an empty source still has its own level.
    QCOMPARE(levels.count(), 1);
}

void TestCopy::nestedFoldersSignalPerLevelAndKeepContent()
{
    write("src/top.txt", "top");
    write("src/a/mid.bin", QByteArray(300000, '\x5a'));
    write("src/a/b/deep.txt", "deep");
    write("src/a/b/empty.txt", "");
    // Sets mode 0750, which differs from the usual default, so the comparison below shows that the
    // mode was carried over.
    QVERIFY(QFile::setPermissions(path("src/a/mid.bin"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                      | QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    QVERIFY(QFile::link(path("src/top.txt"), path("src/a/link.txt")));

    Operating op;
    QSignalSpy levels(&op, &Operating::copyDirectorySuccess);
    QVERIFY(op.copyDirectoryFiles(path("src"), path("dst"), false));
    // Three levels: src, src/a and src/a/b.
    QCOMPARE(levels.count(), 3);

    // A link is copied as the file it points to.
    QMap<QString, QByteArray> expected = snapshot("src");
    // Because snapshot reads through links, the source's "a/link.txt" maps to "top"; equality here
    // shows the content arrived, and the next check shows it arrived as a plain file.
    QCOMPARE(snapshot("dst"), expected);
    QVERIFY(!QFileInfo(path("dst/a/link.txt")).isSymLink());
    QCOMPARE(QFile::permissions(path("dst/a/mid.bin")), QFile::permissions(path("src/a/mid.bin")));
}

void TestCopy::existingFileWithoutCover()
{
    write("src/a.txt", "new a");
    write("src/b.txt", "new b");
    write("src/c.txt", "new c");
    write("dst/b.txt", "old b");

    Operating op;
    QSignalSpy levels(&op, &Operating::copyDirectorySuccess);
    // The expected warning must be declared before the call; the regular expression pins both the
    // wording and the file it names.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("target file exists: .*/dst/b\\.txt"));
    QVERIFY(!op.copyDirectoryFiles(path("src"), path("dst"), false));
    // No level signal: the root level did not complete.
    QCOMPARE(levels.count(), 0);
    QCOMPARE(read("dst/a.txt"), QByteArray("new a")); // handled before the failure: stays
    QCOMPARE(read("dst/b.txt"), QByteArray("old b"));
    // c.txt comes after the conflicting b.txt, so the copy stopped before reaching it.
    QVERIFY(!QFile::exists(path("dst/c.txt")));
}

void TestCopy::existingFileWithCover()
{
    write("src/b.txt", "new b");
    // The old content is longer than the new one, so reading exactly "new b" afterwards shows the
    // file was truncated, not just overwritten from the start.
    write("dst/b.txt", "a much longer old content of b");
    write("dst/keep.txt", "keep");
    write("elsewhere.txt", "untouched");
    // A link in the target is replaced, not written through.
    QVERIFY(QFile::link(path("elsewhere.txt"), path("dst/c.txt")));
    write("src/c.txt", "new c");
    // A dangling link in the target must also be replaced by a real file.
    QVERIFY(QFile::link(path("nowhere"), path("dst/d.txt")));
    write("src/d.txt", "new d");

    Operating op;
    QVERIFY(op.copyDirectoryFiles(path("src"), path("dst"), true));
    QCOMPARE(read("dst/b.txt"), QByteArray("new b"));
    QCOMPARE(read("dst/c.txt"), QByteArray("new c"));
    QCOMPARE(read("dst/d.txt"), QByteArray("new d"));
    // Covering does not clear the target: entries absent from the source stay.
    QCOMPARE(read("dst/keep.txt"), QByteArray("keep"));
    QCOMPARE(read("elsewhere.txt"), QByteArray("untouched"));
}

void TestCopy::hiddenEntriesAreNotCopied()
{
    write("src/visible.txt", "v");
    write("src/.hidden", "h");
    write("src/.hiddenDir/inner.txt", "i");
    Operating op;
    QVERIFY(op.copyDirectoryFiles(path("src"), path("dst"), true));
    // Both the hidden file and the hidden folder, with its content, are left out.
    QCOMPARE(snapshot("dst").keys(), QStringList{"visible.txt"});
}

void TestCopy::missingParentOfTarget()
{
    write("src/a.txt", "a");
    Operating op;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot create folder .*/missing/child: No such file or directory"));
    // Only the last folder of the target may be created; its missing parent makes the copy fail
    // with the system error text.
    QVERIFY(!op.copyDirectoryFiles(path("src"), path("missing/child"), true));
    QVERIFY(!QFileInfo::exists(path("missing")));
}

void TestCopy::targetInsideSource_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("same folder") << "src";
    QTest::newRow("same folder, trailing slash") << "src/";
    QTest::newRow("existing sub-folder") << "src/sub";
    QTest::newRow("new sub-folder") << "src/new";
    QTest::newRow("through a link to the source") << "viaLink/new";
    QTest::newRow("dotted path into the source") << "other/../src/new";
}

void TestCopy::targetInsideSource()
{
    QFETCH(QString, target);
    write("src/sub/a.txt", "a");
    QVERIFY(m_dir.mkdir("other"));
    // "viaLink" points at src and lets the link row reach the source from outside it.
    QVERIFY(QFile::link(path("src"), path("viaLink")));
    const auto before = snapshot("src");

    Operating op;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("lies inside the source"));
    QVERIFY(!op.copyDirectoryFiles(path("src"), path(target), true));
    // The source is unchanged, so the check must happen before anything is written.
    QCOMPARE(snapshot("src"), before);
}

void TestCopy::badEntries_data()
{
    QTest::addColumn<QString>("kind");
    // Each row builds one bad entry; "named" is the path the warning must contain.
    QTest::addColumn<QString>("named"); // the entry the log line must name
    QTest::newRow("link loop") << "loop" << "src/sub/b_loop";
    QTest::newRow("link into the target") << "intoTarget" << "src/b_toTarget";
    QTest::newRow("unreadable file") << "unreadable" << "src/b_secret";
    QTest::newRow("unreadable folder") << "unreadableFolder" << "src/sub";
    QTest::newRow("read-only target") << "readOnlyTarget" << "dst/a.txt";
    QTest::newRow("file where a folder goes") << "fileInTarget" << "dst/b_folder";
}

void TestCopy::badEntries()
{
    QFETCH(QString, kind);
    QFETCH(QString, named);
    // With effective uid 0, permission bits do not stop reads, listings or writes, so the
    // permission rows are rebuilt or skipped.
    const bool root = ::geteuid() == 0;
    write("src/a.txt", "a");
    write("src/sub/c.txt", "c");
    QVERIFY(m_dir.mkdir("dst"));

    if (kind == "loop") {
        QVERIFY(QFile::link(path("src"), path("src/sub/b_loop")));
    } else if (kind == "intoTarget") {
        QVERIFY(QFile::link(path("dst"), path("src/b_toTarget")));
    } else if (kind == "unreadable") {
        if (root) {
            // Root reads any mode; this file opens but every read fails.
            QVERIFY(QFile::link("/proc/self/mem", path("src/b_secret")));
        } else {
            write("src/b_secret", "secret");
            // Mode 0000: the owner can no longer open the file.
            QVERIFY(QFile::setPermissions(path("src/b_secret"), QFileDevice::Permissions()));
        }
    } else if (kind == "unreadableFolder") {
        if (root)
            QSKIP("root lists any folder");
        // Mode 0100: the folder can be entered but not listed.
        QVERIFY(QFile::setPermissions(path("src/sub"), QFileDevice::ExeOwner));
    } else if (kind == "readOnlyTarget") {
        if (root)
            QSKIP("root writes into read-only folders");
        // Mode 0500: nothing can be created in the target.
        QVERIFY(QFile::setPermissions(path("dst"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    } else if (kind == "fileInTarget") {
        write("src/b_folder/x.txt", "x");
        write("dst/b_folder", "a file");
    }

    Operating op;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QRegularExpression::escape(path(named)) + "\\b"));
    QVERIFY(!op.copyDirectoryFiles(path("src"), path("dst"), false));
    // Puts back 0700 on both folders so the temporary tree can be deleted when the next case
    // resets it.
    for (const char *folder : {"dst", "src/sub"})
        QFile::setPermissions(path(folder), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Nothing half-written is left under the entry's name.
    if (kind == "unreadable")
        QVERIFY(!QFileInfo::exists(path("dst/b_secret")));
}

void TestCopy::specialEntriesAreLeftOut()
{
    write("src/a.txt", "a");
    write("src/z/c.txt", "c");
    QVERIFY(QFile::link(path("gone"), path("src/b_dangling")));
    // mkfifo returns 0 on success; mode 0600.
    QCOMPARE(::mkfifo(QFile::encodeName(path("src/b_fifo")).constData(), 0600), 0);

    Operating op;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("left out dangling link .*/src/b_dangling"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("left out special file .*/src/b_fifo"));
    // Skipped entries are logged but do not make the copy fail.
    QVERIFY(op.copyDirectoryFiles(path("src"), path("dst"), false));
    // QMap keys come out sorted, so the order is "a.txt", "z", "z/c.txt".
    QCOMPARE(snapshot("dst").keys(), QStringList({"a.txt", "z", "z/c.txt"}));
}

// A folder of the target that is a link elsewhere is replaced, never written through.
void TestCopy::targetSideFolderLinkIsNotFollowed()
{
    write("src/sub/new.txt", "new");
    write("elsewhere/keep.txt", "keep");
    QVERIFY(m_dir.mkdir("dst"));
    QVERIFY(QFile::link(path("elsewhere"), path("dst/sub")));

    Operating op;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("target folder is a link: .*/dst/sub"));
    // Without covering, the linked folder is refused; the second call covers and replaces the link
    // with a real folder.
    QVERIFY(!op.copyDirectoryFiles(path("src"), path("dst"), false));
    QVERIFY(op.copyDirectoryFiles(path("src"), path("dst"), true));
    // The folder the link pointed to gained nothing.
    QCOMPARE(snapshot("elsewhere").keys(), QStringList{"keep.txt"});
    QCOMPARE(read("dst/sub/new.txt"), QByteArray("new"));
    QVERIFY(!QFileInfo(path("dst/sub")).isSymLink());
}

void TestCopy::nonUtf8NamesArrive()
{
    write("src/plain.txt", "p");
    // Built as raw bytes and written with fopen, so the name never passes through QString before
    // the copy sees it.
    const QByteArray odd = QFile::encodeName(path("src")) + "/caf\xe9-\xff.bin";
    FILE *f = ::fopen(odd.constData(), "w");
    QVERIFY(f);
    ::fputs("latin-1 name", f);
    ::fclose(f);

    Operating op;
    QVERIFY(op.copyDirectoryFiles(path("src"), path("dst"), false));
    const QByteArray copied = QFile::encodeName(path("dst")) + "/caf\xe9-\xff.bin";
    FILE *in = ::fopen(copied.constData(), "r");
    QVERIFY2(in, copied.constData());
    char buffer[64] = {};
    // 12 is the length of "latin-1 name"; the zeroed buffer and the limit of sizeof buffer - 1
    // keep it terminated for the QByteArray below.
    QCOMPARE(::fread(buffer, 1, sizeof buffer - 1, in), size_t(12));
    ::fclose(in);
    QCOMPARE(QByteArray(buffer), QByteArray("latin-1 name"));
    QCOMPARE(read("dst/plain.txt"), QByteArray("p"));
}

void TestCopy::workerReportsProgressAndEnd()
{
    for (int i = 0; i < 20; ++i)
        write(QStringLiteral("src/d%1/f%2.bin").arg(i % 3).arg(i), QByteArray(1000 * (i + 1), char('a' + i)));

    Operating op;
    QSignalSpy levels(&op, &Operating::copyDirectorySuccess);
    QSignalSpy progress(&op, &Operating::copyProgress);
    QSignalSpy finished(&op, &Operating::copyFinished);
    // The return value only says the work started; the outcome arrives through copyFinished(bool,
    // QString). wait() runs the event loop until that signal comes.
    QVERIFY(op.copyDirectoryFilesThread(path("src"), path("dst"), true));
    QVERIFY(finished.wait(30000));

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(finished.at(0).at(1).toString(), QString());
    // Four levels: the root and d0, d1, d2.
    QCOMPARE(levels.count(), 4);
    QCOMPARE(progress.count(), 20);
    // 1000 × (1 + … + 20) = 1000 × 210 = 210000 bytes, reported as both done and total.
    const qint64 total = 1000 * 20 * 21 / 2;
    QCOMPARE(progress.last().at(0).toLongLong(), total);
    QCOMPARE(progress.last().at(1).toLongLong(), total);
    QCOMPARE(snapshot("dst"), snapshot("src"));
}

// Within a large file progress comes at least every 4 MiB. Under umask 000 a folder
// being filled stays 0700 and a file being written 0600: both get their final modes on
// the open descriptor only when complete.
void TestCopy::largeFileProgressAndModesWhileCopying()
{
    // 18 MiB, that is 18874368 bytes.
    const qint64 big = qint64(18) << 20;
    write("src/sub/big.bin", QByteArray(int(big), 'b'));
    write("src/sub/run.sh", "#!/bin/sh\n");
    QCOMPARE(::chmod(QFile::encodeName(path("src/sub/run.sh")).constData(), 0777), 0);

    // With umask 0, the modes seen are exactly those the copier sets. It is restored right after
    // run(), before any check can return early.
    const mode_t saved = ::umask(0);
    DirectoryCopier copier(path("src"), path("dst"), false);
    // The checks at the end expect 0755 for the folder and run.sh and 0644 for big.bin, even
    // though run.sh is 0777 in the source.
    copier.setInstalledModes(true);
    QList<qint64> reports;
    QList<int> folderModes;
    QList<int> fileModes;
    const auto modeOf = [](const QString &entry) {
        struct stat st {};
        // Keeps the permission, setuid, setgid and sticky bits; -1 when stat fails.
        return ::stat(QFile::encodeName(entry).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    // Called synchronously inside run() on this thread, so the modes sampled here show the state
    // between writes.
    copier.onProgress = [&](qint64 done, qint64) {
        reports << done;
        // Samples only while big.bin is still incomplete.
        if (done < big) {
            folderModes << modeOf(path("dst/sub"));
            fileModes << modeOf(path("dst/sub/big.bin"));
        }
    };
    const bool ok = copier.run();
    ::umask(saved);
    QVERIFY2(ok, qPrintable(copier.errorString()));

    // Reaching 18 MiB in steps of at most 4 MiB takes at least five reports, and run.sh adds one
    // more.
    QVERIFY2(reports.size() >= 6, qPrintable(QString::number(reports.size())));
    qint64 before = 0;
    for (const qint64 done : qAsConst(reports)) {
        QVERIFY(done >= before && done - before <= (qint64(4) << 20));
        before = done;
    }
    // run.sh holds "#!/bin/sh\n", 10 bytes, so the cumulative count ends at big + 10.
    QCOMPARE(reports.last(), big + 10);
    QVERIFY(!folderModes.isEmpty());
    for (const int mode : qAsConst(folderModes))
        QCOMPARE(mode, 0700);
    for (const int mode : qAsConst(fileModes))
        QCOMPARE(mode, 0600);
    QCOMPARE(modeOf(path("dst/sub")), 0755);
    QCOMPARE(modeOf(path("dst/sub/big.bin")), 0644);
    QCOMPARE(modeOf(path("dst/sub/run.sh")), 0755);
    // Paths relative to the source, in copy order; folders are not listed.
    QCOMPARE(copier.copiedFiles(), (QList<QByteArray>{"sub/big.bin", "sub/run.sh"}));
}

void TestCopy::workerReportsFailure()
{
    write("src/a.txt", "a");
    write("src/b/c.txt", "c");
    // A file sits where the folder b must go, so creating it fails inside the worker.
    write("dst/b", "a file where the folder goes");

    Operating op;
    QSignalSpy levels(&op, &Operating::copyDirectorySuccess);
    QSignalSpy finished(&op, &Operating::copyFinished);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot create folder .*/dst/b"));
    QVERIFY(op.copyDirectoryFilesThread(path("src"), path("dst"), true));
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    // The failure text names the entry that failed.
    QVERIFY(finished.at(0).at(1).toString().contains(path("dst/b")));
    QCOMPARE(levels.count(), 0);
}

void TestCopy::workerOutlivesItsStarter()
{
    for (int i = 0; i < 200; ++i)
        write(QStringLiteral("src/d%1/f%2.bin").arg(i % 7).arg(i), QByteArray(20000, char(i)));

    QPointer<Operating> op = new Operating;
    QVERIFY(op->copyDirectoryFilesThread(path("src"), path("dst"), true));
    delete op; // like a screen closed while the copy runs

    // Waits up to 60 s for every task of the global thread pool.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    // Runs pending deferred deletions, then queued calls, so anything posted to the deleted object
    // is handled before the tree is compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCOMPARE(snapshot("dst"), snapshot("src"));
}

void TestCopy::createFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QByteArray>("before"); // "<none>": no file there
    QTest::addColumn<bool>("result");
    QTest::addColumn<QByteArray>("after");   // "<dir>": a folder, "<none>": nothing

    // A last name with a dot becomes a file, with all missing folders created. Without a dot, as
    // in "x/y/z", only folders are made. A dot in the folder part alone, as in "v1.2/data", still
    // gives a file.
    QTest::newRow("missing folders, name with extension")
        << "a/b/c/task.xml" << true << QByteArray("<none>") << true << QByteArray("");
    QTest::newRow("no dot: folders only")
        << "x/y/z" << true << QByteArray("<none>") << true << QByteArray("<dir>");
    QTest::newRow("keep content without overwrite")
        << "f.txt" << false << QByteArray("content") << true << QByteArray("content");
    QTest::newRow("overwrite empties the file")
        << "f.txt" << true << QByteArray("content") << true << QByteArray("");
    QTest::newRow("empty file stays")
        << "f.txt" << true << QByteArray("") << true << QByteArray("");
    QTest::newRow("dot only in the folder part")
        << "v1.2/data" << true << QByteArray("<none>") << true << QByteArray("");
    // "blocker" is a file, so the folder part cannot be created; the call fails and nothing
    // appears.
    QTest::newRow("folder part blocked by a file")
        << "blocker/x/f.txt" << true << QByteArray("<none>") << false << QByteArray("<none>");
}

void TestCopy::createFile()
{
    QFETCH(QString, file);
    QFETCH(bool, overwrite);
    QFETCH(QByteArray, before);
    QFETCH(bool, result);
    QFETCH(QByteArray, after);
    if (before != "<none>")
        write(file, before);
    // Written in every row, so only the blocker row places a path under it.
    write("blocker", "I am a file");

    Operating op;
    if (!result)
        QTest::ignoreMessage(QtWarningMsg, "<文件操作>:创建文件目录失败");
    QCOMPARE(op.createFile(path(file), overwrite), result);
    const QFileInfo info(path(file));
    if (after == "<dir>")
        QVERIFY(info.isDir());
    else if (after == "<none>")
        QVERIFY(!info.exists());
    else
        QCOMPARE(read(file), after);
}

void TestCopy::deleteDir()
{
    // Only an installation goes: one with an odd name does, a plain folder stays.
    const QString odd = "with space \"quoted\" & $(x);";
    write(odd + "/inner/f.txt", "f");
    // InstallRecord.json marks the folder as an installation; "sibling" has none and must be
    // refused. The name with spaces, quotes, & and $( ) must reach the removal unaltered.
    write(odd + "/InstallRecord.json", "{}");
    write("sibling/keep.txt", "keep");
    write("cwd/keep.txt", "keep");

    Operating op;
    QVERIFY(op.deleteDir(path(odd)));
    QVERIFY(!QFileInfo::exists(path(odd)));
    QCOMPARE(read("sibling/keep.txt"), QByteArray("keep"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^folder not removed:"));
    QVERIFY(!op.deleteDir(path("sibling")));
    QCOMPARE(read("sibling/keep.txt"), QByteArray("keep"));

    // An empty path must not mean "the current folder".
    const QString previous = QDir::currentPath();
    // The current folder is moved into "cwd" so that an empty path wrongly taken as "here" would
    // show up as lost files.
    QVERIFY(QDir::setCurrent(path("cwd")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^folder not removed:"));
    const bool removed = op.deleteDir(QString());
    // Restored before the check, so a failure does not leave the process in the temporary folder.
    QDir::setCurrent(previous);
    QVERIFY(!removed);
    QCOMPARE(read("cwd/keep.txt"), QByteArray("keep"));
}

void TestCopy::currentPath()
{
    Operating op;
    const QString current = op.getCurrentPath();
    // Expected to equal the application's folder exactly: no trailing slash and only forward
    // slashes.
    QCOMPARE(current, QCoreApplication::applicationDirPath());
    QVERIFY(!current.endsWith('/'));
    QVERIFY(!current.contains('\\'));
}

// Creates a QCoreApplication without GUI, which the signal spies and event loops need. The moc
// include is required because the QObject class is declared in this source file.
QTEST_GUILESS_MAIN(TestCopy)
#include "tst_copy.moc"
