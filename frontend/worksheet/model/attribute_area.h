#pragma once
// The attribute area of a worksheet file as it stands in the file: the 25 attribute strings,
// the two link strings, the name-length string and the joined name blocks. The worksheet
// window hands them out unchanged (other parts read lock flags, type letters and the columns
// a matrix was formed from out of them), so they are kept as raw bytes, one byte a character.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "frontend/worksheet/file/worksheet.h"

namespace tolvar::worksheet {

struct AttributeArea {
  std::array<std::array<std::string, 5>, kKindCount> x;  // X(kind, 0..4)
  std::string linkFrom;     // link string 1: pairs (kind code, element + 32) that point
  std::string linkTo;       // link string 2: at the same positions, what they point to
  std::string nameLengths;  // one character per column: the name's length + 32
  std::string namesText;    // the name blocks joined; column n's name ends before the byte 128 + n
};

// Reads the area at offset 350 of `bytes`, the header integers C7 and C8 of `structure` telling
// the name blocks. Reading stops quietly at the end of `bytes`. Call it on bytes that a
// WorksheetFileReader accepted.
AttributeArea ReadAttributeArea(std::span<const std::uint8_t> bytes, const Worksheet& structure);

// The stored name of column n (1-based): the count of characters of the name-length string just
// before the byte 128 + n in the names text; "" when it has none. UTF-8.
std::string ColumnNameOf(const AttributeArea& area, std::int32_t column);

}  // namespace tolvar::worksheet
