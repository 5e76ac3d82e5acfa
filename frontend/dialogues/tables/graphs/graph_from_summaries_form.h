#pragma once
// Create Graph from Table (a table window's Plot > Create Graph from Summaries...): the numbers
// the table's cells show as a bar, horizontal bar, pie or line chart (cboChartType), one point
// per level of cboCategory, one series per level of cboCluster ("By"), every other factor read
// at the level its row of the grid "fg" shows; txtTitle the chart's title.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

extern const DialogueForm kGraphFromTableSummariesForm;

}  // namespace tolvar::dialogues::tables
