#pragma once
// Format current or selected columns (Manage > Column Properties > Alignment...): how the
// worksheet window aligns the values of data columns and how wide the columns are. Nothing is
// sent to the server: OK hands each chosen column to the worksheet window
// (column_alignment_calls.h).

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

extern const DialogueForm kColumnAlignmentForm;

}  // namespace tolvar::dialogues::data
