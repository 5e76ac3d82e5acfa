#pragma once
// What the statistics dialogue benchmarks share: their arguments ("[runs] [--csv file]": the
// number of timed runs, 9 unless given, and a file to write the same data into for the outside
// peer) and how they print a timing (median and best of the runs, in milliseconds).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct BenchRuns {
  int runs = 9;
  std::string csv;  // "" when no --csv
};

inline BenchRuns ParseBenchRuns(int argc, char** argv) {
  BenchRuns parsed;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--csv" && i + 1 < argc) parsed.csv = argv[++i];
    else parsed.runs = std::max(1, std::atoi(argv[i]));
  }
  return parsed;
}

// One line: what was timed, its median and best, with `decimals` places.
inline void PrintTimes(std::string_view what, std::vector<double> times, int decimals = 2) {
  std::sort(times.begin(), times.end());
  std::printf("%-44.*s median %9.*f ms   best %9.*f ms\n", static_cast<int>(what.size()), what.data(), decimals,
              times[times.size() / 2], decimals, times.front());
}

}  // namespace tolvar::bench
