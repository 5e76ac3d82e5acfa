#pragma once
// The dialogues of one area (data, statistics, graphs, tables, ...) as its catalogue lists them:
// the main window registers whole areas, each from its one catalogue file, and shows every
// dialogue of its menus that no area lists as not available yet. A window's own dialogues (a
// table window's Structure menu) are listed the same way, without a menu item; the window makes
// them with services that name it (DialogueServices::table).
//
//   std::span<const CatalogueEntry> DataDialogues() {
//     static const CatalogueEntry kDialogues[] = {
//         Catalogued<kDisplayForm>("mnuManageDisplay"),   // a form that is all table
//         Catalogued<dlg_Factor>("mnuManageFactor"),       // a dialogue class of its own
//     };
//     return kDialogues;
//   }

#include <memory>
#include <string_view>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/frame/dialogue_services.h"

namespace tolvar::ui {
class Form;
}

namespace tolvar::dialogues {

struct CatalogueEntry {
  std::string_view form;      // "dlg_Display"
  std::string_view menuItem;  // the menu map's item that opens it; "" when a handler, a window or
                              // another dialogue's button (OpensDialogue) opens it
  std::unique_ptr<ui::Form> (*make)(DialogueServices& services);
  const DialogueForm* table = nullptr;  // its table, whose rules name the dialogues its buttons open
};

// The entry of a dialogue class built on the frame (its form name comes from its table).
template <class D>
CatalogueEntry Catalogued(std::string_view menuItem) {
  return {D::kForm.name, menuItem,
          [](DialogueServices& services) -> std::unique_ptr<ui::Form> { return std::make_unique<D>(services); },
          &D::kForm};
}

// The entry of a dialogue that is all table: the frame with its form.
template <const DialogueForm& Form>
CatalogueEntry Catalogued(std::string_view menuItem) {
  return {Form.name, menuItem,
          [](DialogueServices& services) -> std::unique_ptr<ui::Form> {
            return std::make_unique<Dialogue>(Form, services);
          },
          &Form};
}

}  // namespace tolvar::dialogues
