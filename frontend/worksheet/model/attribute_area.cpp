/*
 * Splits the attribute area of a worksheet file into raw strings and looks up column names in
 * them. Reading is strictly sequential: one position runs through the attribute items, the links,
 * the name lengths and then the name blocks, so the order of the reads is the file's layout.
 */
#include "frontend/worksheet/model/attribute_area.h"

#include <algorithm>

#include "platform/conventions/number_word.h"
#include "platform/conventions/codepage.h"

namespace tolvar::worksheet {
namespace {

constexpr std::int64_t kAttributeOffset = 350;
constexpr std::uint8_t kCR = 13;
constexpr std::size_t kLongestItem = 32767;
constexpr int kNameBlockStart = 128;
constexpr int kNameLengthBias = 32;

// Moves the position past the item and its closing CR; at the end of the bytes it returns an empty
// item and stays put.
std::string NextItem(std::span<const std::uint8_t> bytes, std::int64_t& position) {
  if (position < 0 || static_cast<std::size_t>(position) >= bytes.size()) return {};
  std::string item = ReadStringFromBytes(bytes, static_cast<std::size_t>(position), kCR, kLongestItem);
  position += static_cast<std::int64_t>(item.size()) + 1;
  return item;
}

}  // namespace

AttributeArea ReadAttributeArea(std::span<const std::uint8_t> bytes, const Worksheet& structure) {
  AttributeArea area;
  std::int64_t position = kAttributeOffset;
  for (auto& kind : area.x)
    for (auto& item : kind) item = NextItem(bytes, position);
  area.linkFrom = NextItem(bytes, position);
  area.linkTo = NextItem(bytes, position);
  area.nameLengths = NextItem(bytes, position);
  const std::int32_t code = structure.header[7];
  // A code from 0 to 3 means code + 1 blocks of header[8] characters, so 2 gives three blocks. Any
  // other code is itself the width of a single block, and a negative width reads nothing.
  const std::int64_t blocks = code >= 0 && code <= 3 ? code + 1 : 1;
  const std::int64_t width = code >= 0 && code <= 3 ? structure.header[8] : code;
  for (std::int64_t b = 0; b < blocks && width >= 0; ++b) {
    if (position < 0 || static_cast<std::size_t>(position) >= bytes.size()) break;
    area.namesText += ReadStringFromBytes(bytes, static_cast<std::size_t>(position), kCR, static_cast<std::size_t>(width));
    position += width + 1;
  }
  return area;
}

std::string ColumnNameOf(const AttributeArea& area, std::int32_t column) {
  if (column < 1 || static_cast<std::size_t>(column) > area.nameLengths.size()) return {};
  // The marker is a single byte, so only columns up to 127 can have one.
  if (column + kNameBlockStart > 255) return {};
  const int length = static_cast<std::uint8_t>(area.nameLengths[static_cast<std::size_t>(column) - 1]) - kNameLengthBias;
  if (length <= 0) return {};
  // The name ends just before its marker: with length byte 36 (4 characters) and the marker at 9,
  // it is bytes 5 to 8.
  const auto marker = area.namesText.find(static_cast<char>(column + kNameBlockStart));
  if (marker == std::string::npos || marker < static_cast<std::size_t>(length)) return {};
  return conv::Cp1252ToUtf8(std::string_view(area.namesText).substr(marker - static_cast<std::size_t>(length),
                                                                    static_cast<std::size_t>(length)));
}

}  // namespace tolvar::worksheet
