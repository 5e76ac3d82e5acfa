#pragma once
// The table dialogues as the program registers them. Two kinds: the dialogues that make a new
// table (Statistics > Tables), opened from the main window's menu and given the maker of table
// windows; and the dialogues of one table window (its Structure, Data and File menus), made
// for that window each time it opens one.

#include <memory>
#include <span>
#include <string_view>

#include "frontend/dialogues/support/frame/dialogue_services.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::ui {
class Form;
}

namespace tolvar::dialogues::tables {

struct TableDialogueEntry {
  std::string_view form;      // "dlg_SummaryTables"
  std::string_view menuItem;  // the main window's menu item of a table-making dialogue; "" for a window's
  // Exactly one of the two is set.
  std::unique_ptr<ui::Form> (*makeTable)(DialogueServices& services, TableWindowMaker& windows) = nullptr;
  std::unique_ptr<ui::Form> (*changeTable)(DialogueServices& services, TableHost& table) = nullptr;
};

// A dialogue that makes new tables: dlg_X(DialogueServices&, TableWindowMaker&).
template <class D>
TableDialogueEntry MakesTables(std::string_view menuItem) {
  return {D::kForm.name, menuItem,
          [](DialogueServices& services, TableWindowMaker& windows) -> std::unique_ptr<ui::Form> {
            return std::make_unique<D>(services, windows);
          }};
}

// A dialogue of one table window: dlg_X(DialogueServices&, TableHost&).
template <class D>
TableDialogueEntry ChangesTable() {
  return {D::kForm.name, "", nullptr, [](DialogueServices& services, TableHost& table) -> std::unique_ptr<ui::Form> {
            return std::make_unique<D>(services, table);
          }};
}

std::span<const TableDialogueEntry> TableDialogues();

}  // namespace tolvar::dialogues::tables
