#pragma once

// Shared by the fuzz targets: a quiet Qt application in a private temporary folder, and
// the input as text.

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void silent(QtMsgType, const QMessageLogContext &, const QString &) {}

// The folder every target works in; ends in "/". Also the system root, the install folder
// and the current folder, so nothing a handler writes lands outside it.
inline QString &workDir()
{
    static QString dir;
    return dir;
}

inline void startApplication(int *argc, char ***argv)
{
    static QTemporaryDir work;
    workDir() = work.path() + QLatin1Char('/');
    // No secret service is asked per input: the credential store stays in memory.
    qputenv("PKEXEC_UID", "fuzz");
    qputenv("ORV_SYSROOT", work.path().toUtf8());
    qputenv("ORV_INSTALL_PATH", work.path().toUtf8());
    // Anything a handler sends goes to a closed loopback port and fails at once.
    qputenv("ORV_API_DOMAIN", "http://127.0.0.1:9");
    qputenv("ORV_PUBLIC_IP_URL", "http://127.0.0.1:9/json");
    qputenv("ORV_TEST_URL", "http://127.0.0.1:9/");
    qputenv("ORV_REQUEST_TIMEOUT_MS", "200");
    qputenv("ORV_PUBLIC_IP_RETRY_MS", "50");
    qputenv("ORV_LINK_LOG_RETRY_MS", "50");
    qInstallMessageHandler(silent);
    new QCoreApplication(*argc, *argv);
    QDir::setCurrent(work.path());
}

inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

// A broken property of the code under test: say which and stop, so libFuzzer keeps the input.
[[noreturn]] inline void fail(const char *what)
{
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

} // namespace fuzz
