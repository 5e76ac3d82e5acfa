#pragma once
// The command of the Remove dialogue: control values in, one command line out.
//
//   REMove X1-X3 X7;lab             whole elements (";lab": the attached label columns too)
//   DELete 3 5 X1-X2                rows 3 to 5 of the columns; the rows below move up
//   DELete 10 10 X4;MISsing inserted    the rows become missing values where they are
//   REMove V1:REMove X4             the matrix first, when its box is ticked
//
// The element list goes in as typed, after the check that it cannot end the command or start
// another. A first row that is not a positive number refuses the command: nothing is sent.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

inline constexpr std::string_view kInvalidStartRow = "Invalid start row number";

CommandOutcome RemoveCommand(const CommandInputs& inputs);

}  // namespace tolvar::dialogues::data
