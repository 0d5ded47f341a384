/*
 * Tests the program's logging: the record text formatLogRecord builds, the message handler set up
 * by installLogHandlerAt and installLogHandler, DebugConsole's debug switch, DTLog's own records
 * and Redaction's masking of secrets. init gives each test a new temporary folder and log path and
 * saves the message handler in place. Handler tests install the logging handler, emit messages,
 * then put the saved handler back before reading the file, so their later output stays out of it.
 * cleanup reinstalls the saved handler as well, for a test that stopped early. File contents are
 * split into records and each is matched against kRecord.
 */
#include "DTLog.h"
#include "DebugConsole.h"
#include "LogHandler.h"
#include "Redaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <vector>

// The message handler's records, the debug switch, DTLog and the redaction helper.
class TestLogging : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordFormat_data();
    void recordFormat();
    void recordCarriesContext();
    void handlerAppendsRecords();
    void threadsWriteWholeRecords();
    void deletedFileIsCreatedAgain();
    void unwritableFileIsSilentlyLost();
    void linkAtTheNameIsNotFollowed();
    void handlerFileBesideTheProgram();

    void debugSwitch_data();
    void debugSwitch();

    void dtLogRecord_data();
    void dtLogRecord();

    void redaction();
    void maskingByKey_data();
    void maskingByKey();
    void scrubbing_data();
    void scrubbing();
    void handlerMasksSecretValues();

private:
    QString readLog() const;

    // Recreated by init for every test, so each test's log path starts in an empty folder.
    QScopedPointer<QTemporaryDir> m_tmp;
    QString m_logPath;
    QtMessageHandler m_previous = nullptr;
};

namespace {

// One whole record: label, time, line, function, message, CR LF, then the empty line.
const QRegularExpression kRecord(QStringLiteral(
    "^\\[(Debug|Error|Critical|Fatal|Info)\\]\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\]"
    "\\[Line:\\d+\\]\\[Function:[^\\r\\n]*\\]\\[msg:([^\\r\\n]*)\\]\\r\\n\\r\\n$"));

// The file's records, each ending in CR LF CR LF.
QStringList splitRecords(const QString &text)
{
    // formatLogRecord ends a record in one CR LF, while records in the file end in two, so the
    // split is on four characters.
    QStringList records;
    int start = 0;
    // For "A\r\n\r\nB\r\n\r\n" this yields "A\r\n\r\n" and "B\r\n\r\n"; each piece keeps its
    // separator because kRecord anchors on it.
    for (int end = text.indexOf("\r\n\r\n"); end >= 0; end = text.indexOf("\r\n\r\n", start)) {
        records << text.mid(start, end + 4 - start);
        start = end + 4;
    }
    // Trailing text without a separator becomes a last record, so a torn or unfinished write shows
    // up as a record kRecord rejects instead of vanishing.
    if (start < text.size())
        records << text.mid(start);
    return records;
}

} // namespace

void TestLogging::init()
{
    m_tmp.reset(new QTemporaryDir);
    QVERIFY(m_tmp->isValid());
    m_logPath = m_tmp->filePath("log.txt");
    // Qt has no call that only reads the current handler: installing null returns it, and it is
    // put straight back.
    m_previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(m_previous);
}

void TestLogging::cleanup()
{
    // Restores the handler even when a test failed before its own restore.
    qInstallMessageHandler(m_previous);
}

