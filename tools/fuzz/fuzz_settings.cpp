// libFuzzer target for the settings readers and the two login-payload parsers.
// The first input byte picks the reader, the rest is the file content or payload text.
// Built and run by tools/fuzz/run.sh, never by the normal build.

#include "DataManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdint>
#include <cstdlib>

namespace {

QCoreApplication *app = nullptr;
QTemporaryDir *work = nullptr;
QString dir;   // ends in "/"

void silent(QtMsgType, const QMessageLogContext &, const QString &) {}

void writeInput(const QString &name, const uint8_t *data, size_t size)
{
    QFile file(dir + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
}

QVariantList persisted(DataManager *d)
{
    return {d->getIsBootUp(), d->getIsMinToTray(), d->getIsAutoLogin(), d->getUserName(),
            d->getUserPassword(), d->getUserInfo().session, d->getSoftUseLanguage(), d->getInstallPath(),
            d->getIsInstallP2p(), d->getVpnModel(), d->getIsPushPingLog(), d->getIsFeedbackLine(),
            d->getIsPopupTips(), d->getIsVisitorLogin(), d->getIsNeedGuidance(), d->getArticleClosedId()};
}

// Whatever a reader took in must survive a write and a read unchanged.
void checkUserDataRoundTrip(DataManager *d)
{
    const QVariantList before = persisted(d);
    if (!d->writeDataToFile(dir + QStringLiteral("again-")))
        abort();
    if (!d->readDataFromFile(dir + QStringLiteral("again-")) || persisted(d) != before)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The credential store stays in memory: no secret service is asked per input.
    qputenv("PKEXEC_UID", "fuzz");
    qInstallMessageHandler(silent);
    app = new QCoreApplication(*argc, *argv);
    work = new QTemporaryDir;
    dir = work->path() + QLatin1Char('/');
    QDir::setCurrent(work->path());
    DataManager::getInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    DataManager *d = DataManager::getInstance();
    const uint8_t which = data[0] % 7;
    ++data;
    --size;
    switch (which) {
    case 0:
        writeInput(QStringLiteral("OrvData.json"), data, size);
        d->readDataFromFile(dir);
        checkUserDataRoundTrip(d);
        break;
    case 1:
        writeInput(QStringLiteral("VersionInfo.json"), data, size);
        d->readVersionInfoFromFile(dir);
        break;
    case 2:
        writeInput(QStringLiteral("CommonUsedLine.json"), data, size);
        d->readCommonUsedLineFromFile(dir);
        d->changeLineUsedNum(1, QStringLiteral("A"));
        d->deleteCommonUsedLine(2);
        d->writeCommonUsedLineToFile(dir);
        break;
    case 3:
        writeInput(QStringLiteral("Channel.json"), data, size);
        d->readChannelFromFile(dir);
        break;
    case 4:
        writeInput(QStringLiteral("UpdateInfo.json"), data, size);
        d->readUpdateInfoFromFile();
        break;
    case 5:
        d->analysisGoogleInfo(QString::fromUtf8(reinterpret_cast<const char *>(data), int(size)));
        break;
    case 6:
        d->analysisFacebookInfo(QString::fromUtf8(reinterpret_cast<const char *>(data), int(size)));
        break;
    }
    return 0;
}
