#pragma once
// Analysis of variance for orthogonal designs (Statistics > Analysis of Variance > Orthogonal...):
// a response column analysed by a model of factors and interactions typed or picked as an element
// list ("YVA", "ANO"), with contrasts for one factor, split-plot or strip-plot error terms, the
// saving of factor means, their standard error (into a constant), fitted values, residuals and
// the sums of squares with their degrees of freedom, and one kind of plot: means plots of one or
// two factors, or residual plots (balanced_plots.h).

#include <string_view>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kBalancedAnovaForm;

// The save boxes' Tags, index for index with chkStats and cboStatInto: the standard error of the
// means has no option word (its constant follows the means option's columns); cboStatInto(5),
// past the last box, holds the degrees of freedom that go with the sums of squares.
inline constexpr std::string_view kBalancedAnovaSaveTags[] = {";MEA", "", ";FVA", ";RES", ";COM"};
inline constexpr SaveBoxes kBalancedAnovaSaveBoxes{.tags = kBalancedAnovaSaveTags};
// The save boxes by index.
struct BalancedBox {
  static constexpr int kMeans = 0, kMeanError = 1, kFitted = 2, kResiduals = 3, kSumsOfSquares = 4;
  static constexpr int kDf = 5;  // the column of the degrees of freedom, past the last box
};

}  // namespace tolvar::dialogues::statistics
