#pragma once
// Inference on the mean of one Poisson sample (Statistics > Simple Models > Poisson, One
// Sample): a column of counts, the counts of one level of a factor, two typed summary values
// (the sample size and the mean), or a column of the frequencies of the counts 0, 1, 2 ...; a
// confidence interval by the ticked methods, a test against a value, and the plot of the data
// with their confidence limits.
//
//   "POIsson X1;EXAct"
//   "POIsson 'Counts';con 90;test 4;one;for 'Site' 2;NORmal;EXAct"
//   "POIsson;stats 20 3.5;SIMple;NORmal;EXAct"
//   "POIsson X3;freq;EXAct"
//
// A level goes as its position among the factor's labels; one that is none of them is refused.
// Frequencies are plotted by observation, against the counts they belong to.

#include <string_view>

#include "frontend/dialogues/statistics/simplemodels/common/confidence_plot.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kPoisson1Form;

CommandOutcome Poisson1Command(const CommandInputs& in);

// The layout list's items (0-3); the last keeps its trailing blank.
inline constexpr std::string_view kPoisson1LayoutItems = kPoisson1PlotRow.layouts;
inline constexpr int kPoisson1Summary = 2;
inline constexpr int kPoisson1Frequencies = 3;
int Poisson1Layout(const ControlValues& v);

}  // namespace tolvar::dialogues::statistics
