#pragma once
// The one read position every binary reader uses over the bytes of its file, in the byte
// order the file declares. Every read checks that its bytes are there; one that would pass
// the end returns false and leaves the cursor where it was, which the reader turns into its
// message for a damaged file.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace tolvar::converter {

// The value of `n` bytes at `p` in the given byte order (the caller has checked the bounds).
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

class ByteCursor {
 public:
  explicit ByteCursor(std::span<const std::uint8_t> bytes, bool bigEndian = false) : bytes_(bytes), big_(bigEndian) {}

  void SetBigEndian(bool big) { big_ = big; }
  bool bigEndian() const { return big_; }
  std::size_t size() const { return bytes_.size(); }
  std::size_t offset() const { return at_; }
  std::size_t left() const { return bytes_.size() - at_; }
  bool AtEnd() const { return at_ >= bytes_.size(); }
  // Whether `count` items of `itemSize` bytes are left.
  bool Fits(std::uint64_t count, std::uint64_t itemSize) const { return itemSize == 0 || count <= left() / itemSize; }

  // Whether the bytes hold `n` bytes from `at`.
  bool Holds(std::uint64_t at, std::uint64_t n) const { return at <= bytes_.size() && n <= bytes_.size() - at; }
  // A cursor at `at` over the same bytes; past the end, one at the end, whose reads fail.
  ByteCursor At(std::uint64_t at) const {
    ByteCursor c = *this;
    if (!c.Seek(at)) c.at_ = bytes_.size();
    return c;
  }
  bool Seek(std::uint64_t at) {
    if (at > bytes_.size()) return false;
    at_ = static_cast<std::size_t>(at);
    return true;
  }
  // A negative count, as a count read from a file may be, fails like one past the end.
  bool Skip(std::int64_t n) {
    return n >= 0 && static_cast<std::uint64_t>(n) <= left() && Seek(at_ + static_cast<std::size_t>(n));
  }

  bool U8(std::uint8_t& v) { return Unsigned(1, v); }
  bool U16(std::uint16_t& v) { return Unsigned(2, v); }
  bool U32(std::uint32_t& v) { return Unsigned(4, v); }
  bool U64(std::uint64_t& v) { return Unsigned(8, v); }
  bool I8(std::int8_t& v) { return Signed<std::uint8_t>(1, v); }
  bool I16(std::int16_t& v) { return Signed<std::uint16_t>(2, v); }
  bool I32(std::int32_t& v) { return Signed<std::uint32_t>(4, v); }
  bool F32(float& v) {
    std::uint32_t u;
    if (!U32(u)) return false;
    v = std::bit_cast<float>(u);
    return true;
  }
  bool F64(double& v) {
    std::uint64_t u;
    if (!U64(u)) return false;
    v = std::bit_cast<double>(u);
    return true;
  }
  // The next `n` bytes as they stand, which the cursor passes.
  bool Take(std::uint64_t n, std::span<const std::uint8_t>& out) {
    if (n > left()) return false;
    out = bytes_.subspan(at_, static_cast<std::size_t>(n));
    at_ += static_cast<std::size_t>(n);
    return true;
  }
  bool Bytes(std::uint64_t n, std::string_view& out) {
    std::span<const std::uint8_t> b;
    if (!Take(n, b)) return false;
    out = {reinterpret_cast<const char*>(b.data()), b.size()};
    return true;
  }
  // The next `n` bytes copied to `out` as they stand.
  bool Raw(void* out, std::size_t n) {
    std::span<const std::uint8_t> b;
    if (!Take(n, b)) return false;
    if (n > 0) std::memcpy(out, b.data(), n);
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
  template <class U, class T>
  bool Signed(std::size_t n, T& v) {
    U u;
    if (!Unsigned(n, u)) return false;
    v = static_cast<T>(u);
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool big_ = false;
};

}  // namespace tolvar::converter
