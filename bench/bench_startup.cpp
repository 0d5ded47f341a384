// Start-up of Install's window against a bare QQuickView showing a 640 x 520 rectangle:
// time from process start to the first frame, and peak memory at that frame.
//
//   bench_startup [rounds=5]
//
// The driver starts this program again in one of two modes per measurement, in
// alternating order, and reports medians and ratios. "install" runs Install's start-up
// (application, settings, QML types, saved language, the window host with the real
// document) without the machine preparation, which would stop processes of the client.
// Both modes leave as soon as the first frame has been presented.
//
// The children run from a copy of this program in a folder beside a user data file
// without secrets, as a distribution folder holds one, so that the settings store would
// need the credential store for them. Each round runs in three environments: the
// caller's session bus (with the credential store, when the caller runs one), no bus
// (its socket missing), and one like pkexec's (no bus address, no runtime folder,
// PKEXEC_UID set, DISPLAY set).

#include "DTMainWindows.h"
#include "DataManager.h"
#include "FirstScreenPictures.h"
#include "ProgramShell.h"
#include "WindowPreload.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQmlComponent>
#include <QQuickItem>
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
int runInstall(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QApplication app(argc, argv);
    const ProgramShell::StartedProgram started = ProgramShell::startUp(installFirstScreenPictures());
    DTMainWindows window(nullptr, {{QStringLiteral("configuredInstallPath"), QString()}}, started.document->engine());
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
    if (mode == "install")
        return runInstall(argc, argv);

    QCoreApplication app(argc, argv);
    const int rounds = std::max(1, mode.toInt() > 0 ? mode.toInt() : 5);
    QTemporaryDir folder;
    const QString program = prepareFolder(folder);
    std::printf("rounds: %d\n", rounds);
    for (const Setting &setting : settings()) {
        std::vector<double> bareMs, installMs, bareKib, installKib, timeRatios;
        for (int i = 0; i < rounds; ++i) {
            // Alternate the order so neither mode always runs with a warmer cache.
            const QStringList order = i % 2 ? QStringList{QStringLiteral("install"), QStringLiteral("bare")}
                                            : QStringList{QStringLiteral("bare"), QStringLiteral("install")};
            for (const QString &m : order) {
                Sample s{};
                if (!measure(program, m, setting.env, s)) {
                    std::fprintf(stderr, "mode %s did not report a first frame (%s)\n", qPrintable(m), setting.name);
                    return 1;
                }
                (m == QLatin1String("bare") ? bareMs : installMs).push_back(s.ms);
                (m == QLatin1String("bare") ? bareKib : installKib).push_back(double(s.kib));
            }
            // The two starts of a round run back to back, so their ratio is spared the
            // drift of a shared machine's speed over the run.
            timeRatios.push_back(installMs.back() / bareMs.back());
        }
        const double bt = median(bareMs), it = median(installMs);
        const double bm = median(bareKib), im = median(installKib);
        std::sort(timeRatios.begin(), timeRatios.end());
        std::printf("[%s]\n", setting.name);
        std::printf("  bare QQuickView: first frame %.1f ms, peak %.0f KiB\n", bt, bm);
        std::printf("  Install window:  first frame %.1f ms, peak %.0f KiB\n", it, im);
        std::printf("  ratio time %.2fx (target <= 1.2x; middle half of the rounds %.2f-%.2fx), memory %.2fx (target <= 1.3x)\n",
                    median(timeRatios), timeRatios[timeRatios.size() / 4], timeRatios[timeRatios.size() * 3 / 4],
                    im / bm);
    }
    return 0;
}
