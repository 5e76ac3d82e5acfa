#pragma once
// The last-dialogues list (kept by the dialogue support library) as the main window shows it:
// Edit > Recall > Last 10 Dialogues and the toolbar's pop-up.

#include "frontend/dialogues/support/model/last_dialogues.h"

namespace tolvar::ui {
class Form;
class MenuBar;
}  // namespace tolvar::ui

namespace tolvar::shell {

using LastDialogues = dialogues::LastDialoguesList<ui::Form>;

// Items mnuLastDialogItem(1..10) show the captions of the entries; the rest are hidden.
void RefreshLastDialogueMenu(ui::MenuBar& menus, const LastDialogues& list);

}  // namespace tolvar::shell
