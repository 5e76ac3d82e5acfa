#pragma once
// What the benchmarks that open table windows offscreen share: a main window to hold them, an
// engine's services that say nothing, and the clocks (wall and processor time).

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "frontend/tables/engine/tables_backend.h"
#include "platform/ui/mdi.h"

namespace tolvar::bench {

using Clock = std::chrono::steady_clock;

class BenchMainFrame final : public ui::MdiFrame {
 public:
  BenchMainFrame() : MdiFrame("frmMain") {}

 protected:
  void CreateControls() override { Move(0, 0, 19200, 14400); }
};

class QuietTableServices final : public tables::TableServices {
 public:
  void ShowMessage(std::string_view) override {}
  void AppendOutput(std::string_view) override {}
};

inline double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The processor time of the whole process: on a busy machine the wall time waits for a core too.
inline double CpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One line: the median, best and worst of the times.
inline void PrintTimes(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%-44s median %8.1f ms   best %8.1f ms   worst %8.1f ms\n", what, times[times.size() / 2], times.front(),
              times.back());
}

}  // namespace tolvar::bench
