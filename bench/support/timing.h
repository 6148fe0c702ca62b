// Timing helpers the benchmarks share: milliseconds since a moment, and
// the median of repeated rounds with the fastest and slowest beside it.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

inline double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now() - start)
      .count();
}

struct Spread {
  double median, min, max;
};

inline Spread SpreadOf(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.front(), ms.back()};
}

}  // namespace bench
