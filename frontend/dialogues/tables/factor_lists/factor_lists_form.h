#pragma once
// Layout and inclusion of table factors and data (a table window's Structure > Factors...): the
// factors of the table as rows of the grid "fg", the row factors above the "   Column Factors"
// row and the column factors below it; the user drags rows to rearrange them and clicks Yes/No
// cells to include a factor or show its titles. Only Apply and OK change the table.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

extern const DialogueForm kFactorListsForm;

}  // namespace tolvar::dialogues::tables
