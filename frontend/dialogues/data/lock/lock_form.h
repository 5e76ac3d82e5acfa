#pragma once
// Lock/Unlock Columns (Manage > Column Properties > Lock/Unlock...): the user picks data columns
// to lock or unlock; OK sends one "LOCk" or "UNLock" command. With "Reserve free columns" the
// list offers empty columns, so that locking them keeps the dialogues from proposing them. The
// list's candidates follow the choice and the box (dlg_lock.h).

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

extern const DialogueForm kLockForm;

}  // namespace tolvar::dialogues::data
