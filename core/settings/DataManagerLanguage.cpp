#include "DataManager.h"

#include "SettingsLogCategories.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtDebug>

namespace {

struct Language {
    const char *code;
    const char *catalogue;
};

// By language index; anything outside the table takes the first row.
const Language kLanguages[] = {
    {"_en", ":/internationalization/os_language_English.qm"},
    {"_zh_hk", ":/internationalization/os_language_ChineseTraditional.qm"},
    {"_id", ":/internationalization/os_language_Indonesia.qm"},
    {"_ru", ":/internationalization/os_language_Rusia.qm"},
    {"_de", ":/internationalization/os_language_German.qm"},
    {"_ko", ":/internationalization/os_language_Korea.qm"},
    {"_fr", ":/internationalization/os_language_France.qm"},
    {"_es", ":/internationalization/os_language_Spain.qm"},
};
constexpr int kLanguageCount = int(sizeof(kLanguages) / sizeof(kLanguages[0]));

} // namespace

void DataManager::fillLanguageNameList()
{
    languageNameList = QStringList{QStringLiteral("English"), QStringLiteral("中文繁體"),
                                   QStringLiteral("Bahasa Indonesia"), QStringLiteral("Русский"),
                                   QStringLiteral("Deutsch")};
}

// Each successful switch installs one more translator on top of the earlier ones, so a
// text the newest catalogue lacks comes from the one installed before it. The
// translators belong to the application and live as long as it does.
void DataManager::changeLanguage(int languageIndex)
{
    currentLanguageIndex = languageIndex;
    const Language &row = kLanguages[(languageIndex >= 0 && languageIndex < kLanguageCount) ? languageIndex : 0];

    auto *translator = new QTranslator(QCoreApplication::instance());
    const bool loaded = translator->load(QString::fromLatin1(row.catalogue));
    if (loaded) {
        QCoreApplication::installTranslator(translator);
        softUseLanguage = QString::fromLatin1(row.code);
    } else {
        delete translator;
    }
    qCDebug(lcSettings) << "load ret" << loaded;
    emit languageChanged();
}

int DataManager::getCurrentLanguageIndex()
{
    return currentLanguageIndex;
}

QString DataManager::getSoftUseLanguage()
{
    return softUseLanguage;
}

int DataManager::languageTypeTransToInt(QString type)
{
    for (int i = 0; i < kLanguageCount; ++i) {
        if (type == QLatin1String(kLanguages[i].code))
            return i;
    }
    return 0;
}

QString DataManager::languageTypeTransToString(int type)
{
    return languageNameList.value(type, QStringLiteral(""));
}
