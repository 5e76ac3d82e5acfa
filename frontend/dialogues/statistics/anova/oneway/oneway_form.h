#pragma once
// One-way analysis of variance (Statistics > Analysis of Variance > One-way...): a response
// column classified by one factor column of its length. "Save results" saves counts, means,
// standard errors, fitted values, residuals, and the sums of squares with their degrees of
// freedom into columns, named after their statistic; "Plots" adds the treatment means, the
// residuals, or the analysis-of-variance picture. Once names were written the save request is
// used up: "Save results" is unticked, so the next showing starts with no statistic ticked.

#include <string_view>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kOnewayForm;

// The save boxes' Tags, index for index with chkStats and cboStatInto: counts, means, standard
// errors (with its blank), fitted values, residuals, sums of squares. The sums of squares'
// degrees of freedom go into cboStatInto(6), which has no box of its own.
inline constexpr std::string_view kOnewaySaveTags[] = {";COU", ";MEA", ";SE ", ";FVA", ";RES", ";COM"};
inline constexpr SaveBoxes kOnewaySaveBoxes{.tags = kOnewaySaveTags};
inline constexpr int kOnewaySumsOfSquares = 5;
inline constexpr int kOnewayDegreesOfFreedom = 6;

}  // namespace tolvar::dialogues::statistics
