#pragma once
// The start-of-the-rains dialogue (Climatic > Events > Start of the Rains): running totals of
// daily rainfall (Simple), the first start of the rains each year after earliest starting days
// (First), or every start from a day (All); start_command.h gives the command.

#include "frontend/dialogues/climatic/start/start_command.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kStartForm;

// The captions of the methods.
inline constexpr std::string_view kStartSimpleCaption = "Calculation and display of running totals";
inline constexpr std::string_view kStartCriterionCaption = "Define the start of the rainy season";

}  // namespace tolvar::dialogues::climatic
