// Start-up of Install's window against a bare QQuickView showing a 640 x 520 rectangle:
// time from process start to the first frame, and peak memory at that frame.
//
//   bench_startup [rounds=5]
//
// The driver starts this program again in one of three modes per measurement, in
// rotating order, and reports medians and ratios. "install" runs Install's start-up
// (application, settings, QML types, saved language, the window host with the real
// document) without the machine preparation, which would stop processes of the client;
// "install-store-first" also asks the credential store before the window is built.
// Every mode leaves as soon as the first frame has been presented.
//
// The children run from a copy of this program in a folder beside a user data file
// without secrets, as a distribution folder holds one, so that the settings store would
// need the credential store for them. Each round runs in three environments: the
// caller's session bus (with the credential store, when the caller runs one), no bus
// (its socket missing), and one like pkexec's (no bus address, no runtime folder,
// PKEXEC_UID set, DISPLAY set).

#include "DTMainWindows.h"
#include "DataManager.h"
#include "InstallSequence.h"
#include "ProgramShell.h"
#include "WindowPreload.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QMap>
#include <QQuickView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

qint64 peakRssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Prints the peak memory the moment the window has presented its first frame (the
// software renderer swaps on the GUI thread), so work the program queues for after that
// frame is not counted, then leaves.
void reportFirstFrame(QQuickWindow *window)
{
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
        static bool reported = false;
        if (reported)
            return;
        reported = true;
        std::printf("FRAME %lld\n", static_cast<long long>(peakRssKiB()));
        std::fflush(stdout);
        // Leaves at once, so that a profile of this process covers the start-up only.
        std::_Exit(0);
    }, Qt::DirectConnection);
}

int runBare(int argc, char **argv)
{
    QApplication app(argc, argv);
    QQuickView view;
    QQmlComponent component(view.engine());
    component.setData("import QtQuick 2.12\nRectangle { width: 640; height: 520; color: \"#306867\" }", QUrl());
    auto *item = qobject_cast<QQuickItem *>(component.create());
    view.setContent(QUrl(), &component, item);
    reportFirstFrame(&view);
    view.show();
    return app.exec();
}

// Install's entry without the machine preparation, which would stop processes named
// like the client.
// With `askStoreFirst`, the secrets are looked up before the window is built, as the
// settings store did before it waited for the first frame.
int runInstall(int argc, char **argv, bool askStoreFirst)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QApplication app(argc, argv);
    qmlRegisterType<InstallSequence>("ORV.InstallSequence", 1, 0, "InstallSequence");
    const ProgramShell::StartedProgram started = ProgramShell::startUp();
    if (askStoreFirst) {
        started.settings->releaseSecretLookups();
        started.settings->getUserInfo();
    }
    DTMainWindows window(nullptr,
                         {{QStringLiteral("configuredInstallPath"), QString()},
                          {QStringLiteral("configuredAutoStart"), true},
                          {QStringLiteral("configuredShortcut"), true}},
                         started.document->engine());
    reportFirstFrame(&window);
    return app.exec();
}

struct Sample {
    double ms;
    qint64 kib;
};

struct Setting {
    const char *name;
    QProcessEnvironment env;
};

QVector<Setting> settings()
{
    const QProcessEnvironment caller = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment noBus = caller;
    noBus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/orv-bench-bus"));
    noBus.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    QProcessEnvironment elevated = caller;
    elevated.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    elevated.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    elevated.insert(QStringLiteral("PKEXEC_UID"), QStringLiteral("1000"));
    if (!elevated.contains(QStringLiteral("DISPLAY")))
        elevated.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    return {{"session bus", caller}, {"no bus", noBus}, {"pkexec-like", elevated}};
}

// A distribution-like folder: a copy of this program beside a user data file that
// leaves the secrets to the credential store.
QString prepareFolder(const QTemporaryDir &dir)
{
    const QString program = dir.filePath(QStringLiteral("bench_startup"));
    QFile::copy(QCoreApplication::applicationFilePath(), program);
    QFile settings(dir.filePath(QStringLiteral("OrvData.json")));
    if (settings.open(QIODevice::WriteOnly))
        settings.write(R"({"userName":"bench@example.org","softUseLanguage":"_en","isAutoLogin":true})");
    return program;
}

bool measure(const QString &program, const QString &mode, const QProcessEnvironment &base, Sample &out)
{
    QProcess child;
    QProcessEnvironment env = base;
    // No network: every address points at a closed local port.
    for (const char *name : {"ORV_API_DOMAIN", "ORV_DISCOVERY_URL_US", "ORV_DISCOVERY_URL_EU",
                             "ORV_DISCOVERY_URL_CA", "ORV_DISCOVERY_URL_KR", "ORV_PUBLIC_IP_URL", "ORV_TEST_URL"})
        env.insert(QLatin1String(name), QStringLiteral("http://127.0.0.1:9/x"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    child.start(program, {mode});
    QByteArray line;
    while (!line.contains('\n') && child.waitForReadyRead(30000))
        line += child.readAllStandardOutput();
    out.ms = clock.nsecsElapsed() / 1e6;
    child.waitForFinished(10000);
    if (!line.startsWith("FRAME "))
        return false;
    out.kib = line.mid(6).trimmed().toLongLong();
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "bare")
        return runBare(argc, argv);
    if (mode == "install" || mode == "install-store-first")
        return runInstall(argc, argv, mode == "install-store-first");

    QCoreApplication app(argc, argv);
    const int rounds = std::max(1, mode.toInt() > 0 ? mode.toInt() : 5);
    QTemporaryDir folder;
    const QString program = prepareFolder(folder);
    std::printf("rounds: %d\n", rounds);
    const QStringList modes{QStringLiteral("bare"), QStringLiteral("install"), QStringLiteral("install-store-first")};
    for (const Setting &setting : settings()) {
        QMap<QString, std::vector<double>> ms, kib, ratios;
        for (int i = 0; i < rounds; ++i) {
            // Rotate the order so no mode always runs with a warmer cache.
            QMap<QString, double> round;
            for (int k = 0; k < modes.size(); ++k) {
                const QString &m = modes.at((i + k) % modes.size());
                Sample s{};
                if (!measure(program, m, setting.env, s)) {
                    std::fprintf(stderr, "mode %s did not report a first frame (%s)\n", qPrintable(m), setting.name);
                    return 1;
                }
                ms[m].push_back(s.ms);
                kib[m].push_back(double(s.kib));
                round[m] = s.ms;
            }
            // The starts of a round run back to back, so their ratios are spared the drift
            // of a shared machine's speed over the run.
            for (const QString &m : modes)
                ratios[m].push_back(round[m] / round[QStringLiteral("bare")]);
        }
        std::printf("[%s]\n", setting.name);
        const double bareKib = median(kib[QStringLiteral("bare")]);
        for (const QString &m : modes) {
            std::vector<double> r = ratios[m];
            std::sort(r.begin(), r.end());
            std::printf("  %-20s first frame %7.1f ms, peak %6.0f KiB; time %.2fx (middle half %.2f-%.2fx), memory %.2fx\n",
                        qPrintable(m), median(ms[m]), median(kib[m]), median(r), r[r.size() / 4], r[r.size() * 3 / 4],
                        median(kib[m]) / bareKib);
        }
    }
    std::printf("targets for install: time <= 1.5x, memory <= 1.3x the bare view\n");
    return 0;
}
