#pragma once
// The other statistics package's spreadsheet file (".mvs", versions 1 to 3): one data set
// of plain columns, a matrix, a symmetric or diagonal matrix, a table or scalars, with
// typed columns, factor levels and labels and an optional row restriction. Integers are
// 32-bit and reals 8-byte IEEE in the byte order the magic shows; our files are
// little-endian.

#include "converter/core/format_registry.h"
#include "converter/core/state.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tolvar::converter {

FormatFamily MorvaskFamily();

ReadResult ReadMvsFile(ConverterState& state, const ByteSource& input);
bool WriteMvsFile(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink);

namespace mvs {

inline constexpr std::int32_t kMagic[3] = {0x032D8703, 0x032DAE14, 0x033E5051};  // versions 1, 2, 3
inline constexpr std::int32_t kRestrictionKind = 21;
inline constexpr std::int32_t kNotesFollow = 8;
inline constexpr std::int32_t kRangesFollow = 1024;
inline constexpr std::int32_t kMaxWidth = 90;
inline constexpr std::size_t kMaxNameCharacters = 40;

bool IsColumnKindCode(std::int32_t kind);

// Why a column record does not fit the data set's structure, or nothing when it does:
// `number` counts the column records from 1, `labelColumns` is the data set's label-column
// count before this column.
std::optional<std::string> StructureRefuses(const DataSet& dataSet, std::int32_t number, std::int32_t kind,
                                            std::int64_t valueCount, std::int32_t labelColumns);

}  // namespace mvs
}  // namespace tolvar::converter
