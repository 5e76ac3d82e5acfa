#pragma once
// The command of the Expand dialogue: data columns copied into new columns whose rows are set
// by matching, on a column of the source rows or on row numbers 1 to n.
//
//   COPy X1 X2;INTo X10-X11;MATch X3 X8     (matching column X3, with column X8)
//   COPy X1 X2;INTo X10-X11;MATch X8        (matching values 1 to n)
//
// A chosen column with a name goes by its name.

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

// Reads txtData, txtInto, optMatch, cboFrom and cboTo. Scrolls to the Into columns.
CommandOutcome MergeCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::manage
