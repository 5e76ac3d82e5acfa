#pragma once
// The command of the Bivariate analysis of variance dialogue: two responses analysed together
// with a treatment factor, an optional blocking factor and contrast, and the means, transformed
// means and residuals of both responses saved into pairs of columns.
//
//   BIV X1 X2;TRE X3;BLO X4;CON X5;MEA X6 X7;TME X8 X9;RES X10 X11
//
// The responses and factors go in as their quoted names when they have one, the save columns
// as their references; a save row with an empty box is left out. Every typed text is checked
// before it goes in.

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

// The save rows' options, row for row: the boxes cboInto(2k) and cboInto(2k + 1) hold row k.
inline constexpr std::string_view kBivariateSaveTags[] = {";MEA", ";TME", ";RES"};

CommandOutcome BivariateAnovaCommand(const CommandInputs& inputs);

}  // namespace tolvar::dialogues::statistics
