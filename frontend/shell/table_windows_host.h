#pragma once
// The program's table windows as the main window keeps them: the list of table windows
// (frontend/tables/window) with what they need of the program: the current worksheet's columns
// for new engines, message boxes and the output window for the engines, the clipboard, printing,
// help, the stored window geometry "frmTable", the main window's family of table windows, and
// the table dialogues of the windows' menus (the tables catalogue). It is the maker of the hidden
// table windows that the Statistics > Tables dialogues fill.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/tables/catalogue.h"
#include "frontend/tables/engine/tables_backend.h"
#include "frontend/tables/window/model/table_host.h"
#include "frontend/tables/window/table_windows.h"

namespace tolvar::shell {

class frmMain;

class ProgramTableWindows final : public tables::window::TableWindowMaker {
 public:
  explicit ProgramTableWindows(frmMain& main);
  ~ProgramTableWindows() override;

  tables::window::TableWindowList& List() { return *list_; }

  // A new table window, not loaded and hidden, with its own new engine over the current worksheet.
  tables::window::TableHost& NewTableWindow() override;
  // A window made by NewTableWindow and never shown goes again (TableWindowList::DropWindow).
  void DropTableWindow(tables::window::TableHost& window) override;

 private:
  class CurrentColumns;
  class Services;
  std::unique_ptr<CurrentColumns> columns_;
  std::unique_ptr<Services> services_;
  tables::TableCounter counter_;
  // The kept values of the table windows' dialogues, by form name, for the whole run (before
  // the list, whose windows' dialogues write them as they close).
  std::map<std::string, ui::DialogueState, std::less<>> keptStates_;
  std::unique_ptr<tables::window::TableWindowList> list_;
};

// A table window's menu opens the dialogue `name` of a tables catalogue (the program's:
// dialogues::tables::TableDialogues()): made for that window and shown modally through it
// (frmTable::ShowOwnDialogue); false when the catalogue has no dialogue of that name for a window.
bool ShowWindowDialogue(frmMain& main, tables::window::frmTable& window, std::string_view name,
                        std::span<const dialogues::CatalogueEntry> catalogue);

}  // namespace tolvar::shell
