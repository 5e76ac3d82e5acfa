#pragma once
// The command of the Select and stack dialogue: for each source column in turn, the rows that
// meet the condition are appended to one target column, optionally with the matching values of
// a carried column going into a second target; the word "col" of the condition stands for the
// source column of each line.
//
//   SELect X1 ;INTo X10 ;IF X1>0;APP;FIRst 1
//   SELect X2 ;INTo X10 ;IF X2>0;APP;FIRst 1

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

// Reads txtData, cboInto, cboCarry, cboCarryInto, txtFormula, OptSel and txtFirst. One line per
// source column, each ended by CR LF; no lines without source columns. Scrolls to the targets.
CommandOutcome SelectAndStackCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::manage
