// An average as a percentage of its allowed range, before any rounding: the graph and the report
// each round it their own way.
#pragma once

#include <cstdint>

namespace tw {

inline double PercentOfRange(std::int64_t sum, std::int64_t count, double lo, double hi) {
    const double average = static_cast<double>(sum) / static_cast<double>(count);
    return (average - lo) / (hi - lo) * 100;
}

}  // namespace tw
