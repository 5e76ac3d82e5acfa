#pragma once
// The forms of the macro dialogues: Run macro (Submit > Run Macro...), Edit macro (Edit > View/
// Edit Macro > Open...), Add Macro to Menu and Remove Macro from Menu (Submit menu). Run macro
// builds its command from its values (RunMacroCommand); the others change files and menus at OK
// (dlg_macros.h, dlg_user_macros.h).

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::text {

extern const DialogueForm kRunMacroForm;
extern const DialogueForm kEditMacroForm;
extern const DialogueForm kAddMacroForm;
extern const DialogueForm kRemoveMacroForm;

}  // namespace tolvar::dialogues::text
