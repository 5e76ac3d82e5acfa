#pragma once
// Worksheet sizes (dlg_Resize): how many strings, label columns, constants and data columns the
// worksheet holds and how long each is, the order of its matrix, and its three missing-value
// codes. It sends no command: OK fills the exchange area of whoever shows it (dlg_resize.h).

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

extern const DialogueForm kResizeForm;

}  // namespace tolvar::dialogues::data
