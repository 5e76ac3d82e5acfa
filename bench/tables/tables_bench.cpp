// A summary table at the worksheet's limit: count, mean, standard deviation, median and
// percentages of two weighted variates over three factors (10 x 20 x 50 levels) with margins,
// computed and laid out into a grid model. And tables of 10^5 and 10^6 cells: the mean of a
// variate with margins, two factors across the columns, over five factors of 10 and of 16
// levels (BM_ManyCells/5/10 and /5/16: time and memory grow with the cells, about tenfold) and
// over six factors of 10 levels (/6/10: each cell of a margin lists the cells it sums, so a
// factor more doubles what each cell of the table holds).
// pandas_pivot.py times pandas on the same data.
#include <benchmark/benchmark.h>

#include "bench/tables/bench_data.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/grid/grid_model.h"

namespace {

class QuietServices : public tolvar::tables::TableServices {
 public:
  void ShowMessage(std::string_view) override {}
  void AppendOutput(std::string_view) override {}
};

void BuildTable(const tolvar::tables::MemoryColumnSource& ws, tolvar::grid::GridModel& fg) {
  using namespace tolvar::tables;
  QuietServices services;
  TableCounter counter;
  TablesBackend e(ws, services, counter);
  e.AddFactors("X1 X2 X3");
  for (std::int32_t code : {kCount, kMean, kStdDev, kMedian}) e.AddStatistics("X4 X5", code, "X6", -1, 0, false);
  e.AddStatistics("", kPercent, "X6", -1, 0, false);
  e.bMargins = true;
  if (!e.FillTwoWayGrid(fg)) throw std::runtime_error("table not built");
}

void BM_SummaryTableWithMargins(benchmark::State& state) {
  const auto ws = tolvar::bench::MakeBenchWorksheet();
  for (auto _ : state) {
    tolvar::grid::GridModel fg;
    BuildTable(ws, fg);
    benchmark::DoNotOptimize(fg.Rows());
    state.counters["body_cells"] = static_cast<double>(fg.Rows() - fg.FixedRows()) * (fg.Cols() - fg.FixedCols());
  }
}
BENCHMARK(BM_SummaryTableWithMargins)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ManyCells(benchmark::State& state) {
  using namespace tolvar::tables;
  const auto factors = static_cast<std::int32_t>(state.range(0));
  const auto levels = static_cast<std::int32_t>(state.range(1));
  const auto ws = tolvar::bench::MakeWideWorksheet(factors, levels);
  std::string list;
  for (std::int32_t i = 1; i <= factors; ++i) list += "X" + std::to_string(i) + " ";
  for (auto _ : state) {
    QuietServices services;
    TableCounter counter;
    tolvar::grid::GridModel fg;
    TablesBackend e(ws, services, counter);
    e.AddFactors(list);
    e.AddStatistics("X" + std::to_string(factors + 1), kMean, "", -1, 0, false);
    e.bMargins = true;
    e.NumColFac = 2;
    if (!e.FillTwoWayGrid(fg)) throw std::runtime_error("table not built");
    benchmark::DoNotOptimize(fg.Rows());
    state.counters["cells"] = static_cast<double>(e.GetNewLength());
    state.counters["grid_cells"] = static_cast<double>(fg.Rows()) * fg.Cols();
  }
}
BENCHMARK(BM_ManyCells)->Args({5, 10})->Args({5, 16})->Args({6, 10})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
