/*
 * Checks SystemMetrics' arithmetic with fixed inputs. cpuPercent turns two CPU-time samples into a
 * truncated whole percentage, and usedGiB turns total and available bytes into used GiB truncated
 * to hundredths.
 */
#include "SystemMetrics.h"

#include <QtTest>

// The arithmetic behind the processor and memory figures.
class TestOperatingMetrics : public QObject
{
    Q_OBJECT

private slots:
    void cpuPercent_data()
    {
        QTest::addColumn<quint64>("idle");
        QTest::addColumn<quint64>("kernel");
        QTest::addColumn<quint64>("user");
        QTest::addColumn<double>("percent");
        // Differences over the sample; kernel includes idle.
        QTest::newRow("idle") << quint64(100) << quint64(100) << quint64(0) << 0.0;
        // Busy time is kernel plus user minus idle, 80 + 20 - 75 = 25, out of a total of 100, so
        // the result is 25.
        QTest::newRow("quarter") << quint64(75) << quint64(80) << quint64(20) << 25.0;
        // The total is 2 + 1 = 3 with 1 busy, and 33.33 truncates to 33.
        QTest::newRow("truncated") << quint64(2) << quint64(2) << quint64(1) << 33.0;
        QTest::newRow("fully busy") << quint64(0) << quint64(40) << quint64(60) << 100.0;
        // No elapsed time gives 0 instead of dividing by zero.
        QTest::newRow("no time passed") << quint64(0) << quint64(0) << quint64(0) << 0.0;
    }

    void cpuPercent()
    {
        QFETCH(quint64, idle);
        QFETCH(quint64, kernel);
        QFETCH(quint64, user);
        QFETCH(double, percent);
        const SystemMetrics::CpuTimes before{1000, 5000, 3000};
        const SystemMetrics::CpuTimes after{1000 + idle, 5000 + kernel, 3000 + user};
        QCOMPARE(SystemMetrics::cpuPercent(before, after), percent);
    }

    void usedGiB_data()
    {
        QTest::addColumn<quint64>("used");
        QTest::addColumn<double>("gib");
        const quint64 mib = quint64(1) << 20;
        QTest::newRow("8.5 GiB") << quint64(8704) * mib << 8.5;
        // 2047 MiB is 1.999 GiB, which truncates down to 1.99.
        QTest::newRow("truncated to hundredths") << quint64(2047) * mib << 1.99;
        QTest::newRow("nothing") << quint64(0) << 0.0;
    }

    void usedGiB()
    {
        QFETCH(quint64, used);
        QFETCH(double, gib);
        const quint64 total = quint64(16) << 30;
        QCOMPARE(SystemMetrics::usedGiB(total, total - used), gib);
        // Available memory above the total gives 0 instead of wrapping the unsigned difference.
        QCOMPARE(SystemMetrics::usedGiB(used, used + 1), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestOperatingMetrics)
#include "tst_operating_metrics.moc"
