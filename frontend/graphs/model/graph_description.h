#pragma once
// Graph description texts (the server's I<m>.tra files and old ".tgr" graph files): lines
// ended by CR (a leading LF dropped, text after the last CR never read), fields separated by
// TAB, and the three ways a field is read as a number. A cursor walks the text once. No Qt.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::graphs {

// Larger descriptions are refused before they are read (a description of 32767 points per
// block is a few hundred kilobytes).
inline constexpr std::size_t kMaxDescriptionBytes = 64u << 20;

// A rule of the description broken (a field that must be an integer and is not, too many data
// lines, a colour outside 0 to 15): the step is left and the next one runs.
class DescriptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole text of a description file; false with `error` set when the file cannot be opened
// or read, or is larger than kMaxDescriptionBytes.
bool ReadDescriptionFile(const std::string& path, std::string& text, std::string& error);

class DescriptionCursor {
 public:
  explicit DescriptionCursor(std::string_view text) : text_(text) {}
  // The next line without its CR, a leading LF dropped; nothing when no CR is left.
  std::optional<std::string_view> NextLine();
  bool AtEnd() const { return text_.find('\r', position_) == std::string_view::npos; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

// A line's fields; field 1 is the keyword. A field beyond the end of the line is empty.
class Fields {
 public:
  explicit Fields(std::string_view line);
  std::string_view operator[](std::size_t n) const { return n >= 1 && n <= fields_.size() ? fields_[n - 1] : ""; }
  std::size_t Count() const { return fields_.size(); }
  // The rest of the line from the TAB before field n (empty when the line has no field n).
  std::string_view From(std::size_t n) const;
  // The keyword: the first three characters of field 1 in capitals ("BY" is the one two-letter
  // keyword, so "BYE" is not it).
  std::string Keyword() const;

 private:
  std::string_view line_;
  std::vector<std::string_view> fields_;
};

// number: the leading decimal number with "." and blanks ignored, 0 when there is none.
double NumberField(std::string_view field);
// rounded: a number rounded to the nearest integer, halves to even.
int RoundedField(std::string_view field);
// integer: the field must be a number within -32768 to 32767 once rounded.
int IntegerField(std::string_view field);

}  // namespace tolvar::graphs
