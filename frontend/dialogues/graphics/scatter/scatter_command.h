#pragma once
// The commands of the scatter plot and stem-and-leaf dialogues, whose output is text.
//
//   "SCAtter " y " " x, ";LET" for letter values, ";HEI " and ";WID " with the sizes typed;
//   "stem " and the columns, ";his", ";not", ";pri " and the display width.
// A chosen column goes as its name in apostrophes when it has one (X2(Height) gives 'Height').
// The sizes and the width must be numbers and go as typed, blanks and all; an empty box sends
// no option.

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::graphics {

// Reads cboYvar, cboXvar, chkletter, txtHeight and txtWidth.
CommandOutcome ScatterCommand(const CommandInputs& in);
// Reads txtData, chkHist, chkNot and txtWidth.
CommandOutcome StemLeafCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::graphics