QString TestLogging::readLog() const
{
    QFile f(m_logPath);
    // A missing file reads as an empty string.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void TestLogging::recordFormat_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    const QString head = "[2021-03-03 14:05:09][Line:0][Function:][msg:";
    QTest::newRow("debug") << int(QtDebugMsg) << "hello" << "[Debug]" + head + "hello]\r\n";
    // QtWarningMsg is labelled [Error]; no [Warning] label exists.
    QTest::newRow("warning is Error") << int(QtWarningMsg) << "disk full" << "[Error]" + head + "disk full]\r\n";
    QTest::newRow("critical") << int(QtCriticalMsg) << "c" << "[Critical]" + head + "c]\r\n";
    QTest::newRow("fatal") << int(QtFatalMsg) << "f" << "[Fatal]" + head + "f]\r\n";
    QTest::newRow("info") << int(QtInfoMsg) << "i" << "[Info]" + head + "i]\r\n";
    // Placeholders such as %1 pass through unchanged.
    QTest::newRow("placeholders verbatim") << int(QtDebugMsg) << "a %1 b %4 %2%3"
                                           << "[Debug]" + head + "a %1 b %4 %2%3]\r\n";
    QTest::newRow("non-ASCII") << int(QtInfoMsg) << "<文件操作>:创建文件失败"
                               << "[Info]" + head + "<文件操作>:创建文件失败]\r\n";
}

void TestLogging::recordFormat()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    const QMessageLogContext noContext;
    QCOMPARE(formatLogRecord(QtMsgType(type), noContext, message, "2021-03-03 14:05:09"), expected);
}

void TestLogging::recordCarriesContext()
{
    // The context's line and function fill the Line and Function fields. The file name and
    // category don't appear in the record.
    const QMessageLogContext context("main.qml", 42, "onClicked", "qml");
    QCOMPARE(formatLogRecord(QtDebugMsg, context, "x", "2021-03-03 14:05:09"),
             QString("[Debug][2021-03-03 14:05:09][Line:42][Function:onClicked][msg:x]\r\n"));
}

void TestLogging::handlerAppendsRecords()
{
    {
        // Content already in the file must survive the handler's install and writes.
        QFile old(m_logPath);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier run\r\n");
    }
    installLogHandlerAt(m_logPath);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    qWarning("disk full");
    // The format is %s, so "%1" and "%4" reach the handler as plain text.
    qDebug("%s", "value %1 and %4");
    qInstallMessageHandler(m_previous);

    const QString text = readLog();
    QVERIFY(text.startsWith("earlier run\r\n")); // appended, never truncated
    // 13 is the length of "earlier run\r\n", skipped before splitting.
    const QStringList records = splitRecords(text.mid(13));
    QCOMPARE(records.size(), 2);
    const QRegularExpressionMatch first = kRecord.match(records.at(0));
    QVERIFY2(first.hasMatch(), qPrintable(records.at(0)));
    QCOMPARE(first.captured(1), QString("Error"));
    QCOMPARE(first.captured(2), QString("disk full"));
    const QRegularExpressionMatch second = kRecord.match(records.at(1));
    QVERIFY2(second.hasMatch(), qPrintable(records.at(1)));
    QCOMPARE(second.captured(2), QString("value %1 and %4"));

    // "[Error][" is 8 characters, and "yyyy-MM-dd hh:mm:ss" is 19. before is one second early
    // because the stamp drops sub-seconds.
    const QDateTime stamp = QDateTime::fromString(records.at(0).mid(8, 19), "yyyy-MM-dd hh:mm:ss");
    QVERIFY(stamp >= before && stamp <= QDateTime::currentDateTime());
    // The file made readable to all before is the owner's alone now.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    QCOMPARE(QFile::permissions(m_logPath) & others, QFile::Permissions());
}

void TestLogging::threadsWriteWholeRecords()
{
    installLogHandlerAt(m_logPath);
    // Four threads write 200 records each. All 800 must match kRecord and carry distinct messages,
    // so records can neither interleave nor go missing or doubled.
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    // A long message makes a torn write visible.
    const QString padding(300, QLatin1Char('x'));
    std::vector<QThread *> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t and i make each message unique, which the set of seen messages depends on.
        threads.push_back(QThread::create([t, padding] {
            for (int i = 0; i < kEach; ++i)
                qInfo().noquote() << QStringLiteral("t%1-%2-").arg(t).arg(i) + padding;
        }));
    }
    for (QThread *thread : threads)
        thread->start();
    for (QThread *thread : threads) {
        // The 60-second timeout makes a hang fail the test instead of blocking it.
        QVERIFY(thread->wait(60000));
        delete thread;
    }
    qInstallMessageHandler(m_previous);

    const QStringList records = splitRecords(readLog());
    QCOMPARE(records.size(), kThreads * kEach);
    QSet<QString> seen;
    for (const QString &record : records) {
        const QRegularExpressionMatch m = kRecord.match(record);
        QVERIFY2(m.hasMatch(), qPrintable(record));
        seen.insert(m.captured(2));
    }
    QCOMPARE(seen.size(), kThreads * kEach);
}

