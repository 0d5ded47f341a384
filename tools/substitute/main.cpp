// Stand-in for the client's programs (the client, its proxy helper, the protocol
// engine, the ping helper, the service program). It records every start and end
// as one JSON line and runs until it is stopped, told to end, or its time is up.
//
//   --run-ms N    end by itself after N milliseconds (also ORV_SUBSTITUTE_RUN_MS)
//   --spawn NAME  start the program NAME of the same folder as a child and keep it
//
// Records go to ORV_SUBSTITUTE_RECORD, or "substitute-record.jsonl" beside the program.
// The proxy helper carries out a command given as argument and ends at once.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

#include <csignal>

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

void requestStop(int)
{
    g_stopRequested = 1;
}

QString recordPath()
{
    const QString fromEnv = qEnvironmentVariable("ORV_SUBSTITUTE_RECORD");
    return fromEnv.isEmpty()
        ? QCoreApplication::applicationDirPath() + QStringLiteral("/substitute-record.jsonl")
        : fromEnv;
}

void record(const QString &event, const QJsonObject &extra = {})
{
    QJsonObject line = extra;
    line.insert(QStringLiteral("event"), event);
    line.insert(QStringLiteral("name"), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    line.insert(QStringLiteral("pid"), QCoreApplication::applicationPid());
    line.insert(QStringLiteral("timeMs"), QDateTime::currentMSecsSinceEpoch());
    // Appended, not replaced: several substitutes share the file.
    QFile file(recordPath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    record(QStringLiteral("start"), {{QStringLiteral("args"), QJsonArray::fromStringList(args)},
                                     {QStringLiteral("cwd"), QDir::currentPath()}});

    const QString name = QFileInfo(app.applicationFilePath()).fileName();
    if (name.startsWith(QLatin1String("ORVproxy")) && !args.isEmpty()) {
        record(QStringLiteral("exit"), {{QStringLiteral("reason"), QStringLiteral("command done")}});
        return 0;
    }

    int runMs = qEnvironmentVariableIntValue("ORV_SUBSTITUTE_RUN_MS");
    for (int i = 0; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--run-ms"))
            runMs = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--spawn"))
            // Never deleted: the child outlives this program unless its whole tree is ended.
            (new QProcess)->start(QDir(app.applicationDirPath()).filePath(args.at(i + 1)), QStringList());
    }

    std::signal(SIGTERM, requestStop);
    std::signal(SIGINT, requestStop);
    QTimer stopCheck;
    QObject::connect(&stopCheck, &QTimer::timeout, [&] {
        if (g_stopRequested) {
            record(QStringLiteral("exit"), {{QStringLiteral("reason"), QStringLiteral("stopped")}});
            app.quit();
        }
    });
    stopCheck.start(50);
    if (runMs > 0) {
        QTimer::singleShot(runMs, [&] {
            record(QStringLiteral("exit"), {{QStringLiteral("reason"), QStringLiteral("time up")}});
            app.quit();
        });
    }
    return app.exec();
}
