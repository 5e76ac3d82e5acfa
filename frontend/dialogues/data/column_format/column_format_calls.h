#pragma once
// What the Format data dialogue hands the worksheet window: one display format per data column
// or constant of its element list (CommandOutcome::worksheetFormats). Nothing goes to the server.
//
//   ColumnFormatCalls({{"txtData", "X1-X2 K2"}, {"cboFormat", "0.00"}, {"cboMonth", ""}})
//     gives X1, X2 and K2 with "0.00";
//   "Day of year" with "July" chosen in the month box gives "Day of year7".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

inline constexpr std::string_view kDayOfYear = "Day of year";

// SetConstantFormat for a constant, else SetColumnFormat.
using FormatCall = ElementFormat;

struct FormatOutcome {
  std::vector<FormatCall> calls;
  std::string refusal;  // "" when the calls are to be made
};

// The format text as the window receives it: the text of cboFormat, and when it is exactly
// "Day of year" the month's position in the year (1 to 12, 0 for none) after it.
std::string ChosenFormat(std::string_view format, std::string_view month);

// The calls for the elements of txtData, in their order, ranges expanded. A reference that
// names neither a data column nor a constant (an S, L or V element) refuses the whole list, as
// formatting the data column of the same number instead would mislead; a column given by name
// has no number and is passed over.
FormatOutcome ColumnFormatCalls(const ControlValues& values);

// The form's builder: the calls, which the frame hands the worksheet window (nothing is sent),
// or their refusal.
CommandOutcome ColumnFormatCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::data
