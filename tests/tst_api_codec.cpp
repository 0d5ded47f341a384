// Request signature and discovery file: the pure computations both ends of the API share,
// and the orv-cookie tool that publishes a discovery file.
#include "DiscoveryCodec.h"
#include "RequestSignature.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Headers = QList<RequestSignature::Header>;
// Checks the pure computations that client and server share, and the tool that writes discovery
// files. RequestSignature::signedString sorts the non-empty headers by their bytes, joins them as
// name=value with "&" and appends the key; RequestSignature::digest hashes that text.
// DiscoveryCodec::encode enciphers an API base with the key and two salts into base64 text.
// DiscoveryCodec::decode reverses it and returns an empty QString for anything that is not a
// usable file, with decodeBase64Prefix as its lenient base64 step. The last case runs the built
// orv-cookie binary and reads its output back with decode, so tool and client must agree on the
// format.
Q_DECLARE_METATYPE(Headers)

namespace {
// 16 characters long; it is also passed to orv-cookie as --key, where the 5-character "short"
// makes the tool exit with 2.
const QByteArray kKey = "Orv7kQ2mZx9Lp4Ts";
// Each salt is 13 bytes, so the two together fill the 26 bytes that a decoded file must go beyond
// before it has any payload.
const QByteArray kSaltX = "AbCdEfGhIjKlM";
const QByteArray kSaltY = "nOpQrStUvWxYz";
// "http://api.example.test:8080" enciphered with kSaltX, kSaltY and kKey by an independent
// implementation of the file format.
const QByteArray kPublished =
    "VXo3VFByC0B7UHMWVjYBD112dUdVdRteLw1hWFoENVV7diRQfndZCy8tMzU3NTM9Pz0zNTcOEDVTLjd1BRMSciA9";
// The two salts alone: a 26-byte file with an empty payload.
const QByteArray kSaltsOnly = "Ly0zNTc1Mz0/PTM1Nw4QNVMuN3UFExJyID0=";
} // namespace

// Each *_data slot fills a table whose rows Qt Test runs through the slot of the same name, one
// row at a time.
class TestApiCodec : public QObject
{
    Q_OBJECT
private slots:
    void signedString_data();
    void signedString();
    void signatureOfRequest();
    void decode_data();
    void decode();
    void base64Prefix_data();
    void base64Prefix();
    void encodeRoundTrip();
    void cookieTool();
};

void TestApiCodec::signedString_data()
{
    QTest::addColumn<Headers>("headers");
    QTest::addColumn<QByteArray>("expected");

    const Headers common = {{"_device_os", "linux"}, {"_oem", "default"}, {"_channel", "official"},
                            {"_brand", "orvvpn"}};
    // Every value is non-empty, so every header is signed; the key follows the last pair directly,
    // with no "&" before it.
    QTest::newRow("session, uid and mac")
        << (common + Headers{{"_salt", "aa:bb"}, {"_sn", "aa:bb"}, {"_session", "S3cr3t"}, {"_uid", "42"}})
        << QByteArray("_brand=orvvpn&_channel=official&_device_os=linux&_oem=default&_salt=aa:bb"
                      "&_session=S3cr3t&_sn=aa:bb&_uid=42") + kKey;
    // An empty _session is dropped exactly like the absent _uid, so a logged-out request never
    // signs "_session=".
    QTest::newRow("logged out: empty session, no uid")
        << (common + Headers{{"_salt", "aa:bb"}, {"_sn", "aa:bb"}, {"_session", ""}})
        << QByteArray("_brand=orvvpn&_channel=official&_device_os=linux&_oem=default&_salt=aa:bb&_sn=aa:bb")
               + kKey;
    // With _salt, _sn and _session all empty, only the four fixed headers remain in the text.
    QTest::newRow("no network interface: empty salt and sn")
        << (common + Headers{{"_salt", ""}, {"_sn", ""}, {"_session", ""}})
        << QByteArray("_brand=orvvpn&_channel=official&_device_os=linux&_oem=default") + kKey;
    // Byte order: "_V" (0x56) sorts before "_b" (0x62); "_version" before "_version_show".
    QTest::newRow("byte order, case-sensitive")
        << Headers{{"_version_show", "2.3.7"}, {"_brand", "orvvpn"}, {"_version", "39"}, {"_Verbose", "1"}}
        << QByteArray("_Verbose=1&_brand=orvvpn&_version=39&_version_show=2.3.7") + kKey;
    // When every value is empty the text is the key alone, with no leading "&".
    QTest::newRow("nothing to sign") << Headers{{"_session", ""}} << kKey;
}

void TestApiCodec::signedString()
{
    QFETCH(Headers, headers);
    QFETCH(QByteArray, expected);
    QCOMPARE(RequestSignature::signedString(headers, kKey), expected);
}

// The headers are handed over in reverse order, so the "_brand=" start shows the text was sorted
// before hashing.
void TestApiCodec::signatureOfRequest()
{
    const Headers request{{"_uid", "42"}, {"_sn", "aa:bb"}, {"_session", "S3cr3t"}, {"_salt", "aa:bb"},
                          {"_oem", "default"}, {"_device_os", "linux"}, {"_channel", "official"},
                          {"_brand", "orvvpn"}};
    const QByteArray text = RequestSignature::signedString(request, kKey);
    QVERIFY(text.startsWith("_brand="));
    // MD5 of the same text computed outside this code base.
    QCOMPARE(RequestSignature::digest(text), QByteArray("fbe84df27b8cf4f9c9f83b54e6630510"));
}

