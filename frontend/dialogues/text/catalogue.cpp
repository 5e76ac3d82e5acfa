/*
 * Pairs each of the four macro dialogues with a menu item name; the array is static, so the span
 * handed out stays valid after the call.
 */
#include "frontend/dialogues/text/catalogue.h"

#include "frontend/dialogues/text/macros/dlg_macros.h"
#include "frontend/dialogues/text/macros/dlg_user_macros.h"

namespace tolvar::dialogues::text {

std::span<const CatalogueEntry> MacroDialogues() {
  static const CatalogueEntry kDialogues[] = {
      Catalogued<dlg_RunMacro>("mnuSubmitMacro"),
      Catalogued<dlg_EditMacro>("mnuEditMacro"),
      Catalogued<dlg_AddMacro>("mnuSubmitAddMacro"),
      Catalogued<dlg_RemoveMacro>("mnuSubmitRemoveMacro"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::text
