#pragma once
// The probability distributions dialogue's command: under "Plot" the plot path
// (distribution_plot.h); otherwise "PRO", "PER" or "FRE" at a single value, at typed values
// entered into a temporary column, or at the values of a data column, with the distribution
// and its parameters as typed:
//
//   "PRO 13 ;NORmal 10 2;LESs"                       a single value, no result column
//   "PER X9 ;NORmal 10 2"  after "ENTer X9;DATa  2.5  97.5"   "Inside" 95 percent
//   "FRE 50 X1 X2;POIsson 2.5"                        a data column, saved into X2
//
// With "Plot" ticked the results go into a temporary column unless saved, and are plotted
// against the values ("LINe", "PLOt"). Temporary columns are the highest-numbered empty ones,
// removed again at the end ("REM"); a worksheet without one refuses the command.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

CommandOutcome DistributionsCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
