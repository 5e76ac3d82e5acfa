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

// The texts of one column in Windows-1252, each character it cannot hold written as "?";
// the first such character is kept for the warning.
class Cp1252Texts {
 public:
  std::string Encode(std::string_view utf8);
  bool anyReplaced() const { return !firstReplaced_.empty(); }
  // The warning line when a character was replaced: `subject` names the texts ("Texts of
  // column x"), `file` what cannot hold them ("a dBase table").
  void WarnOfReplaced(ConverterState& state, std::string_view subject, std::string_view file) const;

 private:
  std::string firstReplaced_;
};

}  // namespace tolvar::converter
