#pragma once
// Scaling of data in table (the table window's Data > Scale...): each statistic of the table is
// shown as value x scale + origin. "Overall" gives every statistic one scale (and, with
// "Origin", one origin); "For individual statistics" takes them per statistic from the grid
// "fg", whose cells are checked as the boxes are. Apply and OK store them and lay the table out
// again. Nothing is kept from one opening to the next: the engine holds the scales and origins.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

extern const DialogueForm kScaleForm;

}  // namespace tolvar::dialogues::tables
