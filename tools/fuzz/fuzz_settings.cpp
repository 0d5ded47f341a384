// libFuzzer target for the settings readers and the two login-payload parsers.
// The first input byte picks the reader, the rest is the file content or payload text.
// Built and run by tools/fuzz/run.sh, never by the normal build.

#include "DataManager.h"
#include "FuzzSupport.h"

#include <QFile>
#include <QVariant>

#include <algorithm>

namespace {

QString dir;   // ends in "/"

void writeInput(const QString &name, const uint8_t *data, size_t size)
{
    QFile file(dir + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fuzz::fail("cannot write the input file");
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
        fuzz::fail("user data not written");
    if (!d->readDataFromFile(dir + QStringLiteral("again-")) || persisted(d) != before)
        fuzz::fail("user data changed on a write and a read");
}

// Counts read from the file are never negative, and one more use of the most-used area
// keeps it in the list, however high its count already is.
void checkCommonUsedLines(DataManager *d)
{
    const QList<CommonUsedArea> areas = d->getCommonUsedAreaList();
    for (const CommonUsedArea &area : areas) {
        if (area.usedNum < 0)
            fuzz::fail("negative area count");
        for (const CommonUsedLineItem &item : area.lineUsedList) {
            if (item.usedNum < 0)
                fuzz::fail("negative line count");
        }
    }
    if (areas.isEmpty())
        return;
    const CommonUsedArea top = *std::max_element(areas.begin(), areas.end(),
        [](const CommonUsedArea &a, const CommonUsedArea &b) { return a.usedNum < b.usedNum; });
    const int lineId = top.lineUsedList.isEmpty() ? 1 : top.lineUsedList.first().lineId;
    d->changeLineUsedNum(lineId, top.lineArea);
    const QList<CommonUsedArea> after = d->getCommonUsedAreaList();
    const auto kept = std::find_if(after.begin(), after.end(),
                                   [&top](const CommonUsedArea &a) { return a.lineArea == top.lineArea; });
    if (kept == after.end())
        fuzz::fail("the most-used area dropped out");
    if (kept->usedNum < top.usedNum)
        fuzz::fail("an area count went down on use");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    dir = fuzz::workDir();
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
        checkCommonUsedLines(d);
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
        d->analysisGoogleInfo(fuzz::text(data, size));
        break;
    case 6:
        d->analysisFacebookInfo(fuzz::text(data, size));
        break;
    }
    return 0;
}
