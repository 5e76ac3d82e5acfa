// The data table of a graph window over 3 series of 50,000 points: how long it takes to open
// (the grid filled from the chart), and how long an edited cell takes to reach the chart and the
// repainted picture of the window.
//
//   data_table_bench [runs]
//
// Prints the median and the best of the runs in milliseconds.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench/graphs/data_table_bench 7

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/graphs/window/editing/chart_forms.h"
#include "frontend/graphs/window/frm_graph.h"
#include "frontend/graphs/window/graph_windows.h"
#include "platform/ui/grid/flex_grid.h"
#include "platform/ui/mdi.h"
#include "platform/ui/prompts.h"

namespace {

using namespace tolvar;
using namespace tolvar::graphs;
using Clock = std::chrono::steady_clock;

constexpr int kSeries = 3;
constexpr int kPoints = 50000;

class BenchFrame final : public ui::MdiFrame {
 public:
  BenchFrame() : MdiFrame("frmMain") {}

 protected:
  void CreateControls() override { SetCaption("Bench"); }
};

// Each prompt gets a fixed reply at once, so no dialogue can stop a run to wait for a person.
class SilentPrompts final : public ui::Prompts {
 protected:
  ui::Reply AskMessage(const ui::MessageRequest&) override { return ui::Reply::Ok; }
  std::optional<std::string> AskInput(const ui::InputRequest&) override { return std::nullopt; }
  ui::FileChoice AskFile(const ui::FileRequest&) override { return {true, {}}; }
  std::optional<std::string> AskFolder(const ui::FolderRequest&) override { return std::nullopt; }
  std::optional<ui::FontChoice> AskFont(const ui::FontChoice&, const std::string&) override { return std::nullopt; }
  std::optional<ui::Colour> AskColour(const ui::Colour&, const std::string&) override { return std::nullopt; }
};

// Clears the chart's series first, so only the generated ones are left. The series share x from 0
// to 49.999, and each sine is shifted by its index. The i % 7 term adds a small ripple: point 8 of
// the first series is sin(0.008) * 10 + 0.1.
void FillChart(Chart& chart) {
  chart.series.clear();
  for (int s = 0; s < kSeries; ++s) {
    Series series;
    series.title = "Series " + std::to_string(s + 1);
    series.pointer = {true, PointerShape::Circle, 4, 4, {0, 0, 128}, false};
    for (int i = 0; i < kPoints; ++i) {
      const double x = i / 1000.0;
      series.points.push_back({x, std::sin(x + s) * 10 + (i % 7) * 0.1});
    }
    chart.series.push_back(std::move(series));
  }
}

double Millis(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// Takes the times by value, so sorting leaves the caller's order alone. They must not be empty.
// Five runs give the third smallest as median, an even count the upper of the two middle ones.
void Report(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%-40s median %8.1f ms   best %8.1f ms\n", what, times[times.size() / 2], times.front());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Text that is not a number gives 0 from atoi and is raised to 1, so Report has at least one
  // time to index.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  BenchFrame frame;
  frame.Show();
  frame.Move(0, 0, 16000, 12000);
  SilentPrompts prompts;
  GraphWindowFamily family(GraphWindowServices{frame, prompts, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
  frmGraph& window = family.NewWindow();
  window.Show();
  window.Move(0, 0, 15000, 10000);  // 1000 x 667 pixels
  FillChart(window.MutableChart());
  window.Finish();
  QWidget* picture = window.FindControl("MSChart1")->Widget();
  dlg_ChartGrid& table = family.Editors().dataTable;

  std::vector<double> opening, storing, editing;
  for (int run = 0; run < runs; ++run) {
    // The previous run leaves the table loaded. Unloading it here, before the clock starts, makes
    // each run time a full opening.
    if (table.IsLoaded()) table.Unload();
    table.Caller = &window;
    const Clock::time_point open = Clock::now();
    table.Show();
    // Handles the events that Show left queued, so their work counts towards the opening time.
    QApplication::processEvents();
    opening.push_back(Millis(open));

    auto& grid = dynamic_cast<ui::FlexGrid&>(*table.FindControl("ChartGrid1"));
    // Spreads the edits over the table while staying within rows 1 to 50,000: run 0 takes row 1,
    // run 1 row 7,920 and run 7 row 5,434, after wrapping round.
    const std::int32_t row = 1 + (run * 7919) % kPoints;
    grid.Model().Select(row, 2, row, 2);
    grid.EditCell();
    grid.SetEditText(std::to_string(run) + ".25");
    // Started after the cell is open and its text set, so only committing the edit is timed.
    const Clock::time_point edit = Clock::now();
    grid.FinishEditing(true);
    storing.push_back(Millis(edit));
    // repaint() paints before it returns, where update() would only queue a paint outside the
    // timing.
    picture->repaint();
    // Measured from the same start as the storing time, so this figure includes it.
    editing.push_back(Millis(edit));
  }
  table.Unload();
  // Qt skips repaint() on a hidden widget, so the repaint figure means something only if this says
  // "shown".
  std::printf("Chart picture %d x %d pixels, %s\n", picture->width(), picture->height(),
              picture->isVisible() ? "shown" : "not shown");
  std::printf("Data table, %d series x %d points (%d cells)\n", kSeries, kPoints, kSeries * kPoints * 3);
  Report("open (grid filled and shown)", opening);
  Report("edit a cell, into the chart", storing);
  Report("edit a cell, chart repainted", editing);
  return 0;
}
