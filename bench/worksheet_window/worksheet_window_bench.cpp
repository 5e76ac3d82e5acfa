// The worksheet window at the worksheet's limit: 127 columns of 50,175 values.
//
//   worksheet_window_bench <work folder> [runs]
//
// Writes the worksheet file and the same data as CSV (for the outside peer) into the folder,
// then times, offscreen:
//   load     reading the whole file into the worksheet window and showing it (one paint);
//   refresh  re-reading one changed column after a command (as the server link asks) and
//            repainting.
// Prints one line per measure: the name, the median and the best of the runs in milliseconds.
// run_worksheet_window.sh times LibreOffice's headless CSV conversion of the same data beside it.

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "frontend/worksheet/view/display_format.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "frontend/worksheet/window/frm_worksheet.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/mdi.h"

namespace {

using namespace tolvar;
using Clock = std::chrono::steady_clock;

class QuietHost final : public worksheet::WorksheetHost {
 public:
  void SubmitCommand(std::string_view, bool) override {}
  void ShowMessage(std::string_view text, std::string_view) override {
    std::fprintf(stderr, "message: %.*s\n", static_cast<int>(text.size()), text.data());
  }
  bool ServerClosedWorksheet() const override { return false; }
  void SetServerClosedWorksheet(bool) override {}
  std::string CurrentWorksheetPath() const override { return path; }
  std::string TransferFolder() const override { return "/nonexistent/"; }
  std::string WorkingFolder() const override { return "/nonexistent/"; }
  bool FactorLevelsAsOrdinals() const override { return false; }
  std::string path;
};

class MainFrame final : public ui::MdiFrame {
 public:
  MainFrame() : MdiFrame("frmMain") {}

 protected:
  void CreateControls() override { Move(0, 0, 19200, 14400); }
};

worksheet::Worksheet LargestWorksheet() {
  worksheet::WorksheetSizes sizes;
  sizes.columns = worksheet::kMaxColumns;
  sizes.columnLength = worksheet::kMaxColumnLength;
  worksheet::Worksheet ws = worksheet::NewWorksheet(sizes);
  std::mt19937_64 random(42);
  std::normal_distribution<double> normal(100.0, 30.0);
  for (std::size_t i = 0; i < ws.columns.size(); ++i) {
    worksheet::Column& column = ws.columns[i];
    column.name = "C" + std::to_string(i + 1);
    column.type = worksheet::kVariate;
    column.values.resize(worksheet::kMaxColumnLength);
    for (std::size_t r = 0; r < column.values.size(); ++r) {
      const double v = normal(random);
      column.values[r] = r % 4 == 0 ? std::round(v) : v;
    }
  }
  return ws;
}

void WriteCsv(const worksheet::Worksheet& ws, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  for (std::size_t c = 0; c < ws.columns.size(); ++c) out << (c ? "," : "") << ws.columns[c].name;
  out << "\n";
  for (std::size_t r = 0; r < worksheet::kMaxColumnLength; ++r) {
    for (std::size_t c = 0; c < ws.columns.size(); ++c) out << (c ? "," : "") << conv::CStr(ws.columns[c].values[r]);
    out << "\n";
  }
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The first run (nothing allocated yet, as when the program has just started), the median and
// the best of the runs.
void Report(const char* name, std::vector<double> times) {
  const double first = times.front();
  std::sort(times.begin(), times.end());
  std::printf("%-10s first %7.1f ms   median %7.1f ms   best %7.1f ms   (%zu runs)\n", name, first,
              times[times.size() / 2], times.front(), times.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <work folder> [runs]\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  worksheet::Worksheet ws = LargestWorksheet();
  const std::string path = folder + "/largest.wor";
  worksheet::SaveWorksheetFile(ws, path);
  WriteCsv(ws, folder + "/largest.csv");

  QuietHost host;
  host.path = path;
  MainFrame frame;
  frame.Show();
  worksheet::WorksheetWindowCounters counters;
  worksheet::frmWorksheet window(frame, host, counters);

  const auto paint = [&] {
    ui::FlexGrid* grid = window.GridControl(worksheet::kColumnsGrid);
    grid->View().viewport()->repaint();
  };
  std::vector<double> load;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    window.ReadCurrent(path, path, false);
    QApplication::processEvents();
    paint();
    load.push_back(Milliseconds(Clock::now() - start));
  }
  if (window.Model().GetElementLength(3, 127) != worksheet::kMaxColumnLength) {
    std::fprintf(stderr, "the worksheet did not load\n");
    return 1;
  }

  // One column changed by a command: the file is rewritten (outside the timing), then the
  // window re-reads that column as the server link asks.
  std::vector<double> refresh, reread;
  const std::string changes = std::string(63, ' ') + "!";
  for (int i = 0; i < runs; ++i) {
    for (double& v : ws.columns[63].values) v += 1;
    worksheet::SaveWorksheetFile(ws, path);
    const auto start = Clock::now();
    window.UpdateWorksheet(path, 3, 1, changes);
    reread.push_back(Milliseconds(Clock::now() - start));
    paint();
    refresh.push_back(Milliseconds(Clock::now() - start));
  }
  if (window.Model().CellText(64, 1) != worksheet::FormatNumber(ws.columns[63].values[0], "")) {
    std::fprintf(stderr, "the column was not refreshed\n");
    return 1;
  }
  std::printf("worksheet window, 127 x 50,175 values (%.1f MB file)\n",
              static_cast<double>(std::filesystem::file_size(path)) / 1e6);
  Report("load", load);
  Report("refresh", refresh);
  Report("  re-read", reread);
  window.Unload();
  return 0;
}
