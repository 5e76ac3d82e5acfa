#pragma once
// Stata data files (".dta") of format releases 103 to 110, in either byte order: numeric
// variables become variates, string variables text columns, variables whose value label
// table names every value they hold factors with labelled levels, variables shown as dates
// date columns of spreadsheet day numbers.
// Later releases are recognised and refused.

#include "converter/core/format_registry.h"
#include "converter/core/state.h"

#include <cstdint>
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
// (`problem` then holds its message) and keeps the tables before it.
std::vector<LabelTable> ReadLabelTables(std::span<const std::uint8_t> bytes, std::size_t at, bool bigEndian, int release,
                                        std::string& problem);

// Gives a variate the labels of its table: a factor when they name every value it holds
// (`LabelNumericColumn`), its levels the sorted distinct values.
void LabelColumn(ConverterState& state, DataColumn& column, const LabelTable& table);

// True for a value that Stata or the converter take as missing.
bool IsStataMissing(double missing, double x);

}  // namespace stata
}  // namespace tolvar::converter
