#pragma once
// Probability Plots (Graphics > Probability Plot...): the sorted values of a data column against
// plotting positions, empirical or under a fitted normal, gamma, exponential or extreme-value
// distribution, with reference lines at the column's 20, 50 and 80 per cent points. OK sends
// the plot's macro (support/macros/probability_plot.h) and echoes no heading; when the worksheet
// has too few free columns for the macro's work columns, the dialogue says so and stays open.

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::graphics {

extern const DialogueForm kProbabilityPlotForm;

// The items of the line and symbol lists: only their positions leave the dialogue.
inline constexpr std::string_view kLineTypeItems = "None|Normal|Vertical";
inline constexpr std::string_view kLineStyleItems =
    "None|Solid|Dashed|Dotted|Dash-Dot|Dash-Dot-Dot|Ditted|Dash-Dit|Dash-Dit-Dit";
inline constexpr std::string_view kSymbolTypeItems =
    "None|Circle|Triangle|Star|Cross|Diagonal Cross|Down Triangle|Diamond|Small Dot";
inline constexpr std::string_view kColourItems =
    "Black|Red|Green|Yellow|Blue|Magenta|Cyan|White|Grey|Dark Red|Dark Green|Brown|Dark Blue|Dark Magenta|Dark "
    "Cyan|Light Grey";

}  // namespace tolvar::dialogues::graphics
