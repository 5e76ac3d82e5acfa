#pragma once
// Building little-endian binary files field by field in tests, and reading them with a
// reader of the registry.

#include "converter/core/format_registry.h"
#include "converter/core/tests/test_support.h"

#include <bit>
#include <functional>
#include <memory>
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
    bytes_.append(std::string(text.substr(0, width)).append(width - std::min(width, text.size()), pad));
    return *this;
  }
  LittleEndianBuilder& ZerosTo(std::size_t size) {
    if (bytes_.size() < size) bytes_.append(size - bytes_.size(), '\0');
    return *this;
  }
  std::size_t size() const { return bytes_.size(); }
  const std::string& str() const { return bytes_; }

 private:
  LittleEndianBuilder& Int(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<char>(v >> (8 * i)));
    return *this;
  }
  std::string bytes_;
};

// What a reader made of some bytes: its data set (or none), its result and its messages.
struct ReadOutcome {
  std::unique_ptr<DataSet> data;
  ReadResult result;
  std::string messages;
};

// Reads `bytes` named `name` with `reader`; `prepare` may set up the state first.
inline ReadOutcome ReadWith(ReadFunction reader, std::string_view bytes, std::string name,
                            const std::function<void(ConverterState&)>& prepare = {}) {
  TestState t;
  if (prepare) prepare(t.state);
  ReadOutcome o;
  o.result = reader(t.state, Bytes(bytes, std::move(name)));
  o.data = std::move(t.state.current);
  o.messages = t.messages.str();
  return o;
}

}  // namespace tolvar::converter::testing
