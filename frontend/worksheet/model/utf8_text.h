#pragma once
// Counting and cutting UTF-8 texts by characters: the worksheet file stores one byte per
// character, so its lengths (of strings, labels, names) count characters.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace tolvar::worksheet {

inline std::size_t Utf8Length(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The first `count` characters of a UTF-8 text.
inline std::string Utf8Prefix(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count) return std::string(text.substr(0, i));
  return std::string(text);
}

}  // namespace tolvar::worksheet