void TestLogging::deletedFileIsCreatedAgain()
{
    installLogHandlerAt(m_logPath);
    qInfo("first");
    // "first" goes with the removed file, so the handler must write "second" to a new file at the
    // same path, leaving exactly one record.
    QVERIFY(QFile::remove(m_logPath));
    qInfo("second");
    qInstallMessageHandler(m_previous);

    const QStringList records = splitRecords(readLog());
    QCOMPARE(records.size(), 1);
    QCOMPARE(kRecord.match(records.at(0)).captured(2), QString("second"));
}

void TestLogging::unwritableFileIsSilentlyLost()
{
    // The folder doesn't exist, so the message is dropped and no file appears.
    m_logPath = m_tmp->filePath("no-such-folder/log.txt");
    installLogHandlerAt(m_logPath);
    qWarning("lost");
    qInstallMessageHandler(m_previous);
    QVERIFY(!QFile::exists(m_logPath));
}

void TestLogging::linkAtTheNameIsNotFollowed()
{
    const QString elsewhere = m_tmp->filePath("elsewhere");
    {
        QFile other(elsewhere);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("someone else's file\n");
    }
    // The log path is a link to another file; after logging, that file's bytes must be unchanged.
    QVERIFY(QFile::link(elsewhere, m_logPath));
    installLogHandlerAt(m_logPath);
    qWarning("planted");
    qInstallMessageHandler(m_previous);

    QFile other(elsewhere);
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), QByteArray("someone else's file\n"));
}

void TestLogging::handlerFileBesideTheProgram()
{
    // A bare file name is placed in the program's folder, as currentLogFilePath reports.
    installLogHandler("updateLog.txt");
    qInstallMessageHandler(m_previous);
    QCOMPARE(currentLogFilePath(), QCoreApplication::applicationDirPath() + "/updateLog.txt");
}

void TestLogging::debugSwitch_data()
{
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<bool>("expected");
    // Only the exact "--debug" counts; letter case, a single dash, a value or a trailing space all
    // reject.
    QTest::newRow("exact") << QByteArray("--debug") << true;
    QTest::newRow("letter case") << QByteArray("--Debug") << false;
    QTest::newRow("single dash") << QByteArray("-debug") << false;
    QTest::newRow("with value") << QByteArray("--debug=1") << false;
    QTest::newRow("trailing space") << QByteArray("--debug ") << false;
    QTest::newRow("empty") << QByteArray("") << false;
}

void TestLogging::debugSwitch()
{
    QFETCH(QByteArray, argument);
    QFETCH(bool, expected);
    QCOMPARE(DebugConsole::isDebugSwitch(argument.constData()), expected);
}

void TestLogging::dtLogRecord_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("label");
    // Types 0 to 3 map to these labels; any other type, negative included, gets an empty label.
    QTest::newRow("0") << 0 << "Debug:";
    QTest::newRow("1") << 1 << "Warning:";
    QTest::newRow("2") << 2 << "Critical:";
    QTest::newRow("3") << 3 << "Fatal:";
    QTest::newRow("other") << 7 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestLogging::dtLogRecord()
{
    QFETCH(int, type);
    QFETCH(QString, label);
    // DTLog writes into the current working folder, not beside the program.
    const QString previous = QDir::currentPath();
    // With the current folder switched, the log.txt that DTLog writes there is the file readLog
    // reads.
    QVERIFY(QDir::setCurrent(m_tmp->path()));
    DTLog log;
    log.qDebugInfo(type, "text %1");
    log.qDebugInfo(type, "again");
    // The folder is restored before any check, so a failure can't leave later tests in the
    // temporary folder.
    QDir::setCurrent(previous);

    const QString text = readLog();
    const QRegularExpression record("^" + QRegularExpression::escape(label + " File:() Line:(0) text %1 (")
                                    + "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\S+\\)\\r\\n"
                                    + QRegularExpression::escape(label + " File:() Line:(0) again (")
                                    + "[^)]+\\)\\r\\n$");
    QVERIFY2(record.match(text).hasMatch(), qPrintable(text));
}