void TestApiCodec::decode_data()
{
    QTest::addColumn<QByteArray>("fileText");
    QTest::addColumn<QString>("expected");

    const QString base = QStringLiteral("http://api.example.test:8080");
    // decode must give the same base whether or not the file ends in LF or CRLF, as text editors
    // and web servers often add one.
    QTest::newRow("published file") << kPublished << base;
    QTest::newRow("trailing line break") << kPublished + "\n" << base;
    QTest::newRow("trailing CRLF") << kPublished + "\r\n" << base;
    // 13 + 13 salt bytes and nothing after them: with no payload, decode returns an empty QString
    // rather than an empty base.
    QTest::newRow("26 bytes: salts only") << kSaltsOnly << QString();
    QTest::newRow("shorter than 26 bytes") << QByteArray("c2hvcnQ=") << QString();
    // A page served in place of the file, such as an error page, is not base64 and yields an empty
    // QString instead of garbage.
    QTest::newRow("not base64") << QByteArray("<html>404 Not Found</html>") << QString();
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("wrong key material") << QByteArray("QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVo=") << QString();
}

void TestApiCodec::decode()
{
    QFETCH(QByteArray, fileText);
    QFETCH(QString, expected);
    QCOMPARE(DiscoveryCodec::decode(fileText, kKey), expected);
}

// Decoding stops at the first character outside the base64 alphabet and keeps whole bytes only: 4
// characters give 3 bytes, a tail of 3 gives 2 more, a tail of 2 gives 1 more, and a lone tail
// character gives nothing.
void TestApiCodec::base64Prefix_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("full groups") << QByteArray("aGVsbG8h") << QByteArray("hello!");
    QTest::newRow("stops at =") << QByteArray("aGk=aGVsbG8h") << QByteArray("hi");
    QTest::newRow("stops at line break") << QByteArray("aGVs\nbG8h") << QByteArray("hel");
    // 7 characters: one full group gives 3 bytes and the 3-character tail gives 2, for 5 bytes in
    // all.
    QTest::newRow("3-char tail gives 2 bytes") << QByteArray("aGVsbG8") << QByteArray("hello");
    QTest::newRow("2-char tail gives 1 byte") << QByteArray("aGVsbA") << QByteArray("hell");
    // 5 characters: the full group gives 3 bytes, and a single leftover character carries only 6
    // bits, so it is dropped.
    QTest::newRow("1-char tail gives nothing") << QByteArray("aGVsb") << QByteArray("hel");
}

void TestApiCodec::base64Prefix()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(DiscoveryCodec::decodeBase64Prefix(text), expected);
}

// Fixed salts make encode deterministic: kKey, kSaltX and kSaltY must reproduce kPublished byte
// for byte.
void TestApiCodec::encodeRoundTrip()
{
    QCOMPARE(DiscoveryCodec::encode(QStringLiteral("http://api.example.test:8080"), kKey, kSaltX, kSaltY),
             kPublished);
    // Random salts: every file differs, every file decodes to the same base.
    const QString base = QStringLiteral("https://api.example.test/v2");
    const QByteArray a = DiscoveryCodec::encode(base, kKey, DiscoveryCodec::randomSalt(), DiscoveryCodec::randomSalt());
    const QByteArray b = DiscoveryCodec::encode(base, kKey, DiscoveryCodec::randomSalt(), DiscoveryCodec::randomSalt());
    QVERIFY(a != b);
    QCOMPARE(DiscoveryCodec::decode(a, kKey), base);
    QCOMPARE(DiscoveryCodec::decode(b, kKey), base);
    // The same file under a different 16-character key must not come back as the base.
    QVERIFY(DiscoveryCodec::decode(a, "Another16CharKey") != base);
}

// Runs the tool as a separate process; QProcess::execute returns its exit code, with 0 for a
// written file and 2 for refused arguments.
void TestApiCodec::cookieTool()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("cookie.txt"));
    // ORV_BIN_DIR is a string-literal macro pasted in front of the tool's name, so the test runs
    // the binary from the same build.
    const QString tool = QStringLiteral(ORV_BIN_DIR "/orv-cookie");

    QCOMPARE(QProcess::execute(tool, {QStringLiteral("--base"), QStringLiteral("http://127.0.0.1:4567"),
                                      QStringLiteral("--key"), QString::fromLatin1(kKey),
                                      QStringLiteral("--out"), out}),
             0);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(DiscoveryCodec::decode(file.readAll(), kKey), QStringLiteral("http://127.0.0.1:4567"));

    // Bad use is refused and writes nothing.
    const QString none = dir.filePath(QStringLiteral("none.txt"));
    // --base and --key are both missing here; the tool must refuse before it creates the output
    // file.
    QCOMPARE(QProcess::execute(tool, {QStringLiteral("--out"), none}), 2);
    QCOMPARE(QProcess::execute(tool, {QStringLiteral("--base"), QStringLiteral("x"), QStringLiteral("--key"),
                                      QStringLiteral("short"), QStringLiteral("--out"), none}),
             2);
    // Neither refused run may leave a file behind, not even an empty one.
    QVERIFY(!QFile::exists(none));
}

// Builds a QCoreApplication-based main, as no case here needs a GUI.
QTEST_GUILESS_MAIN(TestApiCodec)
#include "tst_api_codec.moc"
