#pragma once
// The command line of the time-series correlations dialogue.
//
//   "ACF X3;par;lag 12;plo;sto X10 X11"     autocorrelations (";par": partial ones too)
//   "CCF X3 X4;lag 12"                       cross-correlations of two columns
//
// Columns go as NameFromListItem gives them (a named column by its name); the lag as typed,
// checked by TypedTextProblem. ";sto" needs the correlations column; the lags column follows it
// when given. The worksheet scrolls to the correlations column whether or not it is saved into.

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

inline constexpr std::string_view kTsSecondColumnMessage =
    "A second data column must be specified for cross-correlation";

CommandOutcome TsCorrelationsCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
