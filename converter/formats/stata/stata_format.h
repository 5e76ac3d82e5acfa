#pragma once
// Stata data files (".dta") of format releases 103 to 110, in either byte order: numeric
// variables become variates, string variables text columns, variables whose value label
// table names every value they hold factors with labelled levels, variables shown as dates
// date columns of spreadsheet day numbers.
// Later releases are recognised and refused.

#include "converter/core/format_registry.h"
#include "converter/core/state.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

namespace tolvar::converter {

FormatFamily StataFamily();

ReadResult ReadStataFile(ConverterState& state, const ByteSource& input);
// The observations in blocks (see converter/core/row_stream.h); files with labelled
// variables are read the whole way.
ReadResult StreamStataFile(ConverterState& state, const ByteSource& input, RowSink& sink);

namespace stata {

// One value label table: values and their labels (at most 80 characters each).
struct LabelTable {
  std::string name;
  std::vector<double> values;
  std::vector<std::string> labels;
};

inline constexpr std::int32_t kMaxLabelTableLength = 5823712;
inline constexpr std::int32_t kMaxLabelCount = 65536;
inline constexpr std::size_t kMaxValueLabelLength = 80;

// The value label tables from `at` to the end of the file; stops at the first bad table
// (`problem` then holds its message) and keeps the tables before it. A table that the end
// of the file cuts short is lost: `cutTable` then holds its name (empty when the name itself
// was cut).
std::vector<LabelTable> ReadLabelTables(std::span<const std::uint8_t> bytes, std::size_t at, bool bigEndian,
                                        int release, std::string& problem, std::optional<std::string>& cutTable);

// A variable with a value label table, which becomes a factor when the labels name every
// value it holds (`LabelNumericColumn`), its levels the sorted distinct values. What it
// becomes is found from its values before they are read into the column (`Note` each one
// that is not missing), so that its column can be made before its rows.
class LabelledVariable {
 public:
  explicit LabelledVariable(const LabelTable& table);
  // False once a value has no label (the variable then stays numbers).
  bool Note(double value);
  // Makes the column (its values not read yet) what a whole read of the values noted makes
  // it: a factor with the table's labels (true), or numbers, the labels dropped and said.
  bool Label(ConverterState& state, DataColumn& column);
  // The factor's code of a value noted.
  double Code(double value) const;

 private:
  const LabelTable* table_;
  std::unordered_map<double, std::size_t> entries_;  // the first entry of each value
  std::vector<bool> seen_;                           // by entry
  std::optional<double> unlabelled_;
  std::vector<double> codes_;  // the distinct values held, sorted
};

// True for a value that Stata or the converter take as missing.
bool IsStataMissing(double missing, double x);

}  // namespace stata
}  // namespace tolvar::converter
