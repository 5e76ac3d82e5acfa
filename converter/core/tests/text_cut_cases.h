#pragma once
// Texts around the 90 characters a cell holds, for the tests of the readers that cut them
// (TextCuts): each as the file stores it, what the cell keeps, and whether the column says
// it was cut.

#include "converter/core/dataset.h"

#include <string>
#include <string_view>
#include <vector>

namespace tolvar::converter::testing {

struct TextCutCase {
  const char* what;
  std::string stored;
  bool trim;  // the setting that trims texts
  std::string kept;
  bool cut;
};

// `windows1252`: the reader takes the file's bytes as Windows-1252, else as UTF-8. Either
// way the letter "é" is two bytes of UTF-8 in the cell, and 90 of them are kept whole.
inline std::vector<TextCutCase> TextCutCases(bool windows1252) {
  const std::string x90(kMaxTextLength, 'x');
  std::string stored, kept;
  for (int i = 0; i < kMaxTextLength + 5; ++i) stored += windows1252 ? "\xE9" : "\u00e9";
  for (int i = 0; i < kMaxTextLength; ++i) kept += "\u00e9";
  return {{"95 characters", x90 + "xxxxx", true, x90, true},
          {"exactly 90", x90, true, x90, false},
          {"90 and blanks", x90 + "     ", false, x90, false},
          {"letters of two bytes", stored, true, kept, true}};
}

inline std::string TextCutWarning(std::string_view column) {
  return "Warning: Texts of column " + std::string(column) + " longer than 90 characters were cut!\n";
}

}  // namespace tolvar::converter::testing
