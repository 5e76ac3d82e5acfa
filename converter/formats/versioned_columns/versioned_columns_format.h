#pragma once
// Versioned column data files: a descriptor file with a version text ("3.00/EM", "3.00/EV",
// "4.00/EM" or "4.00/EV") at byte 6, the counts, a title and one descriptor per variable,
// and beside it a ".dat" file of fixed-length records; numbers are 4-byte reals in the
// Microsoft Binary Format. 16-bit integers are little-endian.

#include "converter/core/format_registry.h"
#include "converter/core/state.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace tolvar::converter {

FormatFamily VersionedColumnsFamily();

// Reads the descriptor `input` and the ".dat" file beside it (see FindSiblingFile).
ReadResult ReadVersionedColumnFile(ConverterState& state, const ByteSource& input);
// The same with the data file's bytes given; `data` null when there is no data file.
ReadResult ReadVersionedColumnFiles(ConverterState& state, const ByteSource& descriptor, const ByteSource* data);


namespace versioned {

inline constexpr std::size_t kVersionAt = 6;
inline constexpr std::size_t kTextLength = 65;  // version text, title and names
inline constexpr std::size_t kVariablesAt = 142;
inline constexpr std::size_t kDescriptorSize = 71;
inline constexpr std::string_view kVersions[] = {"3.00/EM", "3.00/EV", "4.00/EM", "4.00/EV"};
inline constexpr std::int16_t kNumericType = 4;

// A 4-byte real of the Microsoft Binary Format as an IEEE real; nothing for four blanks (missing).
std::optional<double> MbfValue(const std::uint8_t* bytes);

}  // namespace versioned
}  // namespace tolvar::converter
