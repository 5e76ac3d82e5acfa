#pragma once
// Minitab files: the portable worksheet (text, "Minitab Portable Worksheet") and the binary
// worksheet, either the older single file that begins with "WORKSHEET" or the worksheet
// stream of releases 12 to 14, which the Excel reader hands on from a compound file
// (it then sets the container's name as the name messages use). Numeric columns become
// variates, text columns text columns; a column whose name ends in "!" becomes a factor.

#include "converter/core/format_registry.h"
#include "converter/core/state.h"

#include <cstdint>
#include <string>

namespace tolvar::converter {

FormatFamily MinitabFamily();

ReadResult ReadMinitabPortableFile(ConverterState& state, const ByteSource& input);
ReadResult ReadMinitabWorksheet(ConverterState& state, const ByteSource& input);

namespace minitab {

enum class Precision { Single = 10, Double = 11, Release12 = 12 };

// Text that an older worksheet stored as numbers, given back as characters: in single
// precision four base-100 digits to a 32-bit word, in double precision the 64-bit real made
// from the 32-bit real whose bytes are the characters. A field that is not stored that way
// is returned as it is.
std::string DecodeMinitabText(std::string_view field, Precision precision);

inline constexpr std::uint8_t kMissing32[4] = {0x42, 0x51, 0x79, 0x71};  // 1.23456e30, file order
inline constexpr std::uint8_t kMissing64[8] = {0xD5, 0x5E, 0xAE, 0x31, 0x28, 0x2A, 0x2F, 0x46};
inline constexpr std::size_t kOldHeaderSize = 80;
inline constexpr std::size_t kPortableLineLength = 1023;
inline constexpr std::int32_t kLargestHeaderText = 250;
inline constexpr std::int32_t kLargestTitle = 4096;
inline constexpr std::int32_t kLargestColumnName = 256;
inline constexpr std::int32_t kDefaultColumnCount = 256;

}  // namespace minitab
}  // namespace tolvar::converter
