/*
 * Builds and shows the notice a second wizard displays when another Install already holds the
 * single-instance lock. languageIndex picks a language index from the requested code, then the
 * saved setting, then the system locale. build switches DataManager to that index before
 * translating, so the message and its button come out in one language. show runs the box modally
 * and closes it on a timer.
 */
#include "BusyNotice.h"

#include "DataManager.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

int BusyNotice::languageIndex(const QString &requested, DataManager *settings)
{
    // An explicit code wins even when a saved language exists; an empty request falls through to
    // the saved one.
    if (!requested.isEmpty())
        return settings->languageTypeTransToInt(requested);
    const QString saved = settings->getSoftUseLanguage();
    if (!saved.isEmpty())
        return settings->languageTypeTransToInt(saved);
    return systemLanguageIndex();
}

int BusyNotice::systemLanguageIndex()
{
    // The numbers follow the order of InstallArguments' language codes, for example German is 4
    // and "_de" is the fifth code.
    switch (QLocale::system().language()) {
    case QLocale::Chinese: return 1; // the only Chinese the screens speak
    case QLocale::Indonesian: return 2;
    case QLocale::Russian: return 3;
    case QLocale::German: return 4;
    case QLocale::Korean: return 5;
    case QLocale::French: return 6;
    case QLocale::Spanish: return 7;
    default: return 0;
    }
}

std::unique_ptr<QMessageBox> BusyNotice::build(const QString &requested, DataManager *settings)
{
    // The language is switched first so that both translate() calls below see it.
    settings->changeLanguage(languageIndex(requested, settings));
    auto notice = std::make_unique<QMessageBox>(QMessageBox::Information, QStringLiteral("OrvVPN"),
                                                QCoreApplication::translate("main", "Install is already running."),
                                                QMessageBox::NoButton);
    notice->addButton(QCoreApplication::translate("main", "OK"), QMessageBox::AcceptRole);
    return notice;
}

void BusyNotice::show(const QString &requested, DataManager *settings)
{
    const std::unique_ptr<QMessageBox> notice = build(requested, settings);
    // The box is the timer's context object, so if the user closes it first, the box is destroyed
    // on return and the pending timer is dropped with it.
    QTimer::singleShot(15000, notice.get(), &QMessageBox::accept);
    notice->exec();
}
