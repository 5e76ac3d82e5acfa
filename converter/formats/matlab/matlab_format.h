#pragma once
// MATLAB level-4 MAT-files (".mat"): the first matrix of a file in, one matrix out; only
// full double matrices in little-endian byte order without an imaginary part.

#include "converter/core/format_registry.h"
#include "converter/core/state.h"

namespace tolvar::converter {

FormatFamily MatlabFamily();

ReadResult ReadMatlabFile(ConverterState& state, const ByteSource& input);
ReadResult StreamMatlabFile(ConverterState& state, const ByteSource& input, RowSink& sink);
bool WriteMatlabFile(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink);

namespace mat4 {

inline constexpr std::size_t kHeaderBytes = 20;  // type, rows, columns, imaginary flag, name length
// The missing value as written: the NaN whose bytes are 00 00 00 00 FF FF FF 7F.
inline constexpr std::uint64_t kMissingNaNBits = 0x7FFFFFFF00000000ULL;

}  // namespace mat4

}  // namespace tolvar::converter
