#pragma once

#include <QStringList>

// The home folders of the machine's accounts, as the password database knows them, not
// as HOME says (an elevated program's HOME is root's). Includes the home of the account
// that started an elevation through pkexec (PKEXEC_UID), which a directory service may
// not list, and the current account's.
class AccountHomes
{
public:
    // Cleaned absolute paths, canonical where the folder exists.
    static QStringList all();

    // Homes in a password file ("name:x:uid:gid:gecos:home:shell" lines).
    static QStringList fromPasswdFile(const QString &path);

    // The home folder of this process's effective user, as the account database knows it.
    static QString ownHome();
    // The account's name for messages: the account database's, else the configured system
    // root's password file's, else "uid N".
    static QString accountName(uint uid);

private:
    // What the system's account database reports; per platform.
    static QStringList systemHomes();
    static QString systemAccountName(uint uid);
};
