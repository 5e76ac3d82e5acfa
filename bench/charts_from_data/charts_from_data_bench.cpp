// Charts drawn from worksheet data at the worksheet's limit, offscreen: 50,175 rows, the
// variates Dir (bearings), Yield and Rain, the factors Site (20 levels) and Year (10).
//
//   charts_from_data_bench [runs] [--csv file]
//
// Times, each over `runs` runs (default 9), median and best in milliseconds:
// - the box statistics alone, as the peers compute them: the 600 groups of the three columns
//   by Site and Year from one pass, sorted, and each group's hinges, whiskers, outliers, mean,
//   standard deviation and count;
// - the BOX maker: "BOX X1,X2,X3;BY X4,X5", 600 boxes of about 84 values (grouping, sorting,
//   the box statistics, series and options);
// - the BOX message to the painted window: the graph windows' OpenGraphWindow (new window,
//   maker, Finish, Show) and one paint of its chart at 800 x 500 (grab), and that paint alone;
// - the FPL maker: the mean of Yield per Site and Year ("FPL X4;BY X5;STA 4,X2;BAR");
// - the ROS maker: Dir in 16 sectors by the 10 classes of Year ("ROS X1;BY X5;SEC 16").
// With --csv the data are also written as CSV (dir, yield, rain, site, year) for the peers
// (peers.py, peers.R).

#include <QApplication>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/table_window/offscreen_table_bench.h"
#include "bench/tables/bench_data.h"
#include "frontend/graphs/charts/box_plot.h"
#include "frontend/graphs/charts/factor_chart.h"
#include "frontend/graphs/charts/tests/memory_worksheet.h"
#include "frontend/graphs/charts/wind_rose.h"
#include "frontend/graphs/model/box_statistics.h"
#include "frontend/graphs/model/house_style.h"
#include "frontend/graphs/window/frm_graph.h"
#include "frontend/graphs/window/graph_windows.h"
#include "platform/ui/prompts.h"

namespace {

using namespace tolvar;
using namespace tolvar::graphs;
using tolvar::bench::Clock;
using tolvar::bench::Milliseconds;
using tolvar::bench::PrintTimes;

constexpr const char* kBox = "BOX X1,X2,X3;BY X4,X5";
constexpr const char* kFactor = "FPL X4;BY X5;STA 4,X2;BAR";
constexpr const char* kRose = "ROS X1;BY X5;SEC 16";

// Every message box is answered at once (a refused chart would show one: the run then fails).
class SilentPrompts final : public ui::Prompts {
 public:
  int messages = 0;

