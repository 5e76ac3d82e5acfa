#pragma once
// The dialogues of the text windows and macros, for the main window: the macro dialogues and
// the user macro items' dialogues, which reach the main window's macro services through their
// services (DialogueServices::macros). The find and replace dialogue (replace/dlg_replace.h)
// belongs to the Edit menu's text windows and is made by the main window itself.

#include <span>

#include "frontend/dialogues/support/frame/catalogue.h"

namespace tolvar::dialogues::text {

std::span<const CatalogueEntry> MacroDialogues();

}  // namespace tolvar::dialogues::text
