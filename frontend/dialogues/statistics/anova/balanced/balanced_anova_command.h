#pragma once
// The command text of the orthogonal-design analysis of variance dialogue:
//
//   "YVA y" CR LF "ANO model;CON factor columns;STR;ERR terms;MEA factor column constant;FVA c;RES c;COM c d"
//
// then, with "Means plots" or "Residuals plots", the plot block (balanced_plots.h), which begins
// with the options the plot adds to the "ANO" line, and the lines that name the saved columns
// ("name X7 'mea:name X9 'com:name X10 'df", the quoted names left open). Without a plot the
// naming lines go after the command behind ":restore:warn off". Once a command named saved
// columns, "Save results" is unticked after sending, so the next one saves only when asked anew.

#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

inline constexpr std::string_view kStripPlotMessage = "Two error terms must be specified for a Strip Plot";
inline constexpr std::string_view kMeansFactorMessage = "Please specify for which factor you will save the means.";
inline constexpr std::string_view kResponseAndModelMessage = "You must specify the response variable and the model";

CommandOutcome BalancedAnovaCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
