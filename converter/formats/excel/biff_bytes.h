#pragma once
// Writing little-endian numbers, and the character encodings of Excel files: UTF-16LE (BIFF8
// and the compound file directory), ISO-8859-1 (BIFF8 strings stored with one byte per
// character) and Windows-1252 (BIFF2 to BIFF5). The readers read every field through the
// checked ByteCursor (converter/core/byte_cursor.h).

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::converter::excel {

inline void PutU8(std::vector<std::uint8_t>& out, unsigned v) { out.push_back(static_cast<std::uint8_t>(v)); }
inline void PutU16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutDouble(std::vector<std::uint8_t>& out, double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}
inline void SetU16(std::vector<std::uint8_t>& out, std::size_t at, unsigned v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void SetU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// UTF-16 units (surrogate pairs joined, lone surrogates become U+FFFD).
std::string Utf16ToUtf8(std::u16string_view units);
// Bytes that are UTF-16LE characters (a last odd byte is no character).
std::string Utf16LeToUtf8(std::span<const std::uint8_t> bytes);
// Bytes that are ISO-8859-1 characters.
std::string Latin1ToUtf8(std::span<const std::uint8_t> bytes);
// The UTF-16 units of a UTF-8 text (invalid bytes become U+FFFD).
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace tolvar::converter::excel
