#pragma once
// The command of the stack dialogue: several data columns one under another in a single
// column, optionally with a factor column (and its label column) that tells where each value
// came from, other columns repeated alongside, and a value left out.
//
//   JOIn X1-X3;INTo X10;FACtor X11 L1;REPeat X4;RINto X12;omit -9999
//
// "*", "**" and "***" as the value to leave out stand for the worksheet's missing-value codes,
// written with "." as the decimal point; any other value goes trimmed, as typed, for the server
// to read.

#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/worksheet/elements/element_kinds.h"

namespace tolvar::dialogues::manage {

inline constexpr std::string_view kRepeatCountMessage =
    "The number of repeat columns must equal the number of columns to save into";

// Reads txtData, cboInto, chkSubscripts, cboSubscripts, chkLabel, cboLabel, chkRepeat,
// txtData1, txtInto1, chkOmit and TxtOmit. Scrolls to the Into column.
CommandOutcome StackCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::manage
