#pragma once

#include <QString>
#include <QStringList>

// The values that are not fixed by the protocol: server addresses, the signing key,
// the system root for Linux system paths, time-outs. Each has a compiled default,
// which the file "OrvConfig.json" beside the program and then the environment
// variable of the same entry override (default < file < environment).
class AppConfig
{
public:
    enum Key {
        ApiDomain,          // built-in API base until discovery replaces it
        DiscoveryUrlUs,     // the four "cookie.txt" locations, in query order
        DiscoveryUrlEu,
        DiscoveryUrlCa,
        DiscoveryUrlKr,
        PublicIpUrl,        // public-IP lookup (plain HTTP, JSON reply)
        TestUrl,            // reachability probe page
        UpdateHost,         // placeholder host of the default update record
        OAuthClientId,
        VendorSite,
        TelegramLink,
        SignKey,            // 16-character request signing and discovery key
        Sysroot,            // prefix for Linux system paths
        RequestTimeoutMs,
        PublicIpRetryMs,
        CredentialService,  // name the secrets are kept under in the credential store
        CredentialTimeoutMs,
        InstallPath,        // initial install folder of the wizard; empty: the system's usual one
        OAuthAuthUrl,       // account-chooser page the OAuth login opens
        KillGraceMs,        // wait between asking a process tree to end and forcing it
        LinkLogRetryMs,     // wait before a connection report that failed in transit is sent again
        DownloadStallMs,    // a download that receives nothing for this long is given up
        DownloadLimitMb,    // the largest file a download may bring
        DownloadDeadlineMs, // a download not finished this long after its start is given up
        UpdateWaitMs,       // how long Update waits for the client to end
        UpdateStartCheckMs, // how long a client Update started must keep running (or end well)
        KeyCount
    };

    // Numeric entries carry the range a value must lie in (minValue < maxValue); a value
    // outside it, or not a whole number, is reported once and the default is used.
    struct Entry {
        const char *jsonKey;
        const char *envName;
        const char *defaultValue;
        int minValue = 0;
        int maxValue = 0;
        bool isNumeric() const { return minValue < maxValue; }
    };

    static AppConfig &instance();

    QString value(Key key) const;
    int intValue(Key key) const;
    QStringList discoveryUrls() const;

    // `path` joined under the configured system root ("/usr/share/..." → "<root>/usr/share/...").
    QString systemPath(const QString &path) const;

    // Re-reads file and environment; the file is looked up in `dir` (the program's folder
    // by default). Used at start-up and by tests that change the environment.
    void reload(const QString &dir = QString());

    static const Entry &entry(Key key);
    static QString fileName() { return QStringLiteral("OrvConfig.json"); }

private:
    AppConfig();
    QString m_values[KeyCount];
};
