#pragma once
// Row statistics (Manage > Manipulate > Row Statistics...): for each row of two or more columns
// of one length, the count, mean, minimum, maximum, standard deviation or sum of its values, or
// a weighted index against a baseline ("ROW"), each into a column. A statistic whose column box
// is empty gets a free column when OK is pressed; a new column name typed in apostrophes gets one
// first ("NAMe"). The values may be weighted (typed weights, one per column, or a column of them)
// and restricted to a range. The standard deviation goes only without weights, the index only
// with them.

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kRowStatsForm;

// The statistics' Tags, index for index with chkStats and cboStatInto.
inline constexpr std::string_view kRowStatsTags[] = {";COU", ";MEA", ";MIN", ";MAX", ";SDE", ";SUM", ";INDex"};
inline constexpr int kRowStatsStandardDeviation = 4;
inline constexpr int kRowStatsIndex = 6;

}  // namespace tolvar::dialogues::statistics
