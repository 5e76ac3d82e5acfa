// Summary Tables at the worksheet's limit, from OK to the painted table window, offscreen.
//
//   table_dialogues_bench [runs]
//
// The worksheet of bench/tables/bench_data.h: 50,175 rows, factors Region, Site and Plot of 10,
// 20 and 50 levels, the variate Yield with 5 % missing values. The Summary Tables form is filled
// as a user fills it (factors X1 X2 X3, summary column X4, Counts, Means, Medians and
// St. Deviations, margins, one column factor) and one run times its OK: the new table window
// with its own engine, the table built and laid out, the window sized, shown and painted once
// (grab). The steps are timed too: OK until the window is asked to show itself (engine and
// layout), and from there to the painted window; and the processor time of the whole, which a
// busy machine does not stretch. Prints the median and best milliseconds over `runs` runs
// (default 9).

#include <QApplication>
#include <QMdiArea>
#include <QPixmap>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <vector>

#include "bench/table_window/offscreen_table_bench.h"
#include "bench/tables/bench_data.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/tables/summary/dlg_summary_tables.h"
#include "frontend/tables/window/model/table_host.h"
#include "frontend/tables/window/table_windows.h"
#include "platform/system/desktop.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/help.h"
#include "platform/ui/printing/print_service.h"

namespace {

using namespace tolvar;
using tolvar::bench::Clock;
using tolvar::bench::CpuMilliseconds;
using tolvar::bench::Milliseconds;
using tables::window::frmTable;

// A real table window as the dialogues see one, made in the window's documented order: a new
// window with a new engine, its grid (whose first use loads it), then the dialogue's layout,
// caption, size and Show.
class WindowHost final : public tables::window::TableHost {
 public:
  WindowHost(frmTable& window, Clock::time_point& shown) : window(window), shown_(shown) {}
  bool HasEngine() const override { return true; }
  tables::TablesBackend& Engine() override { return *window.Backend; }
  grid::GridModel& Grid() override { return window.fg(); }
  void SetCaption(const std::string& caption) override { window.SetCaption(caption); }
  void AdjustWindowSizeToTable() override { window.AdjustWindowSizeToTable(); }
  void ShowTable() override {
    shown_ = Clock::now();
    window.Show();
  }
  void SortSeriesByFactor(const std::string&, const std::vector<std::pair<std::string, std::string>>&, int) override {}
  frmTable& window;

 private:
  Clock::time_point& shown_;
};

class WindowMaker final : public tables::window::TableWindowMaker {
 public:
  explicit WindowMaker(tables::window::TableWindowList& list) : list_(list) {}
  tables::window::TableHost& NewTableWindow() override {
    frmTable& window = list_.NewWindow();
    window.WithBackend = true;
    window.Backend = list_.NewEngine();
    return hosts.emplace_back(window, shown);
  }
  void DropTableWindow(tables::window::TableHost& host) override {
    static_cast<WindowHost&>(host).window.Unload();
    hosts.remove_if([&](const WindowHost& h) { return &h == &host; });
  }
  std::list<WindowHost> hosts;
  Clock::time_point shown;

 private:
  tables::window::TableWindowList& list_;
};

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

  // The dialogue's side: the worksheet's columns by name and type (its lists); the engine's
  // side: the same columns with the benchmark's data.
  dialogues::testing::DialogueBench dialogueBench;
  using dialogues::testing::ColumnSpec;
  dialogueBench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"Region", bench::kRows, 0, worksheet::kFactor},
                                                                {"Site", bench::kRows, 0, worksheet::kFactor},
                                                                {"Plot", bench::kRows, 0, worksheet::kFactor},
                                                                {"Yield", bench::kRows},
                                                                {"Rain", bench::kRows},
                                                                {"Weight", bench::kRows}}),
                      "bench.wor");
  const tables::MemoryColumnSource data = bench::MakeBenchWorksheet();

  tolvar::bench::BenchMainFrame frame;
  frame.Show();
  ui::MemoryClipboard clipboard;
  ui::printing::PrintService printing(dialogueBench.prompts);
  sys::Desktop desktop([](const QUrl&) { return false; });
  ui::Help help(desktop);
  tolvar::bench::QuietTableServices services;
  tables::TableCounter counter;
  tables::window::TableWindowContext context(frame, dialogueBench.prompts, clipboard, printing, help, "", data, services,
                                             counter);
  context.place = [&frame](ui::Form& window, const config::WindowGeometry& g, int) {
    window.Move(0, 0, g.width * frame.ScaleWidth() / 10000, g.height * frame.ScaleHeight() / 10000);
  };
  tables::window::TableWindowList list(std::move(context));
  WindowMaker windows(list);

  std::vector<double> total, build, paint, cpu;
  for (int run = 0; run < runs; ++run) {
    dialogues::tables::dlg_SummaryTables dialogue(dialogueBench.With(windows));
    dialogues::testing::DialogueDriver d(dialogue);
    d.Open();
    d.SetText("txtFactor", "X1 X2 X3");
    d.SetText("txtData", "X4");
    d.Tick("chkCounts");
    for (int box : {1, 4, 7}) d.Tick("chkStats", box);  // Means, Medians, St. Deviations
    d.SetText("txtNumColFac", "1");
    QApplication::processEvents();

    const double cpuStart = CpuMilliseconds();
    const auto start = Clock::now();
    d.PressOk();
    QApplication::processEvents();
    const QPixmap shot = frame.MdiArea()->grab();
    const auto end = Clock::now();
    cpu.push_back(CpuMilliseconds() - cpuStart);
    if (windows.hosts.size() != 1) {
      std::fprintf(stderr, "OK made %zu table windows\n", windows.hosts.size());
      return 1;
    }
    total.push_back(Milliseconds(end - start));
    build.push_back(Milliseconds(windows.shown - start));
    paint.push_back(Milliseconds(end - windows.shown));
    if (run == 0) {
      const grid::GridModel& g = windows.hosts.front().window.fg();
      std::printf("table: %d x %d grid cells (%d statistics)\n", g.Rows(), g.Cols(),
                  windows.hosts.front().window.Backend->NumStatistics);
    }
    windows.hosts.front().window.Unload();
    windows.hosts.clear();
    QApplication::processEvents();
  }
  tolvar::bench::PrintTimes("Summary Tables, OK to painted window", total);
  tolvar::bench::PrintTimes("  OK to Show (engine build and layout)", build);
  tolvar::bench::PrintTimes("  Show to first paint", paint);
  tolvar::bench::PrintTimes("  processor time of OK to painted window", cpu);
  frame.Unload();
  return 0;
}
