#pragma once
// The command text of the simple regression dialogue.
//
//   "Yva Y :Reg X;lev L;test v;one"                          the plain fit
//   "REM V1:Yva Y :Reg X...;SAVe:REFit;FVA c...;lack m d"    when the fit is kept for more
//
// The fit is kept (";SAVe" and a refit line) for lack of fit, the analysis-of-variance table,
// the teaching analysis-of-variance plots, the residual plots and a save request; saved
// columns are named after their statistic on a last line, behind ":restore:warn off". With
// "Plots", the graph's lines follow: the fitted line (";PLOt"), the confidence bands (five
// free strings and their LIN lines), or the macro of the residual or teaching plots. A level
// ("99%" too), test value or pure error goes as the user left it in its box, a decimal comma
// written "."; the bands take the level's number. The model plots take only strings that hold
// nothing; with too few the analysis is refused.

#include <string>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

inline constexpr std::string_view kTooFewStringsMessage =
    "Could not save functions for plot.\r\nEither unlock strings, or resize worksheet, to allocate at least 5 strings.";

struct SimpleRegression {
  CommandOutcome outcome;
  bool statisticsNamed = false;  // the text names saved columns: the save request is used up
};

// `anyStatisticChosen`: a save request stands (a save box was ticked at its last click and no
// sent command has used the request since).
SimpleRegression SimpleRegressOutcome(const CommandInputs& in, bool anyStatisticChosen);
// The form's builder: a save request stands while any save box is ticked.
CommandOutcome SimpleRegressCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
