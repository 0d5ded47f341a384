// Folder copy throughput: Operating::copyDirectoryFiles and the staged install over an
// earlier installation against `cp -a` of the same generated tree, and TreeRemoval against
// `rm -rf` of it, in the same run. See bench/README.md.
#include "Operating.h"
#include "StagedInstall.h"
#include "TreeRemoval.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtDebug>

#include <algorithm>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

QTextStream out(stdout);

// Deterministic, incompressible-looking content, so that no file system shortcut applies.
struct Random {
    quint64 state;
    quint64 next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
};

void writeFile(const QString &path, qint64 size, Random &rng)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    std::vector<quint64> block(1 << 15);
    for (qint64 left = size; left > 0;) {
        for (quint64 &w : block)
            w = rng.next();
        const qint64 n = std::min<qint64>(left, qint64(block.size() * sizeof(quint64)));
        f.write(reinterpret_cast<const char *>(block.data()), n);
        left -= n;
    }
}

// A distribution-like tree: three folder levels, a few large programs and libraries,
// some medium resources, and many small files (translations, pictures, scripts).
qint64 generateTree(const QString &root, int *fileCount)
{
    Random rng{0x9e3779b97f4a7c15ull};
    std::vector<qint64> sizes = {50, 40, 30, 25, 20, 15};
    for (qint64 &mb : sizes)
        mb <<= 20;
    for (int i = 0; i < 40; ++i)
        sizes.push_back(qint64(1 + rng.next() % 4) << 20);
    while (sizes.size() < 2000)
        sizes.push_back(1024 + qint64(rng.next() % (40 * 1024)));

    QStringList folders{root};
    for (int a = 0; a < 8; ++a) {
        const QString level1 = root + QStringLiteral("/lib%1").arg(a);
        folders << level1;
        for (int b = 0; b < 4; ++b) {
            const QString level2 = level1 + QStringLiteral("/res%1").arg(b);
            folders << level2 << level2 + QStringLiteral("/data");
        }
    }
    for (const QString &folder : folders)
        QDir().mkpath(folder);

    qint64 total = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const QString folder = folders.at(int(i % size_t(folders.size())));
        writeFile(folder + QStringLiteral("/file%1.bin").arg(i), sizes[i], rng);
        total += sizes[i];
    }
    *fileCount = int(sizes.size());
    return total;
}

// What a QFile::copy walk costs, for comparison with the copier's own file copy.
bool qfileCopyTree(const QString &from, const QString &to)
{
    if (!QDir().mkdir(to))
        return false;
    for (const QFileInfo &info : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString dest = to + QLatin1Char('/') + info.fileName();
        if (info.isDir() ? !qfileCopyTree(info.filePath(), dest) : !QFile::copy(info.filePath(), dest))
            return false;
    }
    return true;
}

