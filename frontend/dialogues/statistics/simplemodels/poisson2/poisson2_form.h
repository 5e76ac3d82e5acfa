#pragma once
// The difference of the means of two Poisson samples (Statistics > Simple Models > Poisson, Two
// Samples): two columns of counts, one column split by two levels of a factor (or by a factor
// of two levels), or the size and mean of each sample typed in; a confidence interval, a test
// against a value, and the plot of the data with their confidence limits.
//
//   "POIsson X1 X2;con 99;test 0"
//   "POIsson 'Counts' ;for 'Group' 1 3"      the first and third levels
//   "POIsson 'Counts' ;by 'Group'"           no levels: a factor of two levels
//   "POIsson;stats 10 2.5;stats 12 4"
//
// With a factor the second column's place stays blank: the hidden second column is not sent.

#include <string_view>

#include "frontend/dialogues/statistics/simplemodels/common/confidence_plot.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kPoisson2Form;

CommandOutcome Poisson2Command(const CommandInputs& in);

// The layout list's items (0-2).
inline constexpr std::string_view kPoisson2LayoutItems = kPoisson2PlotRow.layouts;
inline constexpr int kPoisson2Summary = 2;
int Poisson2Layout(const ControlValues& v);

}  // namespace tolvar::dialogues::statistics
