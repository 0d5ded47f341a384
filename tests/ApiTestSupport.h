#pragma once

// Shared by the API client tests: a log recorder, and the start of a test process that
// talks to the stand-in server with short time-outs and a private system root.

#include "AppConfig.h"
#include "DataManager.h"
#include "StandIn.h"
#include "VoHttpManager.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>

#include <memory>

// Records every message of the process; warnings also go on to the test log. Install it
// in initTestCase(), after QTest has put its own handler in place.
class LogCapture
{
public:
    static void install() { s_lines.clear(); s_previous = qInstallMessageHandler(&LogCapture::handler); }

    static const QStringList &lines() { return s_lines; }
    static bool contains(const QString &text)
    {
        for (const QString &line : qAsConst(s_lines)) {
            if (line.contains(text))
                return true;
        }
        return false;
    }
    static void clear() { s_lines.clear(); }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &msg)
    {
        s_lines.append(msg);
        if (type != QtDebugMsg && type != QtInfoMsg && s_previous)
            s_previous(type, context, msg);
    }
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

// Environment for the whole test process; call first in initTestCase().
inline bool startApiTestEnvironment(StandIn &server, const QTemporaryDir &sysroot, int timeoutMs = 800)
{
    qputenv("ORV_SYSROOT", sysroot.path().toUtf8());
    qputenv("ORV_REQUEST_TIMEOUT_MS", QByteArray::number(timeoutMs));
    qputenv("ORV_PUBLIC_IP_RETRY_MS", "50");
    AppConfig::instance().reload();
    LogCapture::install();
    if (!server.start())
        return false;
    server.configureClient();
    return true;
}

// A client whose start-up public-IP lookup has been answered, so that its reply does not
// land in the middle of a test.
inline std::unique_ptr<VoHttpManager> newClient()
{
    auto client = std::make_unique<VoHttpManager>();
    VoHttpManager *raw = client.get();
    if (!QTest::qWaitFor([raw]() { return raw->getStatus(); }, 5000))
        qWarning("the start-up lookup was not answered");
    return client;
}
