#pragma once
// Reading the fields of a binary file held in memory: a cursor that never reads past the
// end (a read that would returns false and leaves the cursor where it was), in the byte
// order the file declares. Used by the SAS data set, SAS transport and Stata readers.

#include "platform/conventions/codepage.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace tolvar::converter {

// The value of `n` bytes at `p` in the given byte order.
inline std::uint64_t LoadUnsigned(const std::uint8_t* p, std::size_t n, bool bigEndian) {
  std::uint64_t v = 0;
  if (bigEndian) {
    for (std::size_t i = 0; i < n; ++i) v = v << 8 | p[i];
  } else {
    for (std::size_t i = n; i > 0; --i) v = v << 8 | p[i - 1];
  }
  return v;
}
inline std::uint16_t LoadU16(const std::uint8_t* p, bool bigEndian) {
  return static_cast<std::uint16_t>(LoadUnsigned(p, 2, bigEndian));
}
inline std::uint32_t LoadU32(const std::uint8_t* p, bool bigEndian) {
  return static_cast<std::uint32_t>(LoadUnsigned(p, 4, bigEndian));
}

// The text of a fixed-width field: up to its first zero byte, as UTF-8 when it is valid
// UTF-8 and otherwise read as Windows-1252 (what these files held on the PC).
inline std::string FieldText(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  if (conv::IsValidUtf8(bytes)) return std::string(bytes);
  return conv::Cp1252ToUtf8(bytes);
}

class BinaryCursor {
 public:
  explicit BinaryCursor(std::span<const std::uint8_t> bytes, bool bigEndian = false)
      : bytes_(bytes), big_(bigEndian) {}
  void SetBigEndian(bool big) { big_ = big; }
  bool bigEndian() const { return big_; }
  std::size_t offset() const { return at_; }
  std::size_t left() const { return bytes_.size() - at_; }
  std::size_t size() const { return bytes_.size(); }
  bool AtEnd() const { return at_ == bytes_.size(); }

  bool Seek(std::uint64_t at) {
    if (at > bytes_.size()) return false;
    at_ = static_cast<std::size_t>(at);
    return true;
  }
  bool Skip(std::uint64_t n) { return n <= left() && Seek(at_ + n); }
  // The next `n` bytes, which the cursor passes.
  bool Take(std::uint64_t n, std::span<const std::uint8_t>& out) {
    if (n > left()) return false;
    out = bytes_.subspan(at_, static_cast<std::size_t>(n));
    at_ += static_cast<std::size_t>(n);
    return true;
  }
  bool Text(std::uint64_t n, std::string_view& out) {
    std::span<const std::uint8_t> b;
    if (!Take(n, b)) return false;
    out = {reinterpret_cast<const char*>(b.data()), b.size()};
    return true;
  }
  bool U8(std::uint8_t& v) { return Unsigned(1, v); }
  bool U16(std::uint16_t& v) { return Unsigned(2, v); }
  bool U32(std::uint32_t& v) { return Unsigned(4, v); }
  bool I16(std::int16_t& v) {
    std::uint16_t u;
    if (!U16(u)) return false;
    v = static_cast<std::int16_t>(u);
    return true;
  }
  bool I32(std::int32_t& v) {
    std::uint32_t u;
    if (!U32(u)) return false;
    v = static_cast<std::int32_t>(u);
    return true;
  }

 private:
  template <class T>
  bool Unsigned(std::size_t n, T& v) {
    if (n > left()) return false;
    v = static_cast<T>(LoadUnsigned(bytes_.data() + at_, n, big_));
    at_ += n;
    return true;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool big_ = false;
};

}  // namespace tolvar::converter
