// Opening and showing a table window on a 10,000-cell table, offscreen.
//
//   table_window_bench [runs]
//
// The table: the mean of a variate over two factors of 100 levels each (10,000 body cells) on a
// worksheet of 50,000 rows. One run builds the table with a new engine, lays it out in a new
// table window's grid, sizes and shows the window and paints it once (grab). Beside it, the same
// texts go into a plain QTableWidget of the same size, which is shown and painted once.
// Prints the median, best and worst milliseconds of both over `runs` runs (default 15), and the
// processor time of each, which a busy machine does not stretch.

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTableWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/table_window/offscreen_table_bench.h"
#include "frontend/tables/window/table_windows.h"
#include "platform/system/desktop.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/help.h"
#include "platform/ui/printing/print_service.h"
#include "platform/ui/qt_prompts.h"

namespace {

using namespace tolvar;
using tolvar::bench::Clock;
using tolvar::bench::CpuMilliseconds;
using tolvar::bench::Milliseconds;

tables::MemoryColumnSource Worksheet() {
  tables::MemoryColumnSource ws;
  std::vector<double> a, b, y;
  std::uint64_t state = 20261213;
  for (int r = 0; r < 50000; ++r) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    a.push_back(static_cast<double>(1 + (state >> 33) % 100));
    b.push_back(static_cast<double>(1 + (state >> 17) % 100));
    y.push_back(static_cast<double>((state >> 40) % 1000) / 10);
  }
  std::vector<std::string> labels;
  for (int i = 1; i <= 100; ++i) labels.push_back("L" + std::to_string(i));
  ws.AddFactor(1, "Row", a, labels);
  ws.AddFactor(2, "Column", b, labels);
  ws.AddVariate(3, "Yield", y);
  return ws;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

  tolvar::bench::BenchMainFrame frame;
  frame.Show();
  ui::QtPrompts prompts;
  ui::MemoryClipboard clipboard;
  ui::printing::PrintService printing(prompts);
  sys::Desktop desktop([](const QUrl&) { return false; });
  ui::Help help(desktop);
  const tables::MemoryColumnSource worksheet = Worksheet();
  tolvar::bench::QuietTableServices services;
  tables::TableCounter counter;
  tables::window::TableWindowContext context(frame, prompts, clipboard, printing, help, "", worksheet, services, counter);
  context.place = [&frame](ui::Form& window, const config::WindowGeometry& g, int) {
    window.Move(0, 0, g.width * frame.ScaleWidth() / 10000, g.height * frame.ScaleHeight() / 10000);
  };
  tables::window::TableWindowList list(std::move(context));

  std::vector<double> window, plain, windowCpu, plainCpu;
  std::vector<std::vector<std::string>> texts;
  for (int run = 0; run < runs; ++run) {
    const double cpuStart = CpuMilliseconds();
    const auto start = Clock::now();
    auto engine = list.NewEngine();
    engine->Setup("X1 X2", "X3", tables::kMean, "", tables::DecimalPlacesFormat("2"), false, -1, 0, false);
    engine->NumColFac = 1;
    tables::window::frmTable* w = list.ShowEngineTable(engine);
    if (!w) {
      std::fprintf(stderr, "the table was not built\n");
      return 1;
    }
    QApplication::processEvents();
    const QPixmap shot = frame.MdiArea()->grab();
    window.push_back(Milliseconds(Clock::now() - start));
    windowCpu.push_back(CpuMilliseconds() - cpuStart);
    if (texts.empty()) {
      const grid::GridModel& g = w->fg();
      texts.assign(static_cast<std::size_t>(g.Rows()), std::vector<std::string>(static_cast<std::size_t>(g.Cols())));
      for (std::int32_t r = 0; r < g.Rows(); ++r)
        for (std::int32_t c = 0; c < g.Cols(); ++c) texts[r][c] = g.DisplayedText(r, c);
      std::printf("table: %d x %d grid cells\n", g.Rows(), g.Cols());
    }
    w->Unload();
    QApplication::processEvents();

    const double plainCpuStart = CpuMilliseconds();
    const auto plainStart = Clock::now();
    auto* table = new QTableWidget(static_cast<int>(texts.size()), static_cast<int>(texts[0].size()));
    for (std::size_t r = 0; r < texts.size(); ++r)
      for (std::size_t c = 0; c < texts[r].size(); ++c)
        table->setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(QString::fromStdString(texts[r][c])));
    table->resizeColumnsToContents();
    auto* sub = frame.MdiArea()->addSubWindow(table);
    sub->resize(800, 600);
    sub->show();
    QApplication::processEvents();
    const QPixmap plainShot = frame.MdiArea()->grab();
    plain.push_back(Milliseconds(Clock::now() - plainStart));
    plainCpu.push_back(CpuMilliseconds() - plainCpuStart);
    sub->close();
    delete sub;
    QApplication::processEvents();
  }
  tolvar::bench::PrintTimes("table window (engine + layout + paint)", window);
  tolvar::bench::PrintTimes("plain QTableWidget (fill + paint)", plain);
  tolvar::bench::PrintTimes("  processor time, table window", windowCpu);
  tolvar::bench::PrintTimes("  processor time, plain QTableWidget", plainCpu);
  frame.Unload();
  return 0;
}
