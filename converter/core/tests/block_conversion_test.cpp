// Conversions in blocks of rows give what the whole conversion gives: the same output bytes,
// messages, warnings file and exit code, for every file in the converter's test data that a
// reader with a stream function reads, into every output a block writer writes. Blocks of
// two rows make every block boundary, the first and the last, meet the data.
#include "converter/core/driver.h"
#include "converter/core/tests/test_support.h"
#include "converter/formats/formats.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  // The plain text layout's first line holds the time it was written.
  if (output.extension() == ".txt") run.output.erase(0, run.output.find('\n'));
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
      for (const std::int32_t blockRows : {2, 8192}) {
        const Outcome got = Convert(formats, input, output, blockRows);
        EXPECT_EQ(got.code, expected.code) << "blocks of " << blockRows;
        EXPECT_EQ(got.messages, expected.messages) << "blocks of " << blockRows;
        EXPECT_EQ(got.output, expected.output) << "blocks of " << blockRows;
        EXPECT_EQ(got.warnings, expected.warnings) << "blocks of " << blockRows;
      }
    }
  }
}

}  // namespace
}  // namespace tolvar::converter
