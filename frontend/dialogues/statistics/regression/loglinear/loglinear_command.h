#pragma once
// The command of the Log-linear models dialogue: the counts column as the response, then the
// model of the factors given, fitted by iterative proportional fitting.
//
//   YVA X4
//   IPF X1, X2;diff;display resids;iterations;FVA X5;RES X6
//
// The counts column goes in as its quoted name when it has one, a save column as its
// reference; the factors as typed, once checked. The save boxes count only while "Save" is
// ticked, and a ticked box without a column is left out.

#include <span>
#include <string_view>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

// The save boxes' Tags, index for index: fitted values, residuals.
inline constexpr std::string_view kLogLinearTags[] = {";FVA", ";RES"};
inline constexpr SaveBoxes kLogLinearSaves{.tags = kLogLinearTags};

CommandOutcome LogLinearCommand(const CommandInputs& inputs);

}  // namespace tolvar::dialogues::statistics
