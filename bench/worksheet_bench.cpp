// Writing and reading the largest worksheet a file can hold: 127 columns of 50,175 values,
// random reals with every fourth value a whole number. Rates are in MB/s (10^6 bytes) of
// the file, or of the column block for the decoding alone, as bench/worksheet_numpy.py
// reports them. And the command text that carries 50,000 values typed or pasted into the
// worksheet window (10 columns of 5,000) to the server, which bench/edits_pandas.py sets
// beside pandas writing the same values as CSV. And pasting a block of 10,000 rows of 10 cells
// copied from a spreadsheet program (TAB-separated, LF line ends) into the columns grid, which
// bench/paste_pandas.py sets beside pandas reading the same text.
//
//   worksheet_bench [--write_file=PATH] [--write_edit_values=PATH] [--write_paste_text=PATH]
//                   [benchmark options]
// writes the benchmark's file to PATH first, for the numpy comparison, the edited values
// (float64, column after column) and the pasted text, for the pandas comparisons.

#include "frontend/worksheet/file/worksheet_file.h"
#include "frontend/worksheet/model/worksheet_window_model.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

using namespace tolvar::worksheet;

const Worksheet& LargestWorksheet() {
  static const Worksheet ws = [] {
    WorksheetSizes sizes;
    sizes.columns = kMaxColumns;
    sizes.columnLength = kMaxColumnLength;
    Worksheet w = NewWorksheet(sizes);
    std::mt19937_64 random(42);
    std::normal_distribution<double> normal(100.0, 30.0);
    for (std::size_t i = 0; i < w.columns.size(); ++i) {
      Column& column = w.columns[i];
      column.name = "C" + std::to_string(i + 1);
      column.type = kVariate;
      column.values.resize(kMaxColumnLength);
      for (std::size_t r = 0; r < column.values.size(); ++r) {
        const double v = normal(random);
        column.values[r] = r % 4 == 0 ? std::round(v) : v;
      }
    }
    return w;
  }();
  return ws;
}

const std::vector<std::uint8_t>& LargestFile() {
  static const std::vector<std::uint8_t> bytes = WriteWorksheet(LargestWorksheet());
  return bytes;
}

