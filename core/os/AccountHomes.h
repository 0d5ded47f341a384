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

private:
    // What the system's account database reports; per platform.
    static QStringList systemHomes();
};