void TestLogging::redaction()
{
    // mask swaps any non-empty text for maskText, and an empty string stays empty.
    QCOMPARE(Redaction::mask("s3cret"), Redaction::maskText());
    QCOMPARE(Redaction::mask(QString()), QString());
    QVERIFY(!Redaction::maskText().contains("s3cret"));
}

void TestLogging::maskingByKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");   // M stands for the mask

    // The rows show how far a masked value runs: to its closing quote, honouring escaped quotes
    // and backslashes; an unclosed value runs to the line's end or the text's end. Numbers are
    // masked without quotes; null and "" stay.
    QTest::newRow("escaped quote and backslash")
        << "{\"userPassword\":\"p\\\"w\\\\d\",\"userName\":\"bob\"}" << "{\"userPassword\":\"M\",\"userName\":\"bob\"}";
    QTest::newRow("ends in an escaped backslash")
        << "{\"session\":\"ab\\\\\",\"x\":\"y\"}" << "{\"session\":\"M\",\"x\":\"y\"}";
    QTest::newRow("unicode escapes") << "{\"userPassword\":\"\\u0070w\"}" << "{\"userPassword\":\"M\"}";
    QTest::newRow("cut short inside the value")
        << "{\"userName\":\"u\",\"userPassword\":\"cutpw" << "{\"userName\":\"u\",\"userPassword\":\"M";
    QTest::newRow("cut short, value on the next line")
        << "{\"session\":\n  \"sess" << "{\"session\":\n  \"M";
    QTest::newRow("an unclosed value ends at the line's end")
        << "{\"userPassword\":\"abc\n\"session\":\"def\"}" << "{\"userPassword\":\"M\n\"session\":\"M\"}";
    QTest::newRow("nested arrays of secret objects")
        << "[[{\"session\":\"a\"}],[{\"session\":\"b\"},{\"radius_pass\":\"c\"}]]"
        << "[[{\"session\":\"M\"}],[{\"session\":\"M\"},{\"radius_pass\":\"M\"}]]";
    QTest::newRow("indented, spaces around the colon")
        << "{\n    \"session\" : \"s1\",\n    \"password\": 12345678\n}"
        << "{\n    \"session\" : \"M\",\n    \"password\": M\n}";
    QTest::newRow("null and empty values stay") << "{\"session\":null,\"userPassword\":\"\"}"
                                                 << "{\"session\":null,\"userPassword\":\"\"}";
    QTest::newRow("a key's name as a value is no key") << "{\"note\":\"session\",\"b\":\"c\"}"
                                                       << "{\"note\":\"session\",\"b\":\"c\"}";
    QTest::newRow("text that is not JSON") << "reply \"_session\": \"hdr\" sent" << "reply \"_session\": \"M\" sent";
    // A message stream that quotes a string writes its quotes and backslashes escaped.
    QTest::newRow("quoted once more")
        << R"("{\"ip\": \"1.2.3.4\", \"session\": \"s,1\", \"password\": 1234}")"
        << R"("{\"ip\": \"1.2.3.4\", \"session\": \"M\", \"password\": M}")";
    QTest::newRow("quoted once more, escaped quote and backslash")
        << R"("{\"userPassword\":\"p\\\"w\\\\d\",\"userName\":\"bob\"}")"
        << R"("{\"userPassword\":\"M\",\"userName\":\"bob\"}")";
    QTest::newRow("quoted once more, cut short") << R"("{\"session\":\"cut)" << R"("{\"session\":\"M)";
    QTest::newRow("a key name written with escapes")
        << R"({"user\u0050assword": "pw1", "pass\u0077d": 42, "\u0073ession":"s2"})"
        << R"({"user\u0050assword": "M", "pass\u0077d": M, "\u0073ession":"M"})";
    QTest::newRow("a value a line break cuts")
        << "{\"userPassword\": \"pw-a\nb\", \"x\": 1}" << "{\"userPassword\": \"M\", \"x\": 1}";
    QTest::newRow("a value two line breaks cut, at the end")
        << "{\"session\":\"s\r\nt\nu\"}" << "{\"session\":\"M\"}";
}

void TestLogging::maskingByKey()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Each M in expected becomes maskText, so expected strings must contain no other capital M.
    QCOMPARE(Redaction::maskSecretValues(text), QString(expected).replace("M", Redaction::maskText()));
}

