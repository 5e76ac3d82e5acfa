#pragma once
// Duplicate (copy/paste) columns (Manage > Data > Duplicate (Copy Columns)...): data or label
// columns copied into other columns of the current worksheet, optionally transposed, or columns
// or a whole worksheet read from another worksheet file.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kCopyColumnsForm;

}  // namespace tolvar::dialogues::manage
