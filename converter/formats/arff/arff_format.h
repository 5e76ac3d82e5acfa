#pragma once
// ARFF files: a text header of "@RELATION" and "@ATTRIBUTE" lines, "@DATA", then one data
// row per line (dense, or sparse in braces). Dates are read with `ParseDateText` in one
// of the converter's numbered date layouts.

#include "converter/core/format_registry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tolvar::converter {

struct ConverterSettings;
class DataColumn;

FormatFamily ArffFamily();

ReadResult ReadArffFile(ConverterState& state, const ByteSource& input);
ReadResult StreamArffFile(ConverterState& state, const ByteSource& input, RowSink& sink);
bool WriteArffFile(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink);
std::unique_ptr<BlockWriter> OpenArffBlocks(ConverterState& state, const DataSet& dataSet, const OutputTarget& target,
                                            OutputSink& sink);

namespace arff {

// The number (1-based) of the first date layout whose name equals `format` without regard
// to case once ",", ".", "/", ":" and ";" are read as "-"; 34 when none does.
std::int32_t DateLayoutForFormat(std::string_view format);

// Month 1 to 12 whose abbreviation (name) best matches the start of `text`; 0 for none.
int MonthFromAbbreviation(std::string_view text, const ConverterSettings& settings);
int MonthFromName(std::string_view text, const ConverterSettings& settings);

// The name of date layout `layout` ("yyyy-mm-dd"); layout 34's for a number outside the table.
const char* DateLayoutName(std::int32_t layout);

// A date text as `ParseDateText` read it.
struct ParsedDate {
  std::optional<double> value;  // the day number; nothing when the text is no date
  bool outsideLayout = false;   // the layout could not read the text, which was read as
                                // day/month/year or as a day number
};

// A date (and time) in layout `layout` as a day number in `base`: nothing when the text
// is no date, also when the layout reads a day, a month and a year of which one is out of
// range (an impossible day); `missing` for an empty text or one beginning with "*". A text
// that the layout cannot read (a field without digits, or digits it passes over) is read as
// day/month/year or as a day number, and marked.
ParsedDate ParseDateText(std::string_view text, std::int16_t base, std::int32_t layout, double missing,
                         const ConverterSettings& settings);

// Whether a text or numeric column looks like a classification: between 2 and the
// settings' factor level limit distinct present values, and at least one and a half
// times as many present values.
bool IsFactorLike(const DataColumn& column);

}  // namespace arff
}  // namespace tolvar::converter
