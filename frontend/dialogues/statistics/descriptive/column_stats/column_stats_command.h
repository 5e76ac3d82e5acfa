#pragma once
// The command text of the column statistics dialogue, on one line (the NAMe lines before it):
//
//   "NAMe X12 'avg'" CR LF                       a new column name in a save box gets a column
//   "STA X1;MEA 'avg';SDE X11;BY 'site'"         the statistics with their save columns
//   ";PER 10 X13;PER 50 X14"                     up to eight percentiles (or ";PRO v", ";GRE",
//                                                ";HUN"), each with its save column
//   ";FIT X15;DEV X16;RES 0 100"                 fitted values, deviations, a restriction
//   ";RECode * * ***;NOMiss 3"                   the missing-value codes, summaries set missing
//
// Save columns go as references (ElementFromListItem) or as a name typed in apostrophes; a
// factor by its name (NameFromListItem), its level by its position among the factor's labels.

#include <string>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

CommandOutcome ColumnStatsCommand(const CommandInputs& in);

// The percentile (word "PER") or proportion ("PRO") options: ";PER v" for each of the first
// eight blank-separated values, each followed by the next column of the save list while
// `saving`.
std::string ColumnStatsPercentiles(std::string_view word, std::string_view values, std::string_view saveList,
                                   bool saving);

// The messages of the builder that are not the analysis frame's.
inline constexpr std::string_view kColumnStatsUnknownLevelMessage =
    "The value must be one of the levels of the factor";

}  // namespace tolvar::dialogues::statistics
