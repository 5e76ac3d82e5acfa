#pragma once
// Reading the fields of a binary file in its byte order, from memory: every read checks
// the bytes left and fails (false) rather than read past the end.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace tolvar::converter {

class EndianInput {
 public:
  explicit EndianInput(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  void SetBigEndian(bool big) { big_ = big; }
  std::size_t left() const { return bytes_.size() - at_; }
  std::size_t offset() const { return at_; }

  bool Int(std::int32_t& v) {
    std::uint32_t u;
    if (!Raw(&u, 4)) return false;
    v = static_cast<std::int32_t>(big_ ? __builtin_bswap32(u) : u);
    return true;
  }
  bool Real(double& v) {
    std::uint64_t u;
    if (!Raw(&u, 8)) return false;
    v = std::bit_cast<double>(big_ ? __builtin_bswap64(u) : u);
    return true;
  }
  bool Raw(void* out, std::size_t n) {
    if (left() < n) return false;
    std::memcpy(out, bytes_.data() + at_, n);
    at_ += n;
    return true;
  }
  // The next n bytes as they are.
  bool Bytes(std::size_t n, std::string_view& out) {
    if (left() < n) return false;
    out = std::string_view(reinterpret_cast<const char*>(bytes_.data() + at_), n);
    at_ += n;
    return true;
  }
  bool Skip(std::int64_t n) {
    if (n < 0 || static_cast<std::uint64_t>(n) > left()) return false;
    at_ += static_cast<std::size_t>(n);
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool big_ = false;
};

}  // namespace tolvar::converter
