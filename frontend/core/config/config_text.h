#pragma once
// The sectioned text of the configuration file "Tlvdata.dat":
//
//   [System]
//   Tolvar=Version 0.1
//   Memory=4
//
//   [Directory]
//   Working=/home/ann/TolvarWorking/
//
// A section starts at a line "[name]" and ends at the next line that starts with "[". Each of
// its lines holds a key, "=" and the value (no blanks around the "="). Names are compared
// exactly, case included. A key is found only at the start of its own line, so a value that
// holds "Key=" or "[" never hides or ends anything.

#include <string>
#include <string_view>
#include <vector>

namespace tolvar::config {

class ConfigText {
 public:
  // Lines may end with CR LF, LF or CR.
  explicit ConfigText(std::string_view text);

  // The value of the first line "key=..." of the first section "[section]", as it stands (not
  // trimmed); `fallback` when the section or the key is missing or the value is empty.
  std::string Value(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
  // Whether the key has a non-empty value.
  bool Has(std::string_view section, std::string_view key) const;
  // Whether a section "[name]" opens somewhere in the text.
  bool HasSection(std::string_view section) const;

 private:
  struct Line {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Line> lines;
  };
  const std::string* Find(std::string_view section, std::string_view key) const;

  std::vector<Section> sections_;
};

// Builds the text: WriteValue appends "key=value"; a section that differs from the one of the
// previous call first gets its header "[section]", with an empty line before it unless it is
// the first thing written. Lines end with CR LF.
class ConfigWriter {
 public:
  void WriteValue(std::string_view section, std::string_view key, std::string_view value);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  std::string section_;
  bool started_ = false;
};

}  // namespace tolvar::config
