#include "SelfRemoval.h"

#include <QDir>
#include <QProcess>
#include <QSaveFile>
#include <QtDebug>

void SelfRemoval::removeFolder(const QString &path)
{
    // The running uninstaller cannot delete itself: a batch file waits about nine
    // seconds for it to end and then removes the folder, itself included.
    const QString text = QStringLiteral("@echo off\r\necho \"use ping to delay\"\r\n"
                                        "set SLEEP = ping 127.0.0.1 /n\r\necho %time%\r\n"
                                        "%SLEEP % 10 > nul\r\necho %time%\r\n")
        + QStringLiteral("rd /s /q \"") + QDir::toNativeSeparators(path) + QStringLiteral("\"\r\n");
    QSaveFile file(QStringLiteral("./deal.bat"));
    if (file.open(QIODevice::WriteOnly)) {
        qDebug() << "strValue:" << text;
        file.write(text.toUtf8());
        file.commit();
    }
    QProcess::startDetached(QStringLiteral("cmd"),
                            {QStringLiteral("/c"), QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("deal.bat")))});
}
