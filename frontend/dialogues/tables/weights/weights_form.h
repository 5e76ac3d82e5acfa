#pragma once
// Weights or Filters for current table (the table window's Data > Weights...): "Overall
// weights" gives every statistic the weight column of cboWeights, "Separate weights" one per
// row of the grid "fg", "Filter" sets the filter column of cboFilter. Apply and OK store them
// and lay the table out again; a table the engine's check then refuses keeps the old choice.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

extern const DialogueForm kWeightsForm;

}  // namespace tolvar::dialogues::tables
