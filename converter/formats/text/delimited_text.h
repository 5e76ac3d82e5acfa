#pragma once
// Delimited text: comma (with ";" and "|") or tab separated fields, one row per line,
// with an optional line of column names.

#include "converter/core/format_registry.h"
#include "converter/core/state.h"

#include <string>
#include <string_view>

namespace tolvar::converter {

// The text family's part of a conversion's state.
struct TextState {
  bool noNamesLine = false;  // output option /n
};
inline TextState& TextStateOf(ConverterState& state) { return state.Family<TextState>(); }

// The family's registry entry.
FormatFamily TextFamily();

// The reader and writer themselves, for tests.
ReadResult ReadDelimitedText(ConverterState& state, const ByteSource& input);
// The reader's stream function: a first pass decides each column's kind, a second hands the
// rows on in blocks.
ReadResult StreamDelimitedText(ConverterState& state, const ByteSource& input, RowSink& sink);
bool WriteDelimitedText(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink);
// The block writer of text: tab-separated, comma-separated or aligned columns.
std::unique_ptr<BlockWriter> OpenTextBlocks(ConverterState& state, const DataSet& dataSet,
                                            const OutputTarget& target, OutputSink& sink);

// Whether the reader takes a field of this text (empty too) as a number, a missing mark or
// a date: a column of such texts alone would be read back as numbers or dates.
bool ReadsAsNumberOrDate(std::string_view text);

// An ISO date "YYYY-MM-DD" with an optional time "[ T]hh:mm[:ss[.fff]]" as a day number
// (with the time of day as its fraction); false when the text is not such a date.
bool ParseIsoDate(std::string_view text, std::int16_t dateBase, double missing, double& value, bool& hasTime);

}  // namespace tolvar::converter
