#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>

/// One line of the benchmarks' shared table: a figure beside its floor or anchor, both
/// measured in the same run, and the ratio of each round's pair as median, min and max.
/// scripts/bench prints the header once and the lines of every benchmark under it.
struct BenchRow
{
    QString figure;
    QString unit;
    QList<double> values;  // the figure, one per round
    QList<double> anchors; // its floor or anchor, one per round (or one for a fixed budget)
    QString target;        // e.g. "<= 1.2"

    static double median(QList<double> v)
    {
        if (v.isEmpty())
            return 0;
        std::sort(v.begin(), v.end());
        const qsizetype n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    void print() const
    {
        QList<double> ratios;
        for (qsizetype i = 0; i < values.size(); ++i) {
            const double anchor = anchors.value(anchors.size() == 1 ? 0 : i);
            ratios.append(anchor != 0 ? values[i] / anchor : 0);
        }
        const auto [lowest, highest] = std::minmax_element(ratios.cbegin(), ratios.cend());
        std::printf("| %s | %.4g %s | %.4g %s | %.3f | %.3f | %.3f | %s | %lld |\n",
                    qPrintable(figure), median(values), qPrintable(unit), median(anchors),
                    qPrintable(unit), median(ratios), ratios.isEmpty() ? 0 : *lowest,
                    ratios.isEmpty() ? 0 : *highest, qPrintable(target), qint64(values.size()));
        std::fflush(stdout);
    }
};

/// The rounds a benchmark's command line asks for: `--rounds N`, one with `--short`.
inline int benchRounds(const QStringList &arguments, int fallback)
{
    if (arguments.contains(QStringLiteral("--short")))
        return 1;
    const qsizetype at = arguments.indexOf(QStringLiteral("--rounds"));
    return at > 0 ? arguments.value(at + 1).toInt() : fallback;
}

/// The machine's load average over the last minute, or -1 where it cannot be read.
inline double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readLine().split(' ').value(0).toDouble();
}

/// A line under a group of rows: the load average (1 minute) as the group started and as it
/// ended, since the figures beside it are only as steady as the machine was.
inline void printLoad(const QString &group, double atStart)
{
    std::printf("| *%s: load average %.2f at the start, %.2f at the end* | | | | | | | |\n",
                qPrintable(group), atStart, loadAverage());
    std::fflush(stdout);
}
