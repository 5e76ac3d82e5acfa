#pragma once
// Fields of formats made for older programs (dBase tables, SAS transport files, the
// worksheet file): short ASCII field names and texts in Windows-1252.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::converter {

class ConverterState;

// Field names of at most `length` ASCII letters, digits and "_" (each other character
// becomes one "_", an empty name "_"), unique without regard to case: a name that equals an
// earlier one ends in the lowest free number instead.
std::vector<std::string> UniqueFieldNames(const std::vector<std::string>& names, std::size_t length);

// "Column x is named y in `file`, whose names hold at most `length` letters, digits or "_"!"
// when `field` is not `column` cut to `length` (a name made an identifier, or made unique).
void WarnOfFieldName(ConverterState& state, const std::string& column, const std::string& field, std::size_t length,
                     std::string_view file);

// The Windows-1252 bytes of a UTF-8 text, each character it cannot hold written as "?". The
// five bytes it leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) are not written either: other
// programs' readers cannot decode them, so the controls U+0081 ... that they stand for become
// "?" too. `firstReplaced` receives the first character replaced ("U+0081" for a control).
std::string Cp1252Bytes(std::string_view utf8, std::string* firstReplaced);

// The texts of one column in Windows-1252 (`Cp1252Bytes`); the first character replaced is
// kept for the warning. The worksheet file keeps the unassigned bytes: its readers give the
// same controls back.
class Cp1252Texts {
 public:
  enum class Unassigned { Replaced, Kept };
  explicit Cp1252Texts(Unassigned unassigned = Unassigned::Replaced) : unassigned_(unassigned) {}
  std::string Encode(std::string_view utf8);
  bool anyReplaced() const { return !firstReplaced_.empty(); }
  // The warning line when a character was replaced: `subject` names the texts ("Texts of
  // column x"), `file` what cannot hold them ("a dBase table").
  void WarnOfReplaced(ConverterState& state, std::string_view subject, std::string_view file) const;

 private:
  Unassigned unassigned_;
  std::string firstReplaced_;
};

// The texts of a whole file in Windows-1252 (`Cp1252Bytes`), those with characters replaced
// said per column: one warning line for each column and one for the file's other texts.
class Cp1252FileTexts {
 public:
  // `column` names the column a text belongs to; empty for names, notes and other texts.
  std::string Encode(std::string_view utf8, std::string_view column = {});
  // "Texts of column x with characters that `file` cannot hold (such as ...) were written
  // with "?" in their place!", in the order the columns were met.
  void WarnOfReplaced(ConverterState& state, std::string_view file) const;

 private:
  std::vector<std::pair<std::string, std::string>> firstReplaced_;  // column, first character replaced
};

}  // namespace tolvar::converter
