#pragma once
// What the simple-model plot (Plot) and its limit layout (Percentlimits) share: the two number
// forms of the macros, and the checks of the texts they copy into it.
//
// The sign form has a blank before a number that is zero or positive (" 12", " .9", "-3"); the
// bare form is the same without that blank ("12", ".9"). Double precision carries up to 15
// significant digits, single precision up to 7; "." always.

#include <string>
#include <string_view>

#include "frontend/dialogues/support/macros/plot_support.h"
#include "frontend/dialogues/support/macros/tolvar_plot.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::macros {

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

using conv::TrimBlanks;

// Texts copied into a macro as typed: the first one that could end the command or start another
// is kept as the refusal of the whole macro.
class MacroTextChecks {
 public:
  const std::string& Typed(const std::string& text, std::string_view what) {
    if (!problem_) problem_ = ReferenceProblem(text, what);
    return text;
  }
  // A data list entry as it goes into a command: the column's name in apostrophes, or its
  // reference when it has no name.
  std::string Column(std::string_view item) {
    return Typed(dialogues::NameFromListItem(item), "The name of column " + dialogues::ElementFromListItem(item));
  }
  const PlotStatus& Problem() const { return problem_; }

 private:
  PlotStatus problem_;
};

}  // namespace tolvar::dialogues::macros
