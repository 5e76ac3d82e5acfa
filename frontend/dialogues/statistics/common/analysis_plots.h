#pragma once
// The plot blocks that analysis dialogues append to their analysis line: the text a plot object
// writes (the options it adds to the analysis line, its RemoveStart, its switch line and macro,
// its RemoveEnd unless the work columns are kept), or the refusal that keeps the dialogue open.
// Qt-free.

#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/macros/tolvar_plot.h"

namespace tolvar::dialogues::statistics {

inline constexpr std::string_view kOtherXMissingMessage = "You must specify the x column to plot the residuals against";

// What a plot block gives: its text, or the refusal that keeps the dialogue open (nothing sent).
struct PlotBlock {
  std::string text;
  std::optional<CommandOutcome> refused;
};

// AddCommand, RemoveStart and Plotline of a plot object that wrote its macro, then its RemoveEnd
// unless the work columns are kept.
std::string PlotText(const macros::TolvarPlot& plot, bool keepColumns);

}  // namespace tolvar::dialogues::statistics
