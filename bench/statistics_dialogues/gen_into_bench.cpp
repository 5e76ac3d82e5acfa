// The random samples dialogue's into columns on a worksheet of 10,000 columns, every second one
// empty (held in memory: a worksheet file holds fewer): a number of samples of 5,000 typed key
// by key ("5", "50", "500", "5000"), each change proposing that many empty columns
// (FreeColumnsForCount, as the dialogue's ProposeFreeColumnsFor rule does).
//
//   gen_into_bench [runs] [--csv file]
//
// Times over `runs` runs (default 9), median and best in milliseconds, per keystroke and for
// the four together. With --csv the same 10,000 columns (100 rows; the empty ones blank) are
// written for gen_into_pandas.py, which finds the first 5,000 empty columns with pandas.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/statistics_dialogues/bench_runs.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/view/worksheet_view.h"

namespace {

using namespace tolvar;
using bench::Clock;
using bench::Milliseconds;
using bench::PrintTimes;

constexpr std::int32_t kColumns = 10000;
constexpr std::int32_t kRows = 100;

// Odd columns hold kRows values, even ones are empty; no other kind has elements.
class HalfEmptyWorksheet final : public worksheet::WorksheetView {
 public:
  std::string CurrentWorksheetPath() const override { return "half.wor"; }
  std::int32_t GetAValue(int dataType, int index) const override {
    return dataType == 3 && index == 0 ? kColumns : dataType == 3 && index == 1 ? kRows : 0;
  }
  std::int32_t GetCValue(int) const override { return 0; }
  std::string GetXValue(int, int) const override { return {}; }
  std::string GetTitle() const override { return {}; }
  double GetMissingValue(int) const override { return -9999; }
  std::int32_t GetElementLength(int dataType, std::int32_t n) const override {
    return dataType == 3 && n >= 1 && n <= kColumns && n % 2 == 1 ? kRows : 0;
  }
  std::string GetElementType(int dataType, std::int32_t n) const override {
    return GetElementLength(dataType, n) > 0 ? "V" : "";
  }
  std::int32_t GetElementLock(int, std::int32_t) const override { return 0; }
  std::int32_t GetElementDf(int, std::int32_t) const override { return 0; }
  std::string GetElementPointers(int, std::int32_t) const override { return "0"; }
  std::int32_t GetElementLabel(int, std::int32_t) const override { return 0; }
  worksheet::WorksheetValue GetDataValue(int, std::int32_t, std::int32_t) const override {
    return worksheet::NullValue{};
  }
  std::string GetLabelValues(std::int32_t) const override { return {}; }
  std::string GetFactorValues(std::int32_t) const override { return {}; }
  std::int32_t GetNoOfFactorLevels(std::int32_t) const override { return 0; }
  std::string GetColumnName(std::int32_t) const override { return {}; }
  std::int32_t GetColumnNoFromName(std::string_view) const override { return 0; }
  std::int32_t GetCurrentColumnNo() const override { return 0; }
};

void WriteColumns(const std::string& path) {
  std::ofstream csv(path);
  for (std::int32_t c = 1; c <= kColumns; ++c) csv << (c > 1 ? "," : "") << 'X' << c;
  csv << '\n';
  for (std::int32_t r = 0; r < kRows; ++r) {
    for (std::int32_t c = 1; c <= kColumns; ++c) {
      if (c > 1) csv << ',';
      if (c % 2 == 1) csv << r + c;
    }
    csv << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto [runs, csv] = bench::ParseBenchRuns(argc, argv);
  const HalfEmptyWorksheet ws;
  if (!csv.empty()) WriteColumns(csv);
  const std::vector<std::string> keys = {"5", "50", "500", "5000"};
  std::vector<std::vector<double>> times(keys.size());
  std::vector<double> all;
  std::string into;
  for (int run = 0; run < runs; ++run) {
    const Clock::time_point start = Clock::now();
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const Clock::time_point key = Clock::now();
      into = dialogues::FreeColumnsForCount(ws, keys[k]);
      times[k].push_back(Milliseconds(Clock::now() - key));
    }
    all.push_back(Milliseconds(Clock::now() - start));
  }
  std::printf("%d columns, every second one empty: \"5000\" proposes %d columns (%s ... )\n", kColumns,
              worksheet::CountElements(into), into.substr(0, 24).c_str());
  for (std::size_t k = 0; k < keys.size(); ++k) PrintTimes("keystroke to \"" + keys[k] + "\"", times[k], 3);
  PrintTimes("the four keystrokes", all, 3);
  return 0;
}
