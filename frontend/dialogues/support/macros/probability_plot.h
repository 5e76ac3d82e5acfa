#pragma once
// Probability plots: DrawProbabilityPlot, the one way the probability plot dialogue and the
// analysis dialogues add a probability plot of a column (data or residuals) to their command.
// It makes a TolvarPlot, sets it as below and returns the text of its ProbabilityPlot, or the
// refusal the caller hands to its frame. No Qt.
//
//   MacroText plot = DrawProbabilityPlot(worksheet, "X3(Resids)", 1, "", true, false, "", "", true, "", "", "");
//   if (plot.refusal) return CommandOutcome::Refuse(plot.refusal->message, plot.refusal->style);

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/macros/tolvar_plot.h"

namespace tolvar::dialogues::macros {

// The plot of `column` (a reference or a list item such as X3(Height)) under the distribution
// `model` (0 empirical, 1 normal, 2 gamma, 3 exponential, 4 extreme value; anything else is
// refused). `factorLabel2` is the option that fills a new data column when `column` is empty;
// `ylow` and `yhigh` the limits of the data axis ("" for none); `line` and `symbol` the texts
// after "LINe " and "SYMbol " ("" for " 1 1 76" and " 11 1 76"); `intoColumns` the columns the
// caller's analysis saves into, which the plot never takes as work columns.
MacroText DrawProbabilityPlot(const worksheet::WorksheetView& worksheet, std::string_view column, std::int32_t model,
                              std::string_view factorLabel2, bool oneToOneLine, bool useXaxis, std::string_view ylow,
                              std::string_view yhigh, bool removeAtEnd, std::string_view line, std::string_view symbol,
                              std::string_view intoColumns);

// A number typed for a plot (an axis limit, a symbol size) as the macro writes it: as typed,
// blanks included, with "," read as the decimal point ("2,5" gives "2.5"); nothing when the text
// is not a plain decimal number.
std::optional<std::string> PlotNumberText(std::string_view typed);

}  // namespace tolvar::dialogues::macros
