#pragma once
// The two number forms of the plot macros: the sign form (a blank before a number that is zero
// or positive: " 12", " .9", "-3") and the bare form, the same without that blank ("12", ".9").
// Double precision carries up to 15 significant digits, single precision up to 7; "." always.

#include <string>
#include <string_view>

#include "platform/conventions/numbers.h"

namespace tolvar::graphs::macros {

inline std::string SignForm(double value) { return conv::Str(value); }
inline std::string SignFormSingle(float value) { return conv::StrSingle(value); }

inline std::string BareForm(double value) {
  std::string text = conv::Str(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}
inline std::string BareFormSingle(float value) {
  std::string text = conv::StrSingle(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// The text without its leading and trailing blanks.
inline std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace tolvar::graphs::macros
