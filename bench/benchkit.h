#pragma once
// Median wall time of repeated runs, and a line that sets it beside its reference.
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

inline double medianMicroseconds(int runs, const std::function<void()>& body)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        body();
        times.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[std::size_t(runs / 2)];
}

// One line, tab-separated: what, its microseconds, the reference, its microseconds, the ratio
// (scripts/bench gathers the lines of repeated runs into its report).
inline void report(const char* what, double us, const char* reference, double referenceUs)
{
    std::printf("%s\t%.1f\t%s\t%.1f\t%.3f\n", what, us, reference, referenceUs, us / referenceUs);
    std::fflush(stdout);
}

// Resident memory of this process in KiB, from /proc (0 where there is none).
inline long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}
