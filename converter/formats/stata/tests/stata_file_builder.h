/*
 * Turns a description of variables, rows and value label tables into the bytes of a Stata file. A
 * test fills a StataFile, changes single fields where it wants an odd file, and calls Bytes, which
 * appends the sections to one string in file order. Int, Field and Cell write the single values,
 * and only Int and the header's order byte depend on the byte order. Nothing is checked for
 * consistency, so a count that contradicts the rows goes out as given.
 */
#pragma once
// Small Stata files of releases 103 to 110 made in memory, in either byte order, for the
// tests of cases that no other program writes on demand.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

namespace tolvar::converter::testing {

struct StataVariable {
  std::uint8_t type = 'd';  // 'b', 'i', 'l', 'f', 'd', or 127 + string length
  std::string name, format = "%9.0g", labelName, label;
};
inline StataVariable Var(int type, std::string name, std::string format = "%9.0g", std::string labelName = "",
                         std::string label = "") {
  return {static_cast<std::uint8_t>(type), std::move(name), std::move(format), std::move(labelName), std::move(label)};
}
struct StataLabels {
  std::string name;
  std::vector<std::pair<std::int32_t, std::string>> entries;
};
using StataCell = std::variant<double, std::string>;

struct StataFile {
  int release = 110;
  bool bigEndian = false;
  std::string dataLabel;
  std::vector<StataVariable> variables;
  // Each row needs a cell for every variable, in the same order: a string for types from 128 up, a
  // double for the others, or std::get throws.
  std::vector<std::vector<StataCell>> rows;
  std::vector<StataLabels> tables;
  std::int32_t observationCount = -1;  // -1: the number of rows

  std::string Bytes() const {
    const std::size_t nameField = release == 110 ? 33 : 9;
    const std::size_t formatField = release <= 104 ? 7 : 12;
    const std::size_t labelField = release >= 108 ? 81 : 32;
    std::string b;
    b += static_cast<char>(release);
    b += static_cast<char>(bigEndian ? 1 : 2);
    b += '\1';
    b += '\0';
    Int(b, 2, variables.size());
    Int(b, 4, static_cast<std::uint64_t>(observationCount < 0 ? static_cast<std::int64_t>(rows.size()) : observationCount));
    Field(b, dataLabel, labelField);
    if (release >= 105) Field(b, "13 Dec 2026 12:00", 18);
    for (const auto& v : variables) b += static_cast<char>(v.type);
    for (const auto& v : variables) Field(b, v.name, nameField);
    // The sort list: a 16-bit word per variable and one to end it, all zero for unsorted data.
    b.append(2 * (variables.size() + 1), '\0');
    for (const auto& v : variables) Field(b, v.format, formatField);
    for (const auto& v : variables) Field(b, v.labelName, nameField);
    for (const auto& v : variables) Field(b, v.label, labelField);
    // An empty list of expansion fields: a type byte and a length, which is 4 bytes wide in
    // release 110 and 2 before.
    if (release >= 105) b.append(release == 110 ? 5 : 3, '\0');
    for (const auto& row : rows)
      for (std::size_t k = 0; k < variables.size(); ++k) Cell(b, variables[k].type, row[k]);
    for (const auto& t : tables) {
      if (release >= 108) {
        std::string text, offsets, values;
        for (const auto& [value, label] : t.entries) {
          Int(offsets, 4, text.size());
          Int(values, 4, static_cast<std::uint32_t>(value));
          text += label;
          text += '\0';
        }
        // The length leaves out itself and the name field. For 0 "no" and 1 "yes" it is 8 + 8 + 8
        // + 7 = 31, with text offsets 0 and 3.
        Int(b, 4, 8 + offsets.size() + values.size() + text.size());
        Field(b, t.name, nameField + 3);
        Int(b, 4, t.entries.size());
        Int(b, 4, text.size());
        b += offsets + values + text;
      } else {
        Int(b, 2, t.entries.size());
        Field(b, t.name, 10);
        for (const auto& e : t.entries) Int(b, 2, static_cast<std::uint16_t>(e.first));
        for (const auto& e : t.entries) Field(b, e.second, 8);
      }
    }
    return b;
  }

  void Int(std::string& b, int n, std::uint64_t v) const {
    for (int i = 0; i < n; ++i) {
      // The value 0x0102 in two bytes gives shifts 8, 0 and so 01 02 in big-endian order, and 02
      // 01 in little-endian order.
      const int shift = bigEndian ? 8 * (n - 1 - i) : 8 * i;
      b += static_cast<char>((v >> shift) & 0xFF);
    }
  }
  // Cuts or zero-fills to exactly n bytes; a text of n bytes or more gets no closing zero.
  static void Field(std::string& b, const std::string& text, std::size_t n) {
    std::string f = text.substr(0, n);
    f.resize(n, '\0');
    b += f;
  }
  void Cell(std::string& b, std::uint8_t type, const StataCell& cell) const {
    if (type >= 128) {
      Field(b, std::get<std::string>(cell), type - 127u);
      return;
    }
    const double v = std::get<double>(cell);
    switch (type) {
      case 'b': b += static_cast<char>(static_cast<std::int8_t>(v)); break;
      case 'i': Int(b, 2, static_cast<std::uint16_t>(static_cast<std::int16_t>(v))); break;
      case 'l': Int(b, 4, static_cast<std::uint32_t>(static_cast<std::int32_t>(v))); break;
      case 'f': Int(b, 4, std::bit_cast<std::uint32_t>(static_cast<float>(v))); break;
      default: Int(b, 8, std::bit_cast<std::uint64_t>(v)); break;
    }
  }
};

}  // namespace tolvar::converter::testing
