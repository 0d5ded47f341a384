#include "InstallSequence.h"

#include "AppConfig.h"
#include "CopyRelay.h"
#include "DataManager.h"
#include "FolderLock.h"
#include "InstallRecord.h"
#include "LinuxEntryText.h"
#include "Operating.h"
#include "Privileges.h"
#include "StagedInstall.h"
#include "VoHttpManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent>
#include <QtDebug>

namespace {

const char kUninstallKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OrvVpn";
const char kMenuEntry[] = "/usr/share/applications/Orv.desktop";
const char kAutostartEntry[] = "/etc/xdg/autostart/Orv.desktop";
const char kLogonTask[] = "OrvVpnStart";

bool isLinux()
{
    return DataManager::getInstance()->getSystemType() == QLatin1String("linux");
}

bool writeScript(const QString &path, const QByteArray &content, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    return true;
}

} // namespace

InstallSequence::InstallSequence(QObject *parent)
    : QObject(parent), m_distribution(QDir::fromNativeSeparators(QCoreApplication::applicationDirPath()))
{
}

InstallSequence::~InstallSequence()
{
    if (m_cancel)
        m_cancel->store(true);
    m_worker.waitForFinished();
    m_cleanup.waitForFinished();
    // Claimed but never installed (a refusal after the claim, or a run cut short).
    m_lock.reset();
    removeCreatedParents();
}

InstallPreflight::Finding InstallSequence::check(const QString &path, bool autoStart, bool shortcut) const
{
    InstallPreflight::Request request;
    request.target = path;
    request.distribution = m_distribution;
    request.menuEntry = shortcut;
    request.autostartEntry = autoStart;
    request.unixEntries = isLinux();
    request.administrator = Privileges::isAdministrator();
    return InstallPreflight::check(request);
}

QVariantMap InstallSequence::preflight(QString path, bool autoStart, bool shortcut)
{
    const InstallPreflight::Finding finding = check(path, autoStart, shortcut);
    if (!finding.ok())
        qWarning().noquote() << "preflight refused" << path << ":" << finding.text();
    const QLocale locale = QLocale::c();
    return {
        {QStringLiteral("ok"), finding.ok()},
        {QStringLiteral("reason"), finding.code()},
        {QStringLiteral("message"), finding.text()},
        {QStringLiteral("detail"), finding.detail},
        {QStringLiteral("needed"), finding.needed},
        {QStringLiteral("available"), finding.available},
        {QStringLiteral("neededText"), locale.formattedDataSize(finding.needed, 1)},
        {QStringLiteral("availableText"), locale.formattedDataSize(finding.available, 1)},
        {QStringLiteral("canElevate"), finding.canElevate},
    };
}

void InstallSequence::start(QString path, int languageIndex, bool autoStart, bool shortcut, QObject *http)
{
    if (m_running)
        return;
    path = QDir::cleanPath(QDir::fromNativeSeparators(path));
    InstallPreflight::Finding finding = check(path, autoStart, shortcut);
    if (!finding.ok()) {
        emit finished(QStringLiteral("refused"), finding.text());
        return;
    }
    QString busy;
    if (!claim(path, &busy)) {
        emit finished(QStringLiteral("busy"), busy);
        return;
    }
    // Checked again with the leftovers gone and the folder held.
    finding = check(path, autoStart, shortcut);
    if (!finding.ok()) {
        m_lock.reset();
        removeCreatedParents();
        emit finished(QStringLiteral("refused"), finding.text());
        return;
    }

    m_running = true;
    m_path = path;
    m_autoStart = autoStart;
    m_shortcut = shortcut;
    m_percent = -1;

    DataManager *settings = DataManager::getInstance();
    settings->readDataFromFile(path + QLatin1Char('/'));
    if (languageIndex >= 0)
        settings->changeLanguage(languageIndex);
    if (auto *api = qobject_cast<VoHttpManager *>(http))
        reportLanguage(api);
    settings->setInstallPath(path);

    m_cancel = std::make_shared<std::atomic_bool>(false);
    auto *relay = new CopyRelay;
    connect(relay, &CopyRelay::progress, this, [this](qint64 done, qint64 total) {
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        if (percent != m_percent) {
            m_percent = percent;
            emit bytesCopied(double(done), double(total));
            emit progress(percent);
        }
    });
    connect(relay, &CopyRelay::finished, this, &InstallSequence::copied);
    const std::shared_ptr<std::atomic_bool> cancel = m_cancel;
    const QString from = m_distribution;
    m_files = std::make_shared<QList<QByteArray>>();
    const std::shared_ptr<QList<QByteArray>> files = m_files;
    m_worker = QtConcurrent::run(QThreadPool::globalInstance(), [relay, cancel, files, from, path] {
        StagedInstall install(from, path);
        install.setCancelFlag(cancel.get());
        install.onProgress = [relay](qint64 done, qint64 total) { emit relay->progress(done, total); };
        const bool ok = install.stage();
        *files = install.installedFiles();
        emit relay->finished(ok, install.errorString());
        relay->deleteLater();
    });
}

