#pragma once

// The statistics the keystroke benches print, on samples in any unit; no Qt, no Windows.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <numeric>
#include <vector>

namespace dovrina::bench {

// The middle sample, or the mean of the two middle ones; 0 for none.
inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    if (v.size() % 2 != 0)
        return *mid;
    return (*mid + *std::max_element(v.begin(), mid)) / 2;
}

inline double mean(const std::vector<double>& v)
{
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// The sample at fraction `p` (0 to 1) of the sorted samples, rounded down: 1 is the largest.
inline double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// One side's keystrokes, in microseconds.
struct Samples {
    std::vector<double> digit; // "0" typed: "22" -> "220"
    std::vector<double> backspace; // "220" -> "22"

    std::vector<double> all() const
    {
        std::vector<double> both = digit;
        both.insert(both.end(), backspace.begin(), backspace.end());
        return both;
    }
};

// `micro`: how the console shows the microsecond sign (the Windows console may not show "µ").
inline void printSide(const char* name, const Samples& s, const char* micro)
{
    const std::vector<double> all = s.all();
    std::printf("%-22s median %7.1f %s  mean %7.1f %s  p90 %7.1f %s  p99 %7.1f %s  max %8.1f %s\n", name,
        median(all), micro, mean(all), micro, percentile(all, 0.9), micro, percentile(all, 0.99), micro,
        percentile(all, 1.0), micro);
    std::printf("%-22s \"0\" median %.1f %s, Backspace median %.1f %s\n", "", median(s.digit), micro,
        median(s.backspace), micro);
}

} // namespace dovrina::bench
