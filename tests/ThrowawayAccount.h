#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <pwd.h>
#include <unistd.h>

// A local account of its own for a privilege case, made with useradd and removed with
// userdel when this goes: the other account beside a root Install. Only root can make
// one; valid() is false otherwise.
class ThrowawayAccount
{
public:
    ThrowawayAccount()
    {
        if (::geteuid() != 0)
            return;
        static int serial = 0;
        m_name = QStringLiteral("orvt%1x%2").arg(QCoreApplication::applicationPid()).arg(++serial);
        if (QProcess::execute(QStringLiteral("useradd"), {QStringLiteral("--no-create-home"), QStringLiteral("--shell"),
                                                          QStringLiteral("/usr/sbin/nologin"), m_name})
            != 0) {
            m_name.clear();
            return;
        }
        if (const passwd *entry = getpwnam(m_name.toLocal8Bit().constData())) {
            m_uid = entry->pw_uid;
            m_gid = entry->pw_gid;
        }
    }
    ~ThrowawayAccount()
    {
        if (!m_name.isEmpty())
            QProcess::execute(QStringLiteral("userdel"), {m_name});
    }
    ThrowawayAccount(const ThrowawayAccount &) = delete;
    ThrowawayAccount &operator=(const ThrowawayAccount &) = delete;

    bool valid() const { return !m_name.isEmpty() && m_uid != 0; }
    uid_t uid() const { return m_uid; }
    gid_t gid() const { return m_gid; }
    QString name() const { return m_name; }
    // The command line prefix that runs a program as this account.
    QStringList runAs() const
    {
        return {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(m_uid), QStringLiteral("--regid=%1").arg(m_gid),
                QStringLiteral("--clear-groups")};
    }
    // Starts the shell script `script` with `arguments` ($1…) as this account.
    void startScript(QProcess &shell, const QString &script, const QStringList &arguments) const
    {
        shell.start(runAs().first(),
                    runAs().mid(1) + QStringList{QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh")}
                        + arguments);
    }
    // Runs the shell script `script` with `arguments` ($1…) as this account, waiting up to
    // `waitMs`; its exit code, -1 when it did not end.
    int runScript(const QString &script, const QStringList &arguments, int waitMs = 60000) const
    {
        QProcess shell;
        startScript(shell, script, arguments);
        if (!shell.waitForFinished(waitMs)) {
            shell.kill();
            shell.waitForFinished();
            return -1;
        }
        return shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1;
    }

private:
    QString m_name;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
};