void TestLogging::scrubbing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("secrets");
    QTest::addColumn<QString>("expected");   // M stands for the mask

    // scrub replaces every occurrence of each listed secret and skips empty ones. A secret is also
    // found in its JSON-escaped form.
    QTest::newRow("each secret, empty ones ignored")
        << "user=bob pass=s3cret sign=s3cret key=K" << QStringList{"s3cret", "", "K"} << "user=bob pass=M sign=M key=M";
    QTest::newRow("as it reads inside a JSON string")
        << "{\"p\":\"a\\\"b\\\\c\"}" << QStringList{"a\"b\\c"} << "{\"p\":\"M\"}";
    // Overlapping or nested matches merge into one mask over their union: "abc" and "cd" cover
    // "abcd" in "xabcdx", giving "xMx".
    QTest::newRow("overlapping secrets make one mask") << "xabcdx" << QStringList{"abc", "cd"} << "xMx";
    QTest::newRow("a secret inside another") << "she sells" << QStringList{"he", "she", "hers"} << "M sells";
    // After the false start at the first "a", the match at offset 1 is still found.
    QTest::newRow("a failed partial match") << "aab" << QStringList{"ab"} << "aM";
    // Each occurrence is masked once: the mask is never searched again.
    QTest::newRow("the same secret many times")
        << QString("[{\"session\":\"*\"}]").repeated(9) << QStringList(QVector<QString>(9, "*").toList())
        << QString("[{\"session\":\"M\"}]").repeated(9);
}

void TestLogging::scrubbing()
{
    QFETCH(QString, text);
    QFETCH(QStringList, secrets);
    QFETCH(QString, expected);
    QCOMPARE(Redaction::scrub(text, secrets), QString(expected).replace("M", Redaction::maskText()));
}

void TestLogging::handlerMasksSecretValues()
{
    // Known values are masked under any key, or none, also as a quoted message shows them.
    Redaction::rememberSecrets({"PW-4\"k", "SESS-81m", ""});
    installLogHandlerAt(m_logPath);
    // hs-9q and rp-7z were never remembered; only their keys get them masked.
    qDebug().noquote() << "reply: {\"code\":0,\"data\":{\"session\":\"hs-9q\",\"radius_pass\":\"rp-7z\"}}";
    // Streaming a QString into qWarning quotes it and escapes its inner quotes, yet both
    // remembered values must still be masked.
    qWarning() << QString("{\"msg\":\"session SESS-81m rejected for PW-4\\\"k\"}");
    qInfo() << "typed:" << QString("PW-4\"k");
    qInstallMessageHandler(m_previous);
    const QString text = readLog();
    QVERIFY2(text.contains("{\"session\":\"" + Redaction::maskText()), qPrintable(text));
    QVERIFY(text.contains("session " + Redaction::maskText() + " rejected for " + Redaction::maskText()));
    // Checking the prefix "PW-4" shows no part of the password leaks, even where escaping splits
    // it.
    for (const char *secret : {"hs-9q", "rp-7z", "SESS-81m", "PW-4"})
        QVERIFY2(!text.contains(secret), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestLogging)
#include "tst_logging.moc"