 protected:
  ui::Reply AskMessage(const ui::MessageRequest&) override {
    ++messages;
    return ui::Reply::Ok;
  }
  std::optional<std::string> AskInput(const ui::InputRequest&) override { return std::nullopt; }
  ui::FileChoice AskFile(const ui::FileRequest&) override { return {true, {}}; }
  std::optional<std::string> AskFolder(const ui::FolderRequest&) override { return std::nullopt; }
  std::optional<ui::FontChoice> AskFont(const ui::FontChoice&, const std::string&) override { return std::nullopt; }
  std::optional<ui::Colour> AskColour(const ui::Colour&, const std::string&) override { return std::nullopt; }
};

void Fill(charts::testing::MemoryWorksheet& sheet) {
  bench::SplitMix64 rng(bench::kSeed);
  std::vector<double> dir, yield, rain, site, year;
  for (std::int32_t r = 0; r < bench::kRows; ++r) {
    dir.push_back(std::floor(rng.Uniform() * 3600) / 10);
    yield.push_back(std::round(rng.Uniform() * 10000) / 100);
    rain.push_back(std::round(rng.Uniform() * rng.Uniform() * 5000) / 100);
    site.push_back(static_cast<double>(1 + rng.Next() % 20));
    year.push_back(static_cast<double>(1 + rng.Next() % 10));
  }
  const auto labels = [](const char* stem, int n) {
    std::vector<std::string> l;
    for (int i = 1; i <= n; ++i) l.push_back(stem + std::to_string(i));
    return l;
  };
  sheet.columns.AddVariate(1, "Dir", dir);
  sheet.columns.AddVariate(2, "Yield", yield);
  sheet.columns.AddVariate(3, "Rain", rain);
  sheet.columns.AddFactor(4, "Site", site, labels("S", 20));
  sheet.columns.AddFactor(5, "Year", year, labels("Y", 10));
}

void WriteCsv(const charts::testing::MemoryWorksheet& sheet, const char* path) {
  std::ofstream out(path);
  out << "dir,yield,rain,site,year\n";
  const auto& c = sheet.columns.columns;
  for (std::size_t r = 0; r < static_cast<std::size_t>(bench::kRows); ++r)
    out << c.at(1).values[r] << ',' << c.at(2).values[r] << ',' << c.at(3).values[r] << ',' << c.at(4).values[r]
        << ',' << c.at(5).values[r] << '\n';
}

// Times `make` on a chart fresh from SetDefaults each run; the caption says what was drawn.
template <typename Make>
std::vector<double> TimeMaker(int runs, Make make, std::string& caption, std::size_t& series) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    Chart chart;
    SetDefaults(chart, false, 0);
    const Clock::time_point start = Clock::now();
    const charts::ChartOutcome outcome = make(chart);
    times.push_back(Milliseconds(Clock::now() - start));
    if (!outcome.Drawn()) {
      std::fprintf(stderr, "refused: %s\n", outcome.error.c_str());
      std::exit(1);
    }
    caption = outcome.caption;
    series = chart.series.size();
  }
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int runs = 9;
  const char* csv = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--csv" && i + 1 < argc) csv = argv[++i];
    else runs = std::max(1, std::atoi(argv[i]));
  }
  charts::testing::MemoryWorksheet sheet;
  Fill(sheet);
  if (csv) WriteCsv(sheet, csv);
  std::mt19937 jitter(1);
  const charts::ChartSources sources = sheet.Sources(&jitter);

  std::vector<double> statistics;
  double checksum = 0;
  for (int run = 0; run < runs; ++run) {
    const Clock::time_point start = Clock::now();
    const tables::DataView data(sheet.columns);
    const charts::BoxFactor factors[] = {{4, 20}, {5, 10}};
    const charts::BoxGrouping grouping(data, factors);
    for (const std::int32_t column : {1, 2, 3})
      for (const std::vector<double>& group : grouping.Values(column)) {
        if (group.empty()) continue;
        const charts::BoxSummary summary = charts::SummariseBox(group);
        const BoxStatistics box = ComputeBoxStatistics(group, 1.5);
        checksum += box.median + summary.mean.value_or(0) + static_cast<double>(box.mild.size());
      }
    statistics.push_back(Milliseconds(Clock::now() - start));
  }
  std::printf("box statistics of 600 groups (checksum %.6g)\n", checksum);
  PrintTimes("BOX statistics", statistics);

  std::string caption;
  std::size_t series = 0;
  const auto box = TimeMaker(
      runs,
      [&](Chart& chart) {
        charts::BoxPlotState state;
        return charts::CreateBoxPlot(kBox, sources, "Graph1", chart, state);
      },
      caption, series);
  std::printf("%s: %zu series\n", caption.c_str(), series);
  PrintTimes("BOX maker", box);

  bench::BenchMainFrame frame;
  frame.Show();
  SilentPrompts prompts;
  GraphWindowFamily family(GraphWindowServices{
      frame, prompts, {}, {}, {}, [](ui::Form& window, int, bool) { window.Move(0, 0, 13500, 9000); }, {}, {}, {}, {},
      {}, {}, {}, [&]() -> const worksheet::WorksheetView* { return &sheet.view; },
      [&]() -> const worksheet::ColumnSource* { return &sheet.columns; }});
  std::vector<double> painted, paint;
  for (int run = 0; run < runs; ++run) {
    const Clock::time_point start = Clock::now();
    family.OpenGraphWindow(kBox);
    if (family.Windows().empty()) return 1;
    frmGraph& window = *family.Windows().back();
    QWidget* picture = window.FindControl("MSChart1")->Widget();
    picture->resize(800, 500);
    const Clock::time_point painting = Clock::now();
    picture->grab();
    const Clock::time_point end = Clock::now();
    painted.push_back(Milliseconds(end - start));
    paint.push_back(Milliseconds(end - painting));
    window.Unload();
  }
  if (prompts.messages != 0) return 1;
  PrintTimes("BOX paint of the window's chart (800 x 500)", paint);
  PrintTimes("BOX message to painted window (800 x 500)", painted);

  const auto factor = TimeMaker(
      runs, [&](Chart& chart) { return charts::HandleFactorPlotCommand(kFactor, sources, "Graph2", chart); }, caption,
      series);
  std::printf("%s: %zu series\n", caption.c_str(), series);
  PrintTimes("FPL maker (mean per Site and Year)", factor);

  const auto rose = TimeMaker(
      runs, [&](Chart& chart) { return charts::CreateWindrose(kRose, sources, "Graph3", chart); }, caption, series);
  std::printf("%s: %zu series\n", caption.c_str(), series);
  PrintTimes("ROS maker (16 sectors x 10 classes)", rose);
  return 0;
}
