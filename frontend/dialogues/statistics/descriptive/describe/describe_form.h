#pragma once
// Describe (Statistics > Summary > Describe...): the descriptive statistics of one or more data
// columns ("DES"). The standard statistics always come; the form adds further statistics,
// percentiles, counts or proportions below or above given values, a units title and an output
// precision, and the stem-and-leaf, boxplot and cumulative-frequency graphs of the same data.

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kDescribeForm;

// The additional statistics' option texts, index for index with chkStats.
inline constexpr std::string_view kDescribeStatisticTags[] = {";STE", ";MED", ";LQU;UQU;IQU", ";SKE;KUR",
                                                              ";USS;CSS", ";COE", ";MDE", ";GEO"};

}  // namespace tolvar::dialogues::statistics
