// Writes the discovery file "cookie.txt" that carries an API base to the programs.
//   orv-cookie --base http://127.0.0.1:8080 [--key KEY] [--out path/cookie.txt]
// The key defaults to the configured signing key (OrvConfig.json, ORV_SIGN_KEY).
#include "AppConfig.h"
#include "DiscoveryCodec.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Created first, because parser.process takes its arguments from the application.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the API discovery file."));
    parser.addHelpOption();
    const QCommandLineOption baseOption(QStringLiteral("base"), QStringLiteral("API base address."),
                                        QStringLiteral("url"));
    const QCommandLineOption keyOption(QStringLiteral("key"), QStringLiteral("16-character key."),
                                       QStringLiteral("key"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Output file."),
                                       QStringLiteral("file"), QStringLiteral("cookie.txt"));
    parser.addOptions({baseOption, keyOption, outOption});
    // process prints help, or reports an unknown option, and exits the program in both cases.
    parser.process(app);

    QTextStream err(stderr);
    const QString base = parser.value(baseOption);
    if (base.isEmpty()) {
        err << "orv-cookie: --base is required\n";
        // Exit code 2 marks a usage error; 1 marks a write failure.
        return 2;
    }
    // The key is measured in UTF-8 bytes, so a non-ASCII key meets kSaltLength with fewer
    // characters.
    const QByteArray key = parser.isSet(keyOption)
        ? parser.value(keyOption).toUtf8()
        : AppConfig::instance().value(AppConfig::SignKey).toUtf8();
    if (key.size() < DiscoveryCodec::kSaltLength) {
        err << "orv-cookie: the key must have at least " << DiscoveryCodec::kSaltLength << " bytes\n";
        return 2;
    }

    // Two salts are drawn separately for each file written.
    const QByteArray text = DiscoveryCodec::encode(base, key, DiscoveryCodec::randomSalt(),
                                                   DiscoveryCodec::randomSalt());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed run
    // leaves any earlier file intact.
    QSaveFile file(parser.value(outOption));
    // The checks short-circuit in order, so commit runs only after the open succeeded and every
    // byte was written; a short write also counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        err << "orv-cookie: cannot write " << parser.value(outOption) << ": " << file.errorString() << "\n";
        return 1;
    }
    return 0;
}
