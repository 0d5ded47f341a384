#include "SilentInstall.h"

#include "AppConfig.h"
#include "DataManager.h"
#include "InstallArguments.h"
#include "InstallLogCategories.h"
#include "InstallSequence.h"
#include "MachinePreparation.h"
#include "Operating.h"
#include "ReportWait.h"
#include "SingleInstance.h"
#include "UnattendedConsole.h"
#include "VoHttpManager.h"

#include <QDir>
#include <QEventLoop>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

int say(int code, const QString &line)
{
    QTextStream out(stdout);
    out << line << '\n';
    out.flush();
    qCInfo(lcInstall).noquote() << "silent install:" << line;
    return code;
}

int refusal(const InstallPreflight::Finding &finding)
{
    return say(finding.reason == InstallPreflight::NoSpace ? SilentInstall::NoSpace : SilentInstall::Refused,
               QStringLiteral("failed: ") + finding.text());
}

SilentInstall::ExitCode exitCode(InstallSequence::Outcome outcome)
{
    switch (outcome) {
    case InstallSequence::Installed:
        return SilentInstall::Installed;
    case InstallSequence::Refused:
        return SilentInstall::Refused;
    case InstallSequence::NoSpace:
        return SilentInstall::NoSpace;
    case InstallSequence::CopyFailed:
    case InstallSequence::RecordFailed:
    case InstallSequence::SwapFailed:
        return SilentInstall::CopyFailed;
    case InstallSequence::Busy:
    case InstallSequence::Cancelled:
    case InstallSequence::EntriesFailed:
        break;
    }
    return SilentInstall::OtherFailure;
}

} // namespace

int SilentInstall::run(const InstallArguments &arguments, int &argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString logFile = !arguments.logFile.isEmpty() ? arguments.logFile
        : arguments.debug ? QCoreApplication::applicationDirPath() + QStringLiteral("/log.txt")
                          : QString();
    // A log asked for and lost would go unnoticed until it is needed.
    const QString unwritable = UnattendedConsole::unwritable(logFile);
    if (!unwritable.isEmpty()) {
        std::fprintf(stderr, "Install: %s\n", qPrintable(unwritable));
        return Usage;
    }
    // Standard output carries the progress.
    UnattendedConsole::install(logFile);

    SingleInstance single;
    if (!single.acquire(QStringLiteral("Install")))
        return say(OtherFailure, QStringLiteral("failed: another Install is running"));

    // A refused folder leaves the machine as it was: the check comes before the client
    // is stopped.
    DataManager *settings = DataManager::getInstance();
    InstallSequence sequence;
    const QString dir = QDir::fromNativeSeparators(arguments.dir);
    const InstallPreflight::Finding finding = sequence.check(dir, arguments.autoStart, arguments.menuEntry);
    if (!finding.ok())
        return refusal(finding);
    // The folder is held from here on: a second Install or an Uninstall on it waits or
    // refuses, and the client it may have started is not stopped. The sequence repeats
    // the check with the leftovers of an interrupted run gone.
    QString busy;
    if (!sequence.claim(dir, &busy))
        return say(OtherFailure, QStringLiteral("failed: ") + busy);

    // The client goes before the copy: what the installation carries over from the earlier
    // one (settings, logs) is final only once it has ended.
    const QString system = settings->getSystemType();
    Operating operating;
    MachinePreparation::stopClient(operating, system);
    if (MachinePreparation::clientStillRunning(operating, system))
        return say(ClientRunning, QStringLiteral("failed: the client could not be stopped"));

    // Discovery and the copy run side by side; the report goes when discovery has an
    // answer or has given up, whichever the network allows.
    bool reported = false;
    VoHttpManager http;
    auto report = [&] {
        if (!reported)
            InstallSequence::reportLanguage(&http);
        reported = true;
    };
    QObject::connect(&http, &VoHttpManager::domainNameFromWebStatus, &http, report);
    QTimer::singleShot(AppConfig::instance().intValue(AppConfig::RequestTimeoutMs), &http, report);
    http.getDomainNameFromWeb();

    int shown = -1;
    QObject::connect(&sequence, &InstallSequence::progress, [&shown](int percent) {
        QTextStream out(stdout);
        for (int p = shown + 1; p <= percent; ++p)
            out << "progress " << p << '\n';
        out.flush();
        shown = std::max(shown, percent);
    });
    InstallSequence::Outcome outcome = InstallSequence::Cancelled;
    QString reason;
    bool ended = false;
    QEventLoop loop;
    QObject::connect(&sequence, &InstallSequence::finished, &loop, [&](InstallSequence::Outcome o, const QString &r) {
        outcome = o;
        reason = r;
        ended = true;
        loop.quit();
    });
    const int language = arguments.language.isEmpty() ? -1 : settings->languageTypeTransToInt(arguments.language);
    sequence.start(dir, language, arguments.autoStart, arguments.menuEntry, nullptr);
    // The proxy helper starts (two programs) while the files go into the staging folder.
    if (!ended) {
        MachinePreparation::clearProxy(operating, system);
        loop.exec();
    }

    const QString path = QDir::cleanPath(dir);
    const bool installed = outcome == InstallSequence::Installed;
    if (installed) {
        report();
        if (arguments.startClient) {
            http.pushLog(QStringLiteral("start"), QString(), QString(), QString());
            operating.doOtherExe(path + (system == QLatin1String("linux") ? QStringLiteral("/OrvRun.sh")
                                                                          : QStringLiteral("/ORV.exe")),
                                 {});
        }
    }
    ReportWait::settle(http);
    // The settings go into the installation only: the folder Install was started in is
    // not ours to write to.
    if (installed)
        settings->writeDataToFile(path + QLatin1Char('/'));

    if (installed)
        return say(Installed, QStringLiteral("installed ") + QDir::toNativeSeparators(path));
    return say(exitCode(outcome), QStringLiteral("failed: ") + (reason.isEmpty() ? QStringLiteral("cancelled") : reason));
}
