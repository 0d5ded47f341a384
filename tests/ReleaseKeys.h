#pragma once

// Test helper: signs files with the test update keys that the build generated into its
// folder (tools/release_keys.cmake): "test" and "second" are pinned by a development
// build, "other" by none. Needs ORV_BIN_DIR and ORV_SOURCE_DIR.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

namespace ReleaseKeys {

inline QString keyFile(const QString &key)
{
    return QStringLiteral(ORV_BIN_DIR "/../release-keys/") + key + QStringLiteral(".pem");
}

// The signature of `file` as `kind` (client, protocol-engine, package) by `key`; empty on failure.
inline QByteArray sign(const QString &file, const QString &kind, const QString &key = QStringLiteral("test"))
{
    QProcess tool;
    tool.start(QStringLiteral(ORV_SOURCE_DIR "/tools/sign_release.sh"), {keyFile(key), file, kind});
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QByteArray();
    return tool.readAllStandardOutput().trimmed();
}

// Signs `file` and keeps the signature beside it, as a download does.
inline bool signBeside(const QString &file, const QString &kind, const QString &key = QStringLiteral("test"))
{
    const QByteArray signature = sign(file, kind, key);
    QFile sig(file + QStringLiteral(".sig"));
    return !signature.isEmpty() && sig.open(QIODevice::WriteOnly) && sig.write(signature + '\n') == signature.size() + 1;
}

} // namespace ReleaseKeys
