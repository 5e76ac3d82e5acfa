#pragma once
// Two-sample normal inference (Statistics > Simple Models > Normal, Two Samples...): the
// difference of two means with a t-interval ("TINt") or, with the spread known, a z-interval
// ("ZINt"), or the ratio of two variances ("VAR"), each with its confidence level and an optional
// test. The data are two columns, one column split by two levels of a factor, or summary values
// typed in: sizes, means and standard deviations, or, after an analysis of variance, the means
// with its residual mean square and degrees of freedom (and, after a general one, the efficiency
// of the comparison). The mean commands may save results and add the confidence plot.

#include <string_view>

#include "frontend/dialogues/statistics/simplemodels/common/confidence_plot.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kNormal2Form;

// The layouts are kNormal2Layouts (confidence_plot.h), which the plot reads too.
inline constexpr std::string_view kNormal2Types =
    "Means                             (t-interval)|Means, known variance  (z-interval)|"
    "Variances                        (F-interval)";

// The layout the values stand for, 0-4 as the layout list's items: the variances of summary
// values are typed as standard deviations, so the variance type reads layouts 3 and 4 as
// "Summary values" (2), as the form then shows them.
int Normal2Layout(const ControlValues& v);
// The analysis: 0 t-interval, 1 z-interval, 2 variances.
int Normal2Type(const ControlValues& v);

}  // namespace tolvar::dialogues::statistics
