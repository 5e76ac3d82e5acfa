#pragma once
// Comparison of regression lines (Statistics > Regression > Simple with groups): up to four
// nested models of a response on one explanatory column across the levels of a grouping factor
// (a single line, a common intercept, parallel slopes, separate lines), fitted in one
// submission from indicator columns of the groups, with plots of the fitted models and of the
// standardised residuals. Qt-free.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

// The messages of the checks.
inline constexpr std::string_view kNoModelMessage = "At least one model must be specified";
inline constexpr std::string_view kNoConstantMessage =
    "No space for K's in worksheet. Either omit option to give summaries with plots  or resize worksheet and try again";
std::string InsufficientFreeColumnsMessage(int needed);

CommandOutcome CompregCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
