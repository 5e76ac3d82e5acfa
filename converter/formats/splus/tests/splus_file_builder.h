/*
 * Builds test files in memory. The free functions make a tree of parts, each with a name, mode and
 * length; File writes the header and then walks the tree through Table, which writes a component
 * table and after it the data of each part. All bytes go into one growing string, so offsets in
 * nested tables also count from the start of the file.
 */
#pragma once
// S-PLUS binary data files written component by component, in either byte order, for the
// tests of the S-PLUS reader and of its comparison with R's read.S.

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace tolvar::converter::testing {

// S-PLUS's missing integer (and factor code).
inline constexpr std::int32_t kNa = 0x7FF00001;

// One component: a name, a mode, a length, and either its data or its own components.
struct Part {
  std::string name;
  std::int32_t mode;
  std::int32_t length;
  // When set, this writes the component's data and `parts` is ignored; when empty, Table writes
  // `parts` as a nested table.
  std::function<void(class SdBuilder&)> data;
  std::vector<Part> parts;
};

class SdBuilder {
 public:
  explicit SdBuilder(bool big) : big_(big) {}
  void Int(std::int32_t v) { Put(static_cast<std::uint32_t>(v)); }
  void Double(double v) {
    // The swap gives big-endian bytes on a little-endian host, which the builder takes for
    // granted.
    auto u = std::bit_cast<std::uint64_t>(v);
    if (big_) u = __builtin_bswap64(u);
    bytes_.append(reinterpret_cast<const char*>(&u), 8);
  }
  void Float(float v) { Put(std::bit_cast<std::uint32_t>(v)); }
  void Texts(const std::vector<std::string>& texts) {
    std::string block;
    for (const std::string& t : texts) block += t + '\0';
    // The length in front is in bytes and includes the zero bytes: "a" and "bc" give 5.
    Int(static_cast<std::int32_t>(block.size()));
    bytes_ += block;
  }
  // The header and the top-level table, then every component's data.
  std::vector<std::uint8_t> File(const std::vector<Part>& parts) {
    // The explicit length is needed because the first byte is zero and would end the text at once.
    bytes_.assign("\0S data\1", 8);
    Int(21);
    Int(static_cast<std::int32_t>(parts.size()));
    Table(parts);
    return {bytes_.begin(), bytes_.end()};
  }
  void Table(const std::vector<Part>& parts) {
    std::string names;
    for (const Part& p : parts) names += p.name + '\0';
    Int(static_cast<std::int32_t>(names.size()));
    bytes_ += names;
    for (const Part& p : parts) Int(p.mode);
    for (const Part& p : parts) Int(p.length);
    // The offsets are not known until the data before them is written, so zeros hold their places.
    // For a single integer part named "a" at the top level, the slot is at 30 and is later set to
    // 34.
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      slots.push_back(bytes_.size());
      Int(0);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
      // Must run before the part writes anything, while the size of the string is still the start
      // of its data.
      Patch(slots[i], static_cast<std::int32_t>(bytes_.size()));
      if (parts[i].data) parts[i].data(*this);
      else Table(parts[i].parts);
    }
  }

 private:
  void Put(std::uint32_t u) {
    if (big_) u = __builtin_bswap32(u);
    bytes_.append(reinterpret_cast<const char*>(&u), 4);
  }
  void Patch(std::size_t at, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    if (big_) u = __builtin_bswap32(u);
    std::memcpy(bytes_.data() + at, &u, 4);
  }
  std::string bytes_;
  bool big_;
};

inline Part Ints(std::string name, std::int32_t mode, std::vector<std::int32_t> v) {
  const auto n = static_cast<std::int32_t>(v.size());
  // The lambda keeps its own copy of the values, because it runs only when File is called.
  return {std::move(name), mode, n, [v](SdBuilder& b) { for (auto x : v) b.Int(x); }, {}};
}
inline Part Doubles(std::string name, std::vector<double> v) {
  const auto n = static_cast<std::int32_t>(v.size());
  return {std::move(name), 4, n, [v](SdBuilder& b) { for (auto x : v) b.Double(x); }, {}};
}
inline Part Floats(std::string name, std::vector<float> v) {
  const auto n = static_cast<std::int32_t>(v.size());
  return {std::move(name), 3, n, [v](SdBuilder& b) { for (auto x : v) b.Float(x); }, {}};
}
inline Part Texts(std::string name, std::vector<std::string> v) {
  const auto n = static_cast<std::int32_t>(v.size());
  return {std::move(name), 5, n, [v](SdBuilder& b) { b.Texts(v); }, {}};
}
inline Part Structure(std::string name, std::int32_t mode, std::vector<Part> parts) {
  const auto n = static_cast<std::int32_t>(parts.size());
  // The length is the number of nested parts, and the null function makes Table descend into them.
  return {std::move(name), mode, n, nullptr, std::move(parts)};
}
// Codes 1, 2, 1 with labels "a" and "b" give a structure of length 3 whose parts have the lengths
// 3, 2 and 1.
inline Part Factor(std::string name, std::vector<std::int32_t> codes, std::vector<std::string> labels) {
  return Structure(std::move(name), 21,
                   {Ints(".Data", 2, std::move(codes)), Texts(".Label", std::move(labels)), Texts("class", {"factor"})});
}

}  // namespace tolvar::converter::testing