// Seconds for one copy. Dirty pages of the previous round are written back first so
// that no run pays for another's write-back; the copies themselves do not sync.
double timeOnce(const std::function<bool()> &copy)
{
    ::sync();
    QElapsedTimer timer;
    timer.start();
    if (!copy())
        qFatal("copy failed");
    return double(timer.nsecsElapsed()) / 1e9;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The copier's own debug lines would only add noise to the timing.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (type != QtDebugMsg)
            QTextStream(stderr) << msg << '\n';
    });
    const QStringList args = app.arguments();
    const int rounds = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 3;
    const QString base = args.size() > 2 ? args.at(2) : QDir::tempPath();

    QTemporaryDir work(base + QStringLiteral("/bench_copy-XXXXXX"));
    if (!work.isValid())
        qFatal("cannot create a work folder under %s", qPrintable(base));
    const QString source = work.filePath(QStringLiteral("dist"));
    int files = 0;
    const qint64 bytes = generateTree(source, &files);
    out << "tree: " << files << " files, " << (bytes >> 20) << " MiB, under " << work.path() << "\n";

    Operating operating;
    const QString target = work.filePath(QStringLiteral("copy"));
    std::vector<double> ours, cp, qfile, staged, swaps, cpBeside, rm, removal, removalCounted;
    const QString installed = work.filePath(QStringLiteral("OrvVPN"));
    for (int r = 0; r < rounds; ++r) {
        // Alternating order, every run from the same warm page cache of the source.
        cp.push_back(timeOnce([&] {
            return QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), source, target}) == 0;
        }));
        QDir(target).removeRecursively();
        ours.push_back(timeOnce([&] { return operating.copyDirectoryFiles(source, target, true); }));
        QDir(target).removeRecursively();
        qfile.push_back(timeOnce([&] { return qfileCopyTree(source, target); }));
        QDir(target).removeRecursively();
        // An earlier installation of the same tree is in place (untimed). The staged install
        // copies beside it, links nothing (every name is the distribution's) and swaps; the
        // earlier installation is removed afterwards, as the installer does in the background.
        // Its baseline, `cp -a` into an empty folder, runs in the same state of the machine
        // (a virtual disk writes the previous copy back slowly after a sync), and the two
        // take turns going first.
        if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), source, installed}) != 0)
            qFatal("cp -a failed");
        StagedInstall install(source, installed);
        double swap = 0;
        const auto stagedRun = [&] {
            staged.push_back(timeOnce([&] {
                if (!install.stage())
                    return false;
                QElapsedTimer swapTimer;
                swapTimer.start();
                const bool ok = install.swap();
                swap = double(swapTimer.nsecsElapsed()) / 1e9;
                return ok;
            }));
            swaps.push_back(swap);
        };
        const auto cpRun = [&] {
            cpBeside.push_back(timeOnce([&] {
                return QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), source, target}) == 0;
            }));
            QDir(target).removeRecursively();
        };
        if (r % 2 == 0) {
            stagedRun();
            cpRun();
        } else {
            cpRun();
            stagedRun();
        }
        if (!install.removePrevious())
            qFatal("cannot remove the earlier installation");
        QDir(installed).removeRecursively();

        // Three copies of the tree (untimed), removed by `rm -rf`, by TreeRemoval, and by
        // TreeRemoval with a progress callback (one more walk to count), in turns.
        const QStringList copies{work.filePath(QStringLiteral("rm")), work.filePath(QStringLiteral("removal")),
                                 work.filePath(QStringLiteral("counted"))};
        for (const QString &copy : copies) {
            if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), source, copy}) != 0)
                qFatal("cp -a failed");
        }
        qint64 reported = 0;
        const std::vector<std::function<void()>> removals{
            [&] {
                rm.push_back(timeOnce([&] {
                    return QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), copies.at(0)}) == 0;
                }));
            },
            [&] { removal.push_back(timeOnce([&] { return TreeRemoval().remove(copies.at(1)); })); },
            [&] {
                removalCounted.push_back(timeOnce([&] {
                    TreeRemoval counted;
                    counted.onProgress = [&reported](qint64 removed, qint64) { reported = removed; };
                    return counted.remove(copies.at(2));
                }));
            },
        };
        for (size_t i = 0; i < removals.size(); ++i)
            removals[(i + size_t(r)) % removals.size()]();
        out << "round " << r + 1 << ": cp -a " << cp.back() << " s, copyDirectoryFiles " << ours.back()
            << " s, QFile::copy walk " << qfile.back() << " s; beside an earlier installation: cp -a "
            << cpBeside.back() << " s, staged install " << staged.back() << " s (swap " << swap * 1000
            << " ms); rm -rf " << rm.back() * 1000 << " ms, TreeRemoval " << removal.back() * 1000
            << " ms, with progress " << removalCounted.back() * 1000 << " ms (" << reported << " entries)\n";
        out.flush();
    }

    const double mib = double(bytes) / (1 << 20);
    const double tCp = median(cp), tOurs = median(ours), tQfile = median(qfile);
    out << "median throughput: cp -a " << mib / tCp << " MiB/s, copyDirectoryFiles " << mib / tOurs
        << " MiB/s, QFile::copy walk " << mib / tQfile << " MiB/s\n";
    out << "ratio copyDirectoryFiles / cp -a (throughput): " << tCp / tOurs << "\n";
    out << "ratio QFile::copy walk / cp -a (throughput): " << tCp / tQfile << "\n";
    out << "ratio staged install over an earlier installation / cp -a into an empty folder (time): "
        << median(staged) / median(cpBeside) << "\n";
    out << "swap (median): " << median(swaps) * 1000 << " ms\n";
    out << "removal (median): rm -rf " << median(rm) * 1000 << " ms, TreeRemoval " << median(removal) * 1000
        << " ms, with progress " << median(removalCounted) * 1000 << " ms\n";
    out << "ratio TreeRemoval / rm -rf (time): " << median(removal) / median(rm) << "\n";
    out << "ratio TreeRemoval with progress / rm -rf (time): " << median(removalCounted) / median(rm) << "\n";
    return 0;
}
