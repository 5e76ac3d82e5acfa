/*
 * Appends numbers and text to a growing byte string, least significant byte first, for tests that
 * need exact binary input. Calls chain in file order, and str() gives the result.
 */
#pragma once
// Building little-endian binary files field by field in tests.

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tolvar::converter::testing {

class LittleEndianBuilder {
 public:
  LittleEndianBuilder& U8(unsigned v) {
    bytes_.push_back(static_cast<char>(v));
    return *this;
  }
  LittleEndianBuilder& Bytes(std::initializer_list<unsigned> values) {
    for (unsigned v : values) U8(v);
    return *this;
  }
  // Sign extension followed by cutting to the low bytes keeps two's complement: -2 becomes FE FF.
  LittleEndianBuilder& I16(std::int32_t v) { return Int(static_cast<std::uint64_t>(v), 2); }
  LittleEndianBuilder& I32(std::int64_t v) { return Int(static_cast<std::uint64_t>(v), 4); }
  LittleEndianBuilder& F32(float v) { return Int(std::bit_cast<std::uint32_t>(v), 4); }
  LittleEndianBuilder& F64(double v) { return Int(std::bit_cast<std::uint64_t>(v), 8); }
  LittleEndianBuilder& Text(std::string_view text) {
    bytes_.append(text);
    return *this;
  }
  // `text` padded with `pad` (or cut) to `width` bytes.
  LittleEndianBuilder& Padded(std::string_view text, std::size_t width, char pad = ' ') {
    // "ab" at width 4 gets two pads and "abcdef" becomes "abcd". The min keeps the unsigned
    // subtraction from wrapping when the text is too long.
    bytes_.append(std::string(text.substr(0, width)).append(width - std::min(width, text.size()), pad));
    return *this;
  }
  // `size` is the total length to reach, not a number of bytes to add; a longer buffer stays as it
  // is.
  LittleEndianBuilder& ZerosTo(std::size_t size) {
    if (bytes_.size() < size) bytes_.append(size - bytes_.size(), '\0');
    return *this;
  }
  std::size_t size() const { return bytes_.size(); }
  const std::string& str() const { return bytes_; }

 private:
  LittleEndianBuilder& Int(std::uint64_t v, int n) {
    // Shifting makes the byte order independent of the host's.
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<char>(v >> (8 * i)));
    return *this;
  }
  std::string bytes_;
};

}  // namespace tolvar::converter::testing
