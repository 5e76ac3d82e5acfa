#pragma once
// The dialogues of one area (data, statistics, graphs, ...) as its catalogue lists them: the
// main window registers whole areas, each from its one catalogue file, and shows every dialogue
// of its menus that no area lists as not available yet.
//
//   std::span<const CatalogueEntry> DataDialogues() {
//     static const CatalogueEntry kDialogues[] = {
//         Catalogued<dlg_Display>("mnuManageDisplay"),
//     };
//     return kDialogues;
//   }

#include <memory>
#include <string_view>

#include "frontend/dialogues/support/frame/dialogue_services.h"

namespace tolvar::ui {
class Form;
}

namespace tolvar::dialogues {

struct CatalogueEntry {
  std::string_view form;      // "dlg_Display"
  std::string_view menuItem;  // the menu map's item that opens it; "" when a handler opens it
  std::unique_ptr<ui::Form> (*make)(DialogueServices& services);
};

// The entry of a dialogue class built on the frame (its form name comes from its table).
template <class D>
CatalogueEntry Catalogued(std::string_view menuItem) {
  return {D::kForm.name, menuItem,
          [](DialogueServices& services) -> std::unique_ptr<ui::Form> { return std::make_unique<D>(services); }};
}

}  // namespace tolvar::dialogues
