#include "AppConfig.h"
#include "DataManager.h"
#include "LinuxEntryText.h"
#include "LogonIntegration.h"
#include "Operating.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtConcurrent>
#include <QtDebug>

namespace {

const QFile::Permissions kScriptPermissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
    | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
const QFile::Permissions kEntryPermissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
    | QFile::ReadOther;

const char kMenuEntry[] = "/usr/share/applications/Orv.desktop";
const char kAutostartEntry[] = "/etc/xdg/autostart/Orv.desktop";

bool writeFile(const QString &path, const QByteArray &content, QFile::Permissions permissions)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        qWarning() << "cannot write" << path << file.errorString();
        return false;
    }
    return QFile::setPermissions(path, permissions);
}

} // namespace

bool Operating::writeRunScript(const QString &fileName, const QString &program, bool uninstallerSpacing)
{
    const QString installPath = DataManager::getInstance()->getInstallPath();
    // The scripts belong to the installation they start.
    return writeFile(QDir(installPath).filePath(fileName),
                     LinuxEntryText::runScript(installPath, program, uninstallerSpacing), kScriptPermissions);
}

bool Operating::writeDesktopEntry(const QString &systemFile, bool withScheme)
{
    const QString installPath = DataManager::getInstance()->getInstallPath();
    return writeFile(AppConfig::instance().systemPath(systemFile),
                     LinuxEntryText::desktopEntry(installPath, withScheme), kEntryPermissions);
}

bool Operating::creatOrvRunShell()
{
    return writeRunScript(QStringLiteral("OrvRun.sh"), QStringLiteral("ORV"), false);
}

bool Operating::creatUninstallRunShell()
{
    return writeRunScript(QStringLiteral("UninstallRun.sh"), QStringLiteral("Uninstall"), true);
}

bool Operating::addLinkToDeskTopLinux()
{
    return writeDesktopEntry(QLatin1String(kMenuEntry), true);
}

bool Operating::deleteLinkToDeskTopLinux()
{
    QFile::remove(AppConfig::instance().systemPath(QLatin1String(kMenuEntry)));
    return true;
}

bool Operating::addAutoStartUp()
{
    qDebug() << "addAutoStartUp------------->";
    return writeDesktopEntry(QLatin1String(kAutostartEntry), false);
}

bool Operating::deleteAutoStartUp()
{
    QFile::remove(AppConfig::instance().systemPath(QLatin1String(kAutostartEntry)));
    return true;
}

void Operating::addLinkToDeskTop(QString filename, QString name)
{
    LogonIntegration::createShortcut(LogonIntegration::Desktop, filename, name);
}

bool Operating::delDeskTopLink(QString name)
{
    return LogonIntegration::removeShortcut(LogonIntegration::Desktop, name);
}

void Operating::addLinkToAppLocation(QString filename, QString name)
{
    LogonIntegration::createShortcut(LogonIntegration::Applications, filename, name);
}

bool Operating::delLinkToAppLocation(QString name)
{
    return LogonIntegration::removeShortcut(LogonIntegration::Applications, name);
}

bool Operating::addStartTask(QString taskName, QString exePath)
{
    const QString appDir = getCurrentPath();
    QtConcurrent::run(QThreadPool::globalInstance(), [=] {
        LogonIntegration::addLogonTask(taskName, exePath, appDir);
    });
    return true;
}

bool Operating::deleteStartTask(QString taskName)
{
    const QString appDir = getCurrentPath();
    QtConcurrent::run(QThreadPool::globalInstance(), [=] {
        LogonIntegration::deleteLogonTask(taskName, appDir);
    });
    return true;
}

bool Operating::selectStartTask(QString taskName)
{
    return LogonIntegration::hasLogonTask(taskName);
}
