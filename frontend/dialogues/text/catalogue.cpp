#include "frontend/dialogues/text/catalogue.h"

#include "frontend/dialogues/text/macros/dlg_macros.h"
#include "frontend/dialogues/text/macros/dlg_user_macros.h"

namespace tolvar::dialogues::text {
namespace {

template <class D>
MacroCatalogueEntry Catalogued(std::string_view menuItem) {
  return {D::kForm.name, menuItem, [](DialogueServices& services, MacroHost& host) -> std::unique_ptr<ui::Form> {
            return std::make_unique<D>(services, host);
          }};
}

}  // namespace

std::span<const MacroCatalogueEntry> MacroDialogues() {
  static const MacroCatalogueEntry kDialogues[] = {
      Catalogued<dlg_RunMacro>("mnuSubmitMacro"),
      Catalogued<dlg_EditMacro>("mnuEditMacro"),
      Catalogued<dlg_AddMacro>("mnuSubmitAddMacro"),
      Catalogued<dlg_RemoveMacro>("mnuSubmitRemoveMacro"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::text
