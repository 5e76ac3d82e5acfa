#pragma once
// The form of Save table into worksheet (the table window's File > Save to Worksheet): what is
// saved, the target columns, the layout (standard or by factor) and the worksheet (the same or
// a new file). OK's script: save_table_command.h.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

extern const DialogueForm kSaveTableForm;

}  // namespace tolvar::dialogues::tables