void SetRate(benchmark::State& state, std::size_t bytes) {
  state.counters["MB"] = benchmark::Counter(static_cast<double>(bytes) * static_cast<double>(state.iterations()) / 1e6,
                                              benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

void BM_WriteWorksheet(benchmark::State& state) {
  const Worksheet& ws = LargestWorksheet();
  std::size_t size = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> bytes = WriteWorksheet(ws);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  SetRate(state, size);
}

void BM_ReadWorksheet(benchmark::State& state) {
  const std::vector<std::uint8_t>& bytes = LargestFile();
  for (auto _ : state) {
    ReadResult read = ReadWorksheet(bytes);
    benchmark::DoNotOptimize(read.worksheet.columns.data());
  }
  SetRate(state, bytes.size());
}

// Only the decoding of the column block, which the numpy script measures too.
void BM_DecodeColumns(benchmark::State& state) {
  const std::vector<std::uint8_t>& bytes = LargestFile();
  const WorksheetFileReader reader(bytes);
  const auto columns = static_cast<std::int32_t>(reader.Structure().columns.size());
  for (auto _ : state) {
    for (std::int32_t i = 1; i <= columns; ++i) {
      Column column = reader.ReadColumn(i);
      benchmark::DoNotOptimize(column.values.data());
    }
  }
  SetRate(state, static_cast<std::size_t>(columns) * kMaxColumnLength * 5);
}

// What the worksheet window asks of the program, answering Yes to every question. The edits
// bench runs it over a server worksheet of 10 columns of 5,000 values; every column is
// changed, so each submission sends all 50,000 values.
class EditHost final : public WorksheetHost {
 public:
  explicit EditHost(std::string path) : path_(std::move(path)) {}
  void SubmitCommand(std::string_view text, bool) override { sent = text.size(); }
  void ShowMessage(std::string_view text, std::string_view) override {
    std::fprintf(stderr, "message: %.*s\n", static_cast<int>(text.size()), text.data());
  }
  bool AskYesNo(std::string_view, std::string_view) override { return true; }
  bool ServerClosedWorksheet() const override { return false; }
  void SetServerClosedWorksheet(bool) override {}
  std::string CurrentWorksheetPath() const override { return path_; }
  std::string TransferFolder() const override { return "/nonexistent/"; }
  std::string WorkingFolder() const override { return "/nonexistent/"; }
  bool FactorLevelsAsOrdinals() const override { return false; }
  bool WarningsOn() const override { return true; }
  std::size_t sent = 0;

 private:
  std::string path_;
};

constexpr std::int32_t kEditColumns = 10;
constexpr std::int32_t kEditRows = 5000;

struct EditedWorksheet {
  std::unique_ptr<EditHost> host;
  std::unique_ptr<WorksheetWindowModel> model;
};

EditedWorksheet& Edited() {
  static EditedWorksheet edited = [] {
    WorksheetSizes sizes;
    sizes.columns = kEditColumns;
    sizes.columnLength = kEditRows;
    Worksheet ws = NewWorksheet(sizes);
    std::mt19937_64 random(7);
    std::normal_distribution<double> normal(100.0, 30.0);
    for (Column& column : ws.columns) {
      column.type = kVariate;
      for (std::int32_t r = 0; r < kEditRows; ++r) column.values.push_back(r % 4 == 0 ? std::round(normal(random)) : normal(random));
    }
    std::string folder = (std::filesystem::temp_directory_path() / "edits-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) throw std::runtime_error("cannot make a temporary folder");
    const std::string path = folder + "/edits.wor";
    SaveWorksheetFile(ws, path);
    EditedWorksheet e;
    e.host = std::make_unique<EditHost>(path);
    e.model = std::make_unique<WorksheetWindowModel>(*e.host);
    e.model->ReadCurrent(path, path, true);
    std::filesystem::remove_all(folder);
    return e;
  }();
  return edited;
}

// Marks every column changed by typing into its first cell (another value each time).
void TouchEveryColumn(WorksheetWindowModel& model, int round) {
  model.SetCurrentGridIndex(kColumnsGrid);
  for (std::int32_t c = 1; c <= kEditColumns; ++c) {
    model.SetEditCell(2, c);
    model.ValidateCellEdit(round % 2 == 0 ? "101" : "102", false);
  }
}

void BM_SubmitGridChanges(benchmark::State& state) {
  EditedWorksheet& edited = Edited();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TouchEveryColumn(*edited.model, ++round);
    state.ResumeTiming();
    edited.model->SubmitGridChanges();
  }
  state.counters["bytes"] = static_cast<double>(edited.host->sent);
  state.counters["values"] = kEditColumns * kEditRows;
}

bool WriteEditValues(const char* path) {
  EditedWorksheet& edited = Edited();
  TouchEveryColumn(*edited.model, 0);
  std::ofstream out(path, std::ios::binary);
  for (std::int32_t c = 1; c <= kEditColumns; ++c) {
    const std::span<const double> values = edited.model->GetDataArray(c);
    out.write(reinterpret_cast<const char*>(values.data()), static_cast<std::streamsize>(values.size_bytes()));
  }
  return static_cast<bool>(out);
}

constexpr std::int32_t kPasteColumns = 10;
constexpr std::int32_t kPasteRows = 10000;

// Decimals of up to four places, whole numbers and negatives, as a spreadsheet copies them.
const std::string& PasteText() {
  static const std::string text = [] {
    std::mt19937_64 random(28);
    std::normal_distribution<double> normal(0.0, 1000.0);
    std::uniform_int_distribution<int> places(0, 4);
    std::string t;
    char cell[32];
    for (std::int32_t r = 0; r < kPasteRows; ++r) {
      for (std::int32_t c = 0; c < kPasteColumns; ++c) {
        const int p = places(random);
        std::snprintf(cell, sizeof cell, "%.*f", p, normal(random));
        if (c > 0) t += '\t';
        t += cell;
      }
      t += '\n';
    }
    return t;
  }();
  return text;
}

// Each round pastes into a freshly read worksheet of empty columns at X1 row 1.
void BM_PasteBlock(benchmark::State& state) {
  WorksheetSizes sizes;
  sizes.columns = kPasteColumns;
  sizes.columnLength = kPasteRows;
  std::string folder = (std::filesystem::temp_directory_path() / "paste-bench-XXXXXX").string();
  if (!::mkdtemp(folder.data())) throw std::runtime_error("cannot make a temporary folder");
  const std::string path = folder + "/paste.wor";
  SaveWorksheetFile(NewWorksheet(sizes), path);
  EditHost host(path);
  const std::string& text = PasteText();
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<WorksheetWindowModel>(host);
    model->ReadCurrent(path, path, true);
    model->SetCurrentGridIndex(kColumnsGrid);
    model->Grid(kColumnsGrid).Select(2, 1, 2, 1);
    state.ResumeTiming();
    model->Paste(text);
    benchmark::DoNotOptimize(model->GetDataArray(kPasteColumns).data());
    state.PauseTiming();
    if (model->GetDataArray(kPasteColumns).size() != kPasteRows) state.SkipWithError("the paste did not fill the block");
    model.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
  state.counters["cells"] = kPasteColumns * kPasteRows;
}

BENCHMARK(BM_PasteBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteWorksheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubmitGridChanges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWorksheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeColumns)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    constexpr const char* kWriteFile = "--write_file=";
    constexpr const char* kWriteEditValues = "--write_edit_values=";
    if (std::strncmp(argv[i], kWriteEditValues, std::strlen(kWriteEditValues)) == 0) {
      if (!WriteEditValues(argv[i] + std::strlen(kWriteEditValues))) {
        std::fprintf(stderr, "cannot write %s\n", argv[i] + std::strlen(kWriteEditValues));
        return 1;
      }
      continue;
    }
    constexpr const char* kWritePasteText = "--write_paste_text=";
    if (std::strncmp(argv[i], kWritePasteText, std::strlen(kWritePasteText)) == 0) {
      std::ofstream out(argv[i] + std::strlen(kWritePasteText), std::ios::binary);
      out << PasteText();
      if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[i] + std::strlen(kWritePasteText));
        return 1;
      }
      continue;
    }
    if (std::strncmp(argv[i], kWriteFile, std::strlen(kWriteFile)) != 0) {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
    const std::vector<std::uint8_t>& bytes = LargestFile();
    std::ofstream out(argv[i] + std::strlen(kWriteFile), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", argv[i] + std::strlen(kWriteFile));
      return 1;
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
