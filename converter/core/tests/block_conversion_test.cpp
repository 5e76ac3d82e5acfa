// Conversions in blocks of rows give what the whole conversion gives: the same output bytes,
// messages, warnings file and exit code, for every file in the converter's test data that a
// reader with a stream function reads, into every output a block writer writes. Blocks of
// one and of two rows make every block boundary, the first and the last, meet the data.
#include "converter/core/driver.h"
#include "converter/core/row_stream.h"
#include "converter/core/tests/test_support.h"
#include "converter/formats/formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

namespace tolvar::converter {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

FormatRegistry WholeOnly(const FormatRegistry& formats) {
  FormatRegistry whole;
  for (FormatFamily family : formats.families()) {
    for (InputFormat& input : family.inputs) input.stream = nullptr;
    for (OutputFormat& output : family.outputs) output.openBlocks = nullptr;
    whole.Add(std::move(family));
  }
  return whole;
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
  int code = 0;
  std::string messages, output, warnings;
};

Outcome Convert(const FormatRegistry& formats, const fs::path& input, const fs::path& output, std::int32_t blockRows) {
  std::ostringstream messages;
  const fs::path warnings = output.parent_path() / "warnings.err";
  const std::vector<std::string> args{input.string(), output.string()};
  Outcome run;
  run.code = SheetmillMain(args, messages, formats, DriverSettings{warnings, blockRows});
  run.messages = messages.str();
  run.output = FileText(output);
  // The plain text layout's first line and the transport file's headers hold the time they
  // were written.
  if (output.extension() == ".txt") run.output.erase(0, run.output.find('\n'));
  if (output.extension() == ".tpt")
    run.output = std::regex_replace(run.output, std::regex("[0-9]{2}[A-Z]{3}[0-9]{2}(:[0-9]{2}){3}"), "(time)");
  run.warnings = FileText(warnings);
  fs::remove(output);
  fs::remove(warnings);
  return run;
}

// The test data files of the families whose reader streams.
std::vector<fs::path> StreamedInputs(const FormatRegistry& formats) {
  std::vector<fs::path> inputs;
  const fs::path root = fs::path(TOLVAR_SOURCE_DIR) / "converter";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().parent_path().filename() != "testdata") continue;
    if (entry.path().extension() == ".md") continue;
    const InputFormat* reader = formats.FindReader(formats.DetectInputFileType(entry.path()));
    if (reader != nullptr && reader->stream != nullptr) inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

// One output name ending per output type a block writer writes.
std::vector<std::string> BlockEndings(const FormatRegistry& formats) {
  std::vector<std::string> endings;
  for (const FormatFamily& family : formats.families())
    for (const OutputFormat& output : family.outputs)
      if (output.openBlocks != nullptr)
        for (std::string_view ending : output.endings) endings.emplace_back(ending);
  return endings;
}

TEST(BlockConversion, GivesWhatTheWholeConversionGives) {
  const FormatRegistry formats = BuiltInFormats();
  const FormatRegistry whole = WholeOnly(formats);
  const std::vector<fs::path> inputs = StreamedInputs(formats);
  const std::vector<std::string> endings = BlockEndings(formats);
  TempFolder folder;
  for (const fs::path& input : inputs) {
    for (const std::string& ending : endings) {
      SCOPED_TRACE(input.string() + " -> " + ending);
      const fs::path output = folder / ("out" + ending);
      const Outcome expected = Convert(whole, input, output, 8192);
      for (const std::int32_t blockRows : {1, 2, 8192}) {
        const Outcome got = Convert(formats, input, output, blockRows);
        EXPECT_EQ(got.code, expected.code) << "blocks of " << blockRows;
        EXPECT_EQ(got.messages, expected.messages) << "blocks of " << blockRows;
        EXPECT_EQ(got.output, expected.output) << "blocks of " << blockRows;
        EXPECT_EQ(got.warnings, expected.warnings) << "blocks of " << blockRows;
      }
    }
  }
}

// A reader of its own for the driver's cases: one number and one text column of six rows,
// in blocks of two, a warning after the rows; it can be made to stop with an abort after
// its second block. The text column leaves the comma-separated writer to survey the rows.
struct FakeReader {
  static inline bool abort = false;
  static inline int runs = 0;  // counted when `renamed`: every run names its text column anew
  static inline bool renamed = false;

