#include "DataManager.h"

#include "SettingsLogCategories.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QtDebug>

namespace {

struct Language {
    const char *code;
    const char *catalogue;
    // The language of Qt's own catalogues (the dialogs' texts); null where Qt has none
    // or the texts are English already.
    const char *qtLanguage;
};

// By language index; anything outside the table takes the first row.
const Language kLanguages[] = {
    {"_en", ":/internationalization/os_language_English.qm", nullptr},
    {"_zh_hk", ":/internationalization/os_language_ChineseTraditional.qm", "zh_TW"},
    {"_id", ":/internationalization/os_language_Indonesia.qm", nullptr},
    {"_ru", ":/internationalization/os_language_Rusia.qm", "ru"},
    {"_de", ":/internationalization/os_language_German.qm", "de"},
    {"_ko", ":/internationalization/os_language_Korea.qm", "ko"},
    {"_fr", ":/internationalization/os_language_France.qm", "fr"},
    {"_es", ":/internationalization/os_language_Spain.qm", "es"},
};
constexpr int kLanguageCount = int(sizeof(kLanguages) / sizeof(kLanguages[0]));

// Qt's catalogues the screens meet: the widgets' and dialogs' texts, QML's, and those of
// the QML dialogs and controls. A language Qt does not cover in one of them keeps
// English there.
const char *const kQtCatalogues[] = {"qtbase", "qtdeclarative", "qtquickcontrols"};

// The translators of the language in force (the settings object is the process's one);
// they belong to the application, which may delete them first.
QList<QPointer<QTranslator>> installedTranslators;

} // namespace

void DataManager::fillLanguageNameList()
{
    languageNameList = QStringList{QStringLiteral("English"), QStringLiteral("中文繁體"),
                                   QStringLiteral("Bahasa Indonesia"), QStringLiteral("Русский"),
                                   QStringLiteral("Deutsch")};
}

// One translator per catalogue: a switch removes the previous language's translators
// before it installs the new ones, so that no text of an earlier language shows through
// a gap in the new catalogue. Qt's own catalogues come from the folder Qt names for them
// (the distribution's "translations", through qt.conf).
void DataManager::changeLanguage(int languageIndex)
{
    currentLanguageIndex = languageIndex;
    const Language &row = kLanguages[(languageIndex >= 0 && languageIndex < kLanguageCount) ? languageIndex : 0];

    auto *screens = new QTranslator(QCoreApplication::instance());
    const bool loaded = screens->load(QString::fromLatin1(row.catalogue));
    if (loaded) {
        for (const QPointer<QTranslator> &earlier : qAsConst(installedTranslators)) {
            if (!earlier)
                continue;
            QCoreApplication::removeTranslator(earlier);
            delete earlier;
        }
        installedTranslators.clear();
        installedTranslators << screens;
        if (row.qtLanguage) {
            const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
            for (const char *catalogue : kQtCatalogues) {
                auto *qt = new QTranslator(QCoreApplication::instance());
                if (qt->load(QStringLiteral("%1_%2").arg(QLatin1String(catalogue), QLatin1String(row.qtLanguage)), folder))
                    installedTranslators << qt;
                else
                    delete qt;
            }
        }
        for (const QPointer<QTranslator> &translator : qAsConst(installedTranslators))
            QCoreApplication::installTranslator(translator);
        softUseLanguage = QString::fromLatin1(row.code);
    } else {
        delete screens;
    }
    qCDebug(lcSettings) << "load ret" << loaded << "catalogues" << installedTranslators.size();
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
