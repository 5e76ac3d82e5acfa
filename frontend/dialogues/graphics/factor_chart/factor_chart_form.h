#pragma once
// Frequency Chart and Summary Chart (Graphics > Frequency Chart..., Summary Chart...): the number
// or percentage of cases at each level of a category factor, or a summary statistic of a data
// column at each level, optionally clustered by a second factor, weighted and filtered, as bars,
// horizontal bars, a pie or a line. OK sends one FPLot line (factor_chart_command.h) and echoes
// no heading. The cluster list never offers the chosen category.

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::graphics {

extern const DialogueForm kFrequencyChartForm;
extern const DialogueForm kSummaryChartForm;

inline constexpr std::string_view kChartTypeItems = "Bar|HBar|Pie|Line";

}  // namespace tolvar::dialogues::graphics
