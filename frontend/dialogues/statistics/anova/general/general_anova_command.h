#pragma once
// The command of the General analysis of variance dialogue: the response declared with "YVA"
// (none for a dummy analysis), then "SWE" the treatment factor with its options, each column
// chosen in a list going in as its quoted name when it has one:
//
//   :restore:warn off
//   YVA X1
//   SWE X2;BLO X3;COV X4 10;CON X5;MEA X7
//   name X7 'mea
//
// Options in this order: the blocking factor (";BLO"), the dummy analysis (";DUM" and the
// assumed standard deviation unless it reads 1), each covariate with its adjustment (";COV"),
// the contrast (";CON"), the saved means, residuals and fitted values. A plot of the adjusted
// means or of the residuals follows the "SWE" line with no line break (its text begins with the
// options the plot adds for what it needs in work columns); the lines that name the saved
// columns come last, behind ":restore:warn off" when no plot's own switch line restores.

#include <string_view>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

// The save boxes' Tags, index for index: means, residuals, fitted values.
inline constexpr std::string_view kGeneralAnovaTags[] = {";MEA", ";RES", ";FVA"};
inline constexpr SaveBoxes kGeneralAnovaSaves{.tags = kGeneralAnovaTags};

// OK can be pressed: a treatment factor, and a response unless the analysis is a dummy one.
bool GeneralAnovaOkAllowed(const ControlValues& values);

CommandOutcome GeneralAnovaCommand(const CommandInputs& inputs);

}  // namespace tolvar::dialogues::statistics
