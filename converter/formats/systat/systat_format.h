#pragma once
// Systat data files (".syd", ".sys"): the blocks of an unformatted sequential file, a
// header of comment records (the first may start a property block of variable labels),
// the variable count and names ("$" marks a string variable), then one record per case:
// the numeric values (4- or 8-byte reals) and then the 12-byte string values.

#include "converter/core/format_registry.h"
#include "converter/core/state.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tolvar::converter {

FormatFamily SystatFamily();

ReadResult ReadSystatFile(ConverterState& state, const ByteSource& input);

namespace systat {

inline constexpr std::uint8_t kStart[9] = {0x4B, 0x06, 0x1E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06};
inline constexpr std::uint8_t kCommentMarker = 72;
inline constexpr std::uint8_t kCountMarker = 6;
inline constexpr std::uint8_t kContinued = 129;  // a full block of 128 bytes that the next one continues
inline constexpr std::size_t kFullBlock = 128;
inline constexpr std::size_t kSystatNameLength = 12;
inline constexpr std::size_t kStringLength = 12;
inline constexpr std::int32_t kLargestPropertyLength = 63999;
inline constexpr std::int32_t kLabelProperty = 4;
inline constexpr double kMissingAtOrBelow = -9.9999e35;

// The shape of one record in the file: its data bytes and the file bytes its blocks take.
struct RecordShape {
  std::uint64_t dataBytes = 0;
  std::uint64_t fileBytes = 0;
};
// Walks the blocks of the record that starts at `start`: every block is its marker, its
// data (128 bytes for a continued block) and the marker again; the record ends with the
// first block that is not continued. Nothing when a block is cut short or a marker is 0.
std::optional<RecordShape> MeasureRecord(std::span<const std::uint8_t> file, std::size_t start);
// The number of whole records of `shape` from `start` to the end of the file.
std::int64_t CountSystatRecords(std::span<const std::uint8_t> file, std::size_t start, const RecordShape& shape);

}  // namespace systat
}  // namespace tolvar::converter
