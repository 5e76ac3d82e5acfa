#pragma once
// The command of the unstack dialogue: one data column split into one column per level of a
// factor, optionally with the rows set by another factor or with further columns carried along.
//
//   SPLit X1;INTo X10-X12;BY 'Site';CARry X5 X6;CINto X13-X18
//
// A chosen column with a name goes by its name; the rows column goes as its list item.

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

// Reads cboData, txtInto, cboFactor, chkRow, cboRow, chkCarry, txtCarry and txtCarryInto.
// Scrolls to the Into columns.
CommandOutcome UnstackCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::manage
