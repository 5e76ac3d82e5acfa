#pragma once
// The log-rank test (Statistics > Survival > LogRank...): the survival times of two groups,
// each with a censoring column (0 censored, 1 event) when "Censoring Columns" is ticked,
// compared by the log-rank test, with details of the calculations, the relative risk and the
// Wilcoxon-weighted test on request, and an exploratory plot of the two survivor functions as
// Kaplan-Meier curves or on log-log scales, whose work columns are removed afterwards unless
// kept.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kLogRankForm;

}  // namespace tolvar::dialogues::statistics
