#pragma once
// Sort Table by Factor (a table window's Structure > Sort..., shown beside the window): the
// levels of cboFactor are put in the order of the values the table shows for them, read at the
// level of every other factor chosen in the grid "fg" (by default its margin, else its first
// level). OK has the window sort; Cancel sorts nothing.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

extern const DialogueForm kSortFactorForm;

}  // namespace tolvar::dialogues::tables
