/*
 * Detects, reads and writes a text format of one number a line under a "#LINES" heading, and
 * bundles these functions with an output option into one FormatFamily. The option handler sets a
 * flag in the family's LinesState, which the writer consults for its number format, so it must run
 * before writing.
 */
#include "converter/formats/lines/lines_format.h"

#include "converter/core/dataset.h"
#include "converter/core/text_format.h"

#include <string>

namespace tolvar::converter {
namespace {

bool IsLines(const DetectionSample& s) { return s.StartsText("#LINES\n"); }

ReadResult ReadLines(ConverterState& state, const ByteSource& input) {
  // Skips the 7 characters of "#LINES\n", which detection has matched; substr would throw on a
  // shorter text.
  std::string_view text = input.text().substr(7);
  std::vector<double> values;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string line(text.substr(0, end));
    if (!line.empty()) {
      try {
        values.push_back(std::stod(line));
      } catch (const std::exception&) {
        return ReadError{ExitCode::ReadFailed, "Error: not a number: " + line + "\n",
                         static_cast<std::int64_t>(line.data() - input.text().data())};
      }
    }
    // The last line may lack its newline: `end` is then the text's size, and end + 1 would remove
    // more than is left.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  // Without numbers no data set is created and no error is returned.
  if (values.empty()) return std::nullopt;
  DataSet& ds = state.NewCurrentDataSet();
  ds.rowCount = static_cast<std::int32_t>(values.size());
  CreateRowIndex(ds);
  NewColumnWithValues(ds, ColumnKind::Variate, "v", ds.rowCount)->numbers = values;
  return std::nullopt;
}

bool WriteLines(ConverterState& state, DataSet& ds, const OutputTarget&, OutputSink& sink) {
  sink.Write(std::string_view("#LINES\n"));
  for (std::int32_t r = 0; r < ds.rowCount; ++r)
    sink.Write(Sprintf(state.Family<LinesState>().twoDecimals ? "%.2f\n" : "%g\n", ds.columns[1]->numbers[r]));
  return true;
}

void ApplyTwoDecimals(std::string& s, ConverterState& state) {
  if (TakeFlag(s, "/z")) state.Family<LinesState>().twoDecimals = true;
}

}  // namespace

FormatFamily LinesFamily() {
  return {"lines",
          {{kLinesType, IsLines, ReadLines}},
          {{kLinesType, {".lines"}, 1, WriteLines}},
          {{ArgumentSide::Output, 125, 'z', ScanFlag, ApplyTwoDecimals}}};
}

}  // namespace tolvar::converter