bool InstallSequence::claim(const QString &path, QString *error)
{
    const QString folder = QDir::cleanPath(path);
    if (m_lock && m_lock->folder() == folder)
        return true;
    m_lock.reset();
    removeCreatedParents();
    // Without root the lock lies beside the target: its parent folders are made first,
    // as a path typed into the field names them, and noted, so that they go again when
    // nothing is installed in them.
    const QString parent = QFileInfo(folder).path();
    for (QString missing = parent; !QFileInfo(missing).exists() && !QFileInfo(missing).isSymLink();
         missing = QFileInfo(missing).path())
        m_createdParents << missing;
    if (!QDir().mkpath(parent)) {
        *error = QStringLiteral("cannot create folder %1: %2").arg(parent, qt_error_string());
        removeCreatedParents();
        return false;
    }
    auto lock = std::make_shared<FolderLock>();
    if (!lock->acquire(folder)) {
        *error = lock->errorString();
        removeCreatedParents();
        return false;
    }
    m_lock = lock;
    // What an interrupted run left beside the target goes first, so that the target
    // holds its complete earlier installation again.
    StagedInstall::recover(folder);
    return true;
}

void InstallSequence::reportLanguage(VoHttpManager *http)
{
    const QString language = DataManager::getInstance()->getSoftUseLanguage();
    // The two systems' reports have always put the flag in different fields.
    if (isLinux())
        http->pushLog(QStringLiteral("language"), QString(), QStringLiteral("1"), language);
    else
        http->pushLog(QStringLiteral("language"), QStringLiteral("1"), QString(), language);
}

void InstallSequence::cancel()
{
    if (m_cancel)
        m_cancel->store(true);
}

void InstallSequence::copied(bool ok, const QString &error)
{
    StagedInstall install(m_distribution, m_path);
    if (m_cancel->load()) {
        install.discard();
        end(QStringLiteral("cancelled"), QString());
        return;
    }
    if (!ok) {
        end(QStringLiteral("failed"), error);
        return;
    }
    QString reason;
    if (!writeIntoStaging(install.stagingFolder(), &reason)) {
        install.discard();
        end(QStringLiteral("failed"), reason);
        return;
    }
    if (!install.swap()) {
        install.discard();
        end(QStringLiteral("failed"), install.errorString());
        return;
    }
    // The earlier installation goes in the background, the folder locked until it is
    // gone; a run that ends first leaves it for the next one.
    const QString distribution = m_distribution;
    const QString path = m_path;
    const std::shared_ptr<FolderLock> lock = std::move(m_lock);
    m_cleanup = QtConcurrent::run(QThreadPool::globalInstance(), [distribution, path, lock] {
        StagedInstall(distribution, path).removePrevious();
        lock->release();
    });
    // The new installation is in place; an entry that could not be written still makes
    // the outcome a failure of its own.
    const QString entryError = createEntries();
    end(entryError.isEmpty() ? QStringLiteral("installed") : QStringLiteral("unfinished"), entryError);
}

// The run scripts and the record are part of the installation: they go in with it.
bool InstallSequence::writeIntoStaging(const QString &staging, QString *error)
{
    InstallRecord record;
    record.version = DataManager::getInstance()->getSoftVersion();
    record.files = *m_files;
    // The folders an earlier Install made stay noted through upgrades.
    InstallRecord earlier;
    if (earlier.load(m_path))
        record.createdFolders = earlier.createdFolders;
    for (const QString &folder : qAsConst(m_createdParents)) {
        if (!record.createdFolders.contains(folder))
            record.createdFolders << folder;
    }

    if (isLinux()) {
        const struct {
            const char *file;
            const char *program;
            bool uninstallerSpacing;
        } scripts[] = {{"OrvRun.sh", "ORV", false}, {"UninstallRun.sh", "Uninstall", true}};
        for (const auto &script : scripts) {
            const QString name = QLatin1String(script.file);
            if (!writeScript(staging + QLatin1Char('/') + name,
                             LinuxEntryText::runScript(m_path, QLatin1String(script.program), script.uninstallerSpacing),
                             error))
                return false;
            record.runScripts << m_path + QLatin1Char('/') + name;
            record.files << name.toUtf8();
        }
        if (m_shortcut)
            record.entries << AppConfig::instance().systemPath(QLatin1String(kMenuEntry));
        if (m_autoStart)
            record.entries << AppConfig::instance().systemPath(QLatin1String(kAutostartEntry));
    } else {
        if (m_shortcut) {
            const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
            const QString apps = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
            record.entries << desktop + QStringLiteral("/OrvVPN.lnk") << apps + QStringLiteral("/OrvVPN.lnk")
                           << apps + QStringLiteral("/UninstallOrvVPN.lnk");
        }
        if (m_autoStart)
            record.logonTask = QLatin1String(kLogonTask);
        for (const char *value : {"DisplayName", "UninstallString", "DisplayIcon"})
            record.registryValues.append({QLatin1String(kUninstallKey), QLatin1String(value)});
    }
    record.files << InstallRecord::fileName().toUtf8();
    return record.save(staging, error);
}

