#pragma once
// dBase tables (".dbf"): dBase II, III and IV tables and compatibles in, with the texts of
// their memo fields from the ".dbt" file beside them; dBase III tables out.

#include "converter/core/format_registry.h"
#include "converter/core/state.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace tolvar::converter {

// The family's registry entry.
FormatFamily DbaseFamily();

// The memo file of a table: its bytes and its name (for messages).
struct MemoFile {
  std::string name;
  std::span<const std::uint8_t> bytes;
};

// Reads a table. `memo` is the table's ".dbt", or nothing when there is none beside it: the
// memo fields are then left out with a warning.
ReadResult ReadDbfTable(ConverterState& state, const ByteSource& table, const std::optional<MemoFile>& memo);
// The registered reader: the table, and the ".dbt" of the same name beside it (its ending
// in any letter case).
ReadResult ReadDbfFile(ConverterState& state, const ByteSource& input);
// The same, a block of rows at a time (see converter/core/row_stream.h).
ReadResult StreamDbfFile(ConverterState& state, const ByteSource& input, RowSink& sink);
bool WriteDbfFile(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink);
// The writer of tables a block of rows at a time (see converter/core/row_stream.h).
std::unique_ptr<BlockWriter> OpenDbfBlocks(ConverterState& state, const DataSet& dataSet, const OutputTarget& target,
                                           OutputSink& sink);

// The digit width that a numeric value gets when a column is sized: for 1e-12 < |v| < 1e12
// the absolute value of the integer part of log10 |v|, plus 3; 3 for 0; 15 otherwise.
std::int32_t EstimateDigitWidth(double value);

namespace dbf {

inline constexpr std::size_t kMaxCharacterField = 254;  // bytes of a written character field
inline constexpr std::size_t kMaxNumericField = 20;     // bytes of a written numeric field
inline constexpr std::size_t kMaxRecordLength = 65535;  // the header's 16-bit record length

}  // namespace dbf

}  // namespace tolvar::converter
