#pragma once
// Brelmont tablets (".btb"): binary files of pages, each a table of typed columns or a
// symmetric or diagonal matrix, with named attributes on the tablet, its pages and columns.
// One page in (the sheet argument chooses it; /w lists the pages), one page out.

#include "converter/core/format_registry.h"
#include "converter/core/state.h"

#include <cstdint>
#include <string_view>

namespace tolvar::converter {

FormatFamily TabletFamily();

ReadResult ReadBrelmontTablet(ConverterState& state, const ByteSource& input);
bool WriteBrelmontTablet(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink);

// Turns a data set of columns into a matrix: factors become variates (with their level
// values), factors and variates become matrix columns; false for any other structure.
bool MakeMatrixFromColumns(ConverterState& state, DataSet& dataSet, std::string_view name);

namespace btb {

inline constexpr std::string_view kMagic = "#!/usr/explorer/bin/explorer cxTablet binary";  // the first 44 bytes
inline constexpr std::string_view kWrittenHeader = "#!/usr/explorer/bin/explorer cxTablet binary 5.0\x0A\x0C\x0C\x0A";
inline constexpr std::size_t kHeaderBytes = 52;
inline constexpr std::int32_t kMissingInteger = -2147483647;
inline constexpr std::uint64_t kMissingRealBits = 0xFFFFFFFFFFFFFFFFULL;
enum DataType : std::int32_t { kReal = 0, kText = 1, kInteger = 2 };

}  // namespace btb

}  // namespace tolvar::converter