QString InstallSequence::createEntries()
{
    Operating operating;
    DataManager *settings = DataManager::getInstance();
    const QString path = m_path;
    if (isLinux()) {
        if (m_shortcut && !operating.addLinkToDeskTopLinux())
            return QStringLiteral("cannot write the menu entry");
        if (m_autoStart) {
            if (!operating.addAutoStartUp())
                return QStringLiteral("cannot write the autostart entry");
            settings->setIsBootUp(true);
        }
        return QString();
    }
    if (m_shortcut) {
        operating.delLinkToAppLocation(QStringLiteral("OrvVpn"));
        operating.delDeskTopLink(QStringLiteral("OrvVpn"));
        operating.delLinkToAppLocation(QStringLiteral("OrvVpnUninstall"));
        operating.addLinkToAppLocation(path + QStringLiteral("/ORV.exe"), QStringLiteral("OrvVPN"));
        operating.addLinkToDeskTop(path + QStringLiteral("/ORV.exe"), QStringLiteral("OrvVPN"));
        operating.addLinkToAppLocation(path + QStringLiteral("/Uninstall.exe"), QStringLiteral("UninstallOrvVPN"));
    }
    if (m_autoStart) {
        operating.addStartTask(QLatin1String(kLogonTask), path + QStringLiteral("/ORV.exe"));
        settings->setIsBootUp(true);
    }
    const QString key = QLatin1String(kUninstallKey);
    for (const char *value : {"DisplayName", "UninstallString", "DisplayIcon"})
        operating.removeRegValue(key, QLatin1String(value));
    // The system runs the uninstall command line as it is: the path is quoted, or one
    // with spaces would start a program at the first of them.
    const QString uninstaller = QDir::toNativeSeparators(path) + QStringLiteral("\\Uninstall.exe");
    operating.setRegValue(key, QStringLiteral("DisplayName"), QStringLiteral("OrvVPN"));
    operating.setRegValue(key, QStringLiteral("UninstallString"), QLatin1Char('"') + uninstaller + QLatin1Char('"'));
    operating.setRegValue(key, QStringLiteral("DisplayIcon"), uninstaller);
    return QString();
}

void InstallSequence::end(const QString &outcome, const QString &error)
{
    m_running = false;
    m_lock.reset();
    if (outcome != QLatin1String("installed") && outcome != QLatin1String("unfinished"))
        removeCreatedParents();
    m_createdParents.clear();
    if (!error.isEmpty())
        qWarning().noquote() << "install" << outcome << ":" << error;
    emit finished(outcome, error);
}

// Deepest first, each only while empty.
void InstallSequence::removeCreatedParents()
{
    for (const QString &folder : qAsConst(m_createdParents)) {
        if (!QDir().rmdir(folder))
            break;
    }
    m_createdParents.clear();
}

bool InstallSequence::restartAsAdministrator(QString path)
{
    const QString here = m_distribution;
    const QStringList arguments{
        QStringLiteral("env"),
        QStringLiteral("DISPLAY=") + qEnvironmentVariable("DISPLAY"),
        QStringLiteral("XAUTHORITY=") + qEnvironmentVariable("XAUTHORITY"),
        QStringLiteral("LD_LIBRARY_PATH=") + here + QStringLiteral("/lib"),
        QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH=") + here + QStringLiteral("/plugins"),
        QStringLiteral("QML2_IMPORT_PATH=") + here + QStringLiteral("/qml"),
        QLatin1String(AppConfig::entry(AppConfig::InstallPath).envName) + QLatin1Char('=') + path,
        here + QStringLiteral("/Install"),
    };
    const bool started = QProcess::startDetached(QStringLiteral("pkexec"), arguments);
    qInfo() << "restart as administrator:" << started;
    return started;
}
