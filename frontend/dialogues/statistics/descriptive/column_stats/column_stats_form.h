#pragma once
// Column statistics (Statistics > Summary > Column Statistics...): chosen summary statistics of
// one or more columns ("STA"), for the whole column, by the levels of a factor or for one level,
// with percentiles or proportions below or above given values. Each statistic, percentile and
// proportion may be saved into a column ("Save statistics"), and the fitted values and deviations
// of a By factor summary too; a new column name typed in apostrophes is given a free column
// first ("NAMe"). The options restrict the values and say how the missing-value codes count.

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kColumnStatsForm;

// The statistics' Tags, index for index with chkStats and cboStatInto.
inline constexpr std::string_view kColumnStatsTags[] = {";COU", ";MEA", ";MIN", ";MAX",
                                                        ";MED", ";SDE", ";SUM", ";MIS"};
// The percentages (or values) that one command takes; a ninth and later one is not sent.
inline constexpr int kColumnStatsMostPercentages = 8;
// The save boxes besides cboStatInto, whose columns no proposal takes again.
inline constexpr std::string_view kColumnStatsOtherSaveBoxes = "cboFittedInto|cboDevInto|txtPercentInto";

}  // namespace tolvar::dialogues::statistics
