// Checking a downloaded 30 MB package: the SHA-256 of the file alone (the baseline, what
// a digest check costs) against the SHA-256 and the Ed25519 signature check of
// ReleaseSignature, in alternating rounds over the same cached file.
//   bench_signature [ROUNDS]   (default 21; run from the build's bin folder of a
//                               development build: it signs with the test key)
#include "ReleaseSignature.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr qint64 kSize = 30 * 1024 * 1024;

QByteArray digestOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
    QTemporaryDir tmp;
    const QString package = tmp.filePath(QStringLiteral("OrvInstall.run"));
    {
        QFile f(package);
        QByteArray bytes(int(kSize), Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(bytes.data()), int(kSize / 4));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != kSize) {
            fprintf(stderr, "cannot write %s\n", qPrintable(package));
            return 1;
        }
    }
    QProcess sign;
    sign.start(QStringLiteral(ORV_SOURCE_DIR "/tools/sign_release.sh"),
               {app.applicationDirPath() + QStringLiteral("/../release-keys/test.pem"), package, QStringLiteral("package")});
    sign.waitForFinished(60000);
    const QByteArray signature = sign.readAllStandardOutput().trimmed();
    if (ReleaseSignature::verify(ReleaseSignature::Package, digestOf(package), signature) != ReleaseSignature::Verified) {
        fprintf(stderr, "the test key's signature does not verify: a development build is needed\n");
        return 1;
    }

    std::vector<double> digestOnly, withSignature;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        if (digestOf(package).isEmpty())
            return 1;
        digestOnly.push_back(timer.nsecsElapsed() / 1e6);

        timer.start();
        if (ReleaseSignature::verify(ReleaseSignature::Package, digestOf(package), signature) != ReleaseSignature::Verified)
            return 1;
        withSignature.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double base = median(digestOnly);
    const double checked = median(withSignature);
    printf("30 MiB package, %d rounds, medians\n", rounds);
    printf("SHA-256 alone:              %8.2f ms\n", base);
    printf("SHA-256 + signature check:  %8.2f ms\n", checked);
    printf("signature adds:             %8.2f ms = %.2f %%\n", checked - base, 100.0 * (checked - base) / base);
    return 0;
}
