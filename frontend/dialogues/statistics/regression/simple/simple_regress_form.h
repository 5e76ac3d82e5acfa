#pragma once
// Simple linear regression (Statistics > Regression > Simple...): a straight line of a response
// column on an explanatory column, on three pages. "Regress": the two columns, the confidence
// level, a significance test, the analysis-of-variance table, a lack-of-fit test against a pure
// error (offered from the last analysis of variance), and "Plots". "Plot": the fitted model (the
// line, or confidence bands), standardised-residual plots, or teaching plots. "Save": fitted
// values, residuals, standardised residuals, leverages and Cook's distances into columns.
// Apply sends and stays open; it is disabled while "Plots" is ticked, so a graph goes with OK.

#include <string_view>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kSimpleRegressForm;

// The save boxes' Tags, index for index with chkStats and cboStatInto.
inline constexpr std::string_view kSimpleRegressSaveTags[] = {";FVA", ";RES", ";SRE", ";LEV", ";COO"};
inline constexpr SaveBoxes kSimpleRegressSaveBoxes{.tags = kSimpleRegressSaveTags};

}  // namespace tolvar::dialogues::statistics
