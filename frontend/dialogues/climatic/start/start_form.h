#pragma once
// The start-of-the-rains dialogue (Climatic > Events > Start of the Rains): running totals of
// daily rainfall (Simple), the first start of the rains each year after earliest starting days
// (First), or every start from a day (All); start_command.h gives the command. dlg_start.h adds
// what the table cannot say: the month box's start month, the columns proposed for the results,
// the rain-days spinner following the days of the total, and the caption following the method.

#include "frontend/dialogues/climatic/start/start_command.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kStartForm;

// The captions of the methods.
inline constexpr std::string_view kStartSimpleCaption = "Calculation and display of running totals";
inline constexpr std::string_view kStartCriterionCaption = "Define the start of the rainy season";

}  // namespace tolvar::dialogues::climatic
