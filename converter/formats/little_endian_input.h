#pragma once
// A read position in the bytes of a little-endian binary file. Every read checks that the
// bytes are there and fails (false) without moving when they are not, so a reader never
// looks past the end of its input. Shared by the readers of the statistics packages'
// binary files.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace tolvar::converter {

class LittleEndianInput {
 public:
  explicit LittleEndianInput(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t size() const { return bytes_.size(); }
  std::size_t offset() const { return at_; }
  std::size_t left() const { return bytes_.size() - at_; }
  bool AtEnd() const { return at_ >= bytes_.size(); }

  bool Seek(std::uint64_t offset) {
    if (offset > bytes_.size()) return false;
    at_ = static_cast<std::size_t>(offset);
    return true;
  }
  bool Skip(std::int64_t n) { return n >= 0 && Seek(static_cast<std::uint64_t>(at_) + static_cast<std::uint64_t>(n)); }

  bool U8(std::uint8_t& v) {
    if (left() < 1) return false;
    v = bytes_[at_++];
    return true;
  }
  bool I8(std::int8_t& v) {
    std::uint8_t u;
    if (!U8(u)) return false;
    v = static_cast<std::int8_t>(u);
    return true;
  }
  bool I16(std::int16_t& v) {
    std::uint16_t u;
    if (!Raw(&u, 2)) return false;
    v = static_cast<std::int16_t>(u);
    return true;
  }
  bool U16(std::uint16_t& v) { return Raw(&v, 2); }
  bool I32(std::int32_t& v) {
    std::uint32_t u;
    if (!Raw(&u, 4)) return false;
    v = static_cast<std::int32_t>(u);
    return true;
  }
  bool U32(std::uint32_t& v) { return Raw(&v, 4); }
  bool F32(float& v) {
    std::uint32_t u;
    if (!Raw(&u, 4)) return false;
    v = std::bit_cast<float>(u);
    return true;
  }
  bool F64(double& v) {
    std::uint64_t u;
    if (!Raw(&u, 8)) return false;
    v = std::bit_cast<double>(u);
    return true;
  }
  // `n` bytes as they stand.
  bool Bytes(std::size_t n, std::string_view& out) {
    if (left() < n) return false;
    out = std::string_view(reinterpret_cast<const char*>(bytes_.data() + at_), n);
    at_ += n;
    return true;
  }

 private:
  // The host is little-endian (checked below), so the bytes are the value.
  bool Raw(void* out, std::size_t n) {
    if (left() < n) return false;
    std::memcpy(out, bytes_.data() + at_, n);
    at_ += n;
    return true;
  }
  static_assert(std::endian::native == std::endian::little, "the readers assume a little-endian host");

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace tolvar::converter
