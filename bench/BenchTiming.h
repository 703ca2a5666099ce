// Timing for the benchmarks: the median of repeated runs of a piece of work.
#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace qkw::bench {

inline std::vector<double> timesMs(int rounds, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times;
}

inline double medianMs(int rounds, const std::function<void()> &work)
{
    const std::vector<double> times = timesMs(rounds, work);
    return times[times.size() / 2];
}

// The fastest run: on a shared machine the least disturbed one.
inline double bestMs(int rounds, const std::function<void()> &work)
{
    return timesMs(rounds, work).front();
}

} // namespace qkw::bench
