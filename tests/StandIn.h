#pragma once

// Test helper: runs tools/standin/standin.py (the local stand-in of the API server, the
// discovery storage and the public-IP lookup) on a free port of 127.0.0.1 and talks to
// its control routes. Include it from a test; it needs ORV_BIN_DIR and ORV_SOURCE_DIR.
//
//   StandIn server;
//   QVERIFY(server.start(scenario));
//   server.configureClient();            // points AppConfig at the server
//   ... run the client ...
//   QJsonArray sent = server.records(QStringLiteral("/api/system/region"));

#include "AppConfig.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTcpSocket>

class StandIn
{
public:
    StandIn() = default;
    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;
    ~StandIn() { stop(); }

    // Starts the server with `scenario` (see standin.py) and waits for its port.
    bool start(const QJsonObject &scenario = QJsonObject())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORV_SIGN_KEY"), AppConfig::instance().value(AppConfig::SignKey));
        m_process.setProcessEnvironment(env);
        // Its request log goes to our stderr, so a failing test shows it.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("python3"),
                        {QStringLiteral(ORV_SOURCE_DIR "/tools/standin/standin.py"),
                         QStringLiteral("--cookie-tool"), QStringLiteral(ORV_BIN_DIR "/orv-cookie"),
                         QStringLiteral("--release-keys"), QStringLiteral(ORV_BIN_DIR "/../release-keys"),
                         QStringLiteral("--port"), QStringLiteral("0")});
        if (!m_process.waitForStarted(10000))
            return false;
        QByteArray line;
        while (!line.endsWith('\n') && m_process.waitForReadyRead(10000))
            line += m_process.readLine();
        if (!line.startsWith("PORT "))
            return false;
        m_port = quint16(line.mid(5).trimmed().toUInt());
        return m_port != 0 && (scenario.isEmpty() || setScenario(scenario));
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }

    quint16 port() const { return m_port; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    QString discoveryUrl(const QString &location) const
    {
        return baseUrl() + QStringLiteral("/discovery/") + location + QStringLiteral("/cookie.txt");
    }
    QString lookupUrl() const { return baseUrl() + QStringLiteral("/ip"); }
    QString probeUrl() const { return baseUrl() + QStringLiteral("/probe"); }

    // The configuration that makes the client use this server, as environment entries.
    QProcessEnvironment environment(QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) const
    {
        env.insert(QStringLiteral("ORV_API_DOMAIN"), baseUrl());
        env.insert(QStringLiteral("ORV_DISCOVERY_URL_US"), discoveryUrl(QStringLiteral("us")));
        env.insert(QStringLiteral("ORV_DISCOVERY_URL_EU"), discoveryUrl(QStringLiteral("eu")));
        env.insert(QStringLiteral("ORV_DISCOVERY_URL_CA"), discoveryUrl(QStringLiteral("ca")));
        env.insert(QStringLiteral("ORV_DISCOVERY_URL_KR"), discoveryUrl(QStringLiteral("kr")));
        env.insert(QStringLiteral("ORV_PUBLIC_IP_URL"), lookupUrl());
        env.insert(QStringLiteral("ORV_TEST_URL"), probeUrl());
        return env;
    }

    // Puts environment() into this process and reloads the configuration.
    void configureClient() const
    {
        const QProcessEnvironment env = environment(QProcessEnvironment());
        for (const QString &name : env.keys())
            qputenv(name.toUtf8().constData(), env.value(name).toUtf8());
        AppConfig::instance().reload();
    }

    // Merges `scenario` into the server's current one.
    bool setScenario(const QJsonObject &scenario) const
    {
        return call("POST", "/__scenario", QJsonDocument(scenario).toJson()).object().value(QLatin1String("ok")).toBool();
    }

    bool reset() const { return call("POST", "/__reset").object().value(QLatin1String("ok")).toBool(); }

    // Every request the server has seen since the last reset; with `path`, only those.
    QJsonArray records(const QString &path = QString()) const
    {
        const QJsonArray all = call("GET", "/__records").array();
        if (path.isEmpty())
            return all;
        QJsonArray matching;
        for (const QJsonValue &r : all) {
            if (r.toObject().value(QLatin1String("path")).toString() == path)
                matching.append(r);
        }
        return matching;
    }

private:
    // A blocking HTTP/1.0 exchange: no event loop runs, so no client reply is handled meanwhile.
    QJsonDocument call(const char *method, const char *path, const QByteArray &body = QByteArray()) const
    {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), m_port);
        if (!socket.waitForConnected(5000))
            return QJsonDocument();
        QByteArray request = QByteArray(method) + ' ' + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n"
            + "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\n\r\n" + body;
        socket.write(request);
        QByteArray answer;
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
            answer += socket.readAll();
        answer += socket.readAll();
        const int split = answer.indexOf("\r\n\r\n");
        return split < 0 ? QJsonDocument() : QJsonDocument::fromJson(answer.mid(split + 4));
    }

    QProcess m_process;
    quint16 m_port = 0;
};