  static void Fill(DataSet& dataSet, std::int32_t rows, std::int64_t first) {
    StartBlock(dataSet, rows, first);
    for (std::int32_t r = 0; r < rows; ++r) {
      const std::int64_t row = first + r;
      if (row != 3) dataSet.columns[1]->numbers[static_cast<std::size_t>(r)] = static_cast<double>(row) * 1.5;
      if (row != 3) dataSet.columns[2]->texts.Set(static_cast<std::size_t>(r), row == 4 ? "a, b" : std::to_string(row));
    }
  }
  static DataSet& Columns(ConverterState& state) {
    DataSet& dataSet = state.NewCurrentDataSet();
    NewColumn(dataSet, ColumnKind::Variate, "x", 25);
    NewColumn(dataSet, ColumnKind::Text, renamed ? "t" + std::to_string(++runs) : "t", 90);
    return dataSet;
  }
  static ReadResult Read(ConverterState& state, const ByteSource&) {
    DataSet& dataSet = Columns(state);
    Fill(dataSet, 6, 0);
    state.Warn("Warning: read in the fake way!\n");
    return std::nullopt;
  }
  static ReadResult Stream(ConverterState& state, const ByteSource&, RowSink& sink) {
    DataSet& dataSet = Columns(state);
    if (!sink.Begin(dataSet)) return std::nullopt;
    for (std::int64_t first = 0; first < 6; first += 2) {
      if (abort && first == 4) throw ConversionAbort(ExitCode::DataTooLarge, kDataTooLargeMessage);
      Fill(dataSet, 2, first);
      if (!sink.Rows(dataSet)) return std::nullopt;
    }
    state.Warn("Warning: read in the fake way!\n");
    return std::nullopt;
  }
};

FormatRegistry WithFakeReader(const FormatRegistry& formats, bool streams) {
  FormatRegistry registry;
  for (FormatFamily family : formats.families()) {
    for (InputFormat& input : family.inputs) {
      if (input.type != FileType::DelimitedText) continue;
      input.read = FakeReader::Read;
      input.stream = streams ? FakeReader::Stream : nullptr;
    }
    registry.Add(std::move(family));
  }
  return registry;
}

// A conversion of a one-line input by the fake reader; the flags are reset after each test.
class FakeConversion : public ::testing::Test {
 protected:
  FakeConversion() { std::ofstream(folder / "in.csv") << "anything\n"; }
  ~FakeConversion() override {
    FakeReader::abort = false;
    FakeReader::renamed = false;
  }
  Outcome Run(bool streams, std::string_view output) {
    return Convert(WithFakeReader(formats, streams), folder / "in.csv", folder / output, 8192);
  }

  const FormatRegistry formats = BuiltInFormats();
  TempFolder folder;
};

TEST_F(FakeConversion, SurveyedRowsAreWrittenOnceAndSaidOnce) {
  const Outcome whole = Run(false, "out.csv");
  const Outcome blocks = Run(true, "out.csv");
  EXPECT_EQ(whole.output, "x,t\r\n0,0\r\n1.5,1\r\n3,2\r\n6,\"a, b\"\r\n7.5,5\r\n");
  EXPECT_EQ(blocks.output, whole.output);
  EXPECT_EQ(blocks.messages, whole.messages);
  EXPECT_EQ(blocks.warnings, whole.warnings);
  const std::string warning = "Warning: read in the fake way!";
  EXPECT_EQ(blocks.messages.find(warning), blocks.messages.rfind(warning)) << blocks.messages;
  EXPECT_NE(blocks.messages.find(warning), std::string::npos);
}

TEST_F(FakeConversion, AnAbortMidwayLeavesTheOldOutputAndNoTemporaryFile) {
  std::ofstream(folder / "out.tab") << "the old output\n";
  FakeReader::abort = true;
  std::ostringstream messages;
  const std::vector<std::string> args{(folder / "in.csv").string(), (folder / "out.tab").string()};
  const int code = SheetmillMain(args, messages, WithFakeReader(formats, true), DriverSettings{folder / "w.err", 8192});
  EXPECT_EQ(code, static_cast<int>(ExitCode::DataTooLarge));
  EXPECT_EQ(messages.str(), kDataTooLargeMessage);
  EXPECT_EQ(FileText(folder / "out.tab"), "the old output\n");
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"in.csv", "out.tab"}));
}

TEST_F(FakeConversion, AFileThatChangesBetweenSurveyAndRowsIsRefused) {
  std::ofstream(folder / "out.csv") << "the old output\n";
  FakeReader::renamed = true;
  const Outcome run = Run(true, "out.csv");
  EXPECT_EQ(run.code, static_cast<int>(ExitCode::ReadFailed));
  EXPECT_NE(run.messages.find("changed while it was read"), std::string::npos) << run.messages;
  EXPECT_EQ(run.output, "the old output\n");
}

}  // namespace
}  // namespace tolvar::converter
