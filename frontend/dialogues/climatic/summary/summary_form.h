#pragma once
// The summary of daily data dialogue (Climatic > Summary), "Summary of daily data": its table on
// three pages (Main, Options, Plot), its rules and its builder (summary_command.h). dlg_Summary
// adds what depends on the worksheet: the result columns proposed and explained, the layout's
// caption after the factor, the day columns of one value a year, and Browse.

#include "frontend/dialogues/climatic/summary/summary_command.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kSummaryForm;

}  // namespace tolvar::dialogues::climatic
