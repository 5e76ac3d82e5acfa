#pragma once
// The dialogues of the text windows and macros, for the main window: the macro dialogues and
// the user macro items' dialogues reach the main window's macro services (MacroHost) beside
// the services every dialogue has, so their entries make them with both. The find and replace
// dialogue (replace/dlg_replace.h) belongs to the Edit menu's text windows and is made by the
// main window itself.

#include <memory>
#include <span>
#include <string_view>

#include "frontend/dialogues/support/frame/dialogue_services.h"
#include "frontend/dialogues/text/macros/macro_host.h"

namespace tolvar::ui {
class Form;
}

namespace tolvar::dialogues::text {

struct MacroCatalogueEntry {
  std::string_view form;      // "dlg_RunMacro"
  std::string_view menuItem;  // the menu map's item that opens it
  std::unique_ptr<ui::Form> (*make)(DialogueServices& services, MacroHost& host);
};

std::span<const MacroCatalogueEntry> MacroDialogues();

}  // namespace tolvar::dialogues::text
