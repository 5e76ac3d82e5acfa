#pragma once
// Moving averages (Statistics > Time Series > Moving Averages...): one data column smoothed by a
// weighted moving average into another column ("MOV"). The weights are typed or chosen from six
// standard sets, or taken from a column; the average may be circular and lagged; the residuals
// may be saved; the two columns may be displayed, and a graph of the data (symbols) and their
// average (a line) drawn by lines the dialogue writes itself.

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kMovingAverageForm;

// The standard sets of weights, in list order: each sums to 1 (the last, of thirteen weights
// with half weights at both ends, to 1.000006).
inline constexpr std::string_view kMovingAverageWeights =
    "0.333 0.334 0.333|0.25 0.5 0.25|0.2 0.2 0.2 0.2 0.2|0.1 0.25 0.3 0.25 0.1|"
    "0.05 0.1 0.2 0.3 0.2 0.1 0.05|"
    "0.04167 0.083333 0.083333 0.083333 0.083333 0.083334 0.083334 0.083334 0.083333 0.083333 0.083333 0.083333 "
    "0.04167";

}  // namespace tolvar::dialogues::statistics
