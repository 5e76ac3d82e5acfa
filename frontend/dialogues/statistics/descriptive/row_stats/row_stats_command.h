#pragma once
// The command text of the row statistics dialogue, on one line (the NAMe lines before it):
//
//   "ROW X1-X3;MEA X10;SUM 'total'"           the statistics, each with its column
//   "ROW X1-X3;INDex  3 X10;WEIghts 1 2 1"    the index with the observation that gives the
//                                             baseline (from 2 on; two blanks before it), or
//   "ROW X1-X3;INDex X10 250;WEIghts X5"      with a baseline value; the weights typed or a column
//   ";RES 0 50"                               the values restricted
//
// A statistic goes only while its box is enabled: the standard deviation without weights, the
// index with them. Typed weights are one per data column, a column of weights as long as there
// are data columns.

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

CommandOutcome RowStatsCommand(const CommandInputs& in);

inline constexpr std::string_view kRowStatsLengthMessage = "The selected columns must have the same length";
inline constexpr std::string_view kRowStatsTwoColumnsMessage = "You must specify at least two data columns";
inline constexpr std::string_view kRowStatsBaselineMessage = "Baseline value must be positive";
inline constexpr std::string_view kRowStatsWeightCountMessage =
    "The number of weights must correspond to the number of data columns";
inline constexpr std::string_view kRowStatsWeightLengthMessage =
    "The length of the column of weights must correspond to the number of data columns";

}  // namespace tolvar::dialogues::statistics
