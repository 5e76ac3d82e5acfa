#pragma once
// Create Graph from Table (a table window's Plot > Create Graph from Data...): box plots of the
// data behind the table's cells, one box per level of cboCategory, grouped by the levels of
// cboCluster ("By"), every other factor read at the level its row of the grid "fg" shows; the
// box options below; txtTitle the chart's title.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

extern const DialogueForm kGraphFromTableDataForm;

}  // namespace tolvar::dialogues::tables
