#pragma once
// What the table dialogues need of a table window, so that the window can implement it and the
// dialogues' forms can be written and tested against a stand-in: the window's engine and grid,
// its caption, fitting it to the table, showing it, and its level sort. The table-creating
// dialogues get a new, hidden window from `TableWindowMaker`; only their OK shows it. No Qt.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/edited_window.h"

namespace tolvar::tables {
class TablesBackend;
}
namespace tolvar::grid {
class GridModel;
}

namespace tolvar::tables::window {

class TableHost : public ui::EditedWindow {
 public:
  virtual ~TableHost() = default;
  // False for a table grid read from a file, which has no engine.
  virtual bool HasEngine() const = 0;
  virtual TablesBackend& Engine() = 0;
  virtual grid::GridModel& Grid() = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void AdjustWindowSizeToTable() = 0;
  // Shows the window as a document window of the main window (not modally).
  virtual void ShowTable() = 0;
  // Reorders the levels of `factor` by the values read at the other factors' `levels`
  // ((factor name, level text) for every factor of the table); sortType 0 ascending, 1 descending.
  virtual void SortSeriesByFactor(const std::string& factor,
                                  const std::vector<std::pair<std::string, std::string>>& levels, int sortType) = 0;

  // ---- For the General tables dialogue ------------------------------------------------------
  // Restarts the program's running table number (the TableCounter every engine shares), so that
  // the next numbered table is table 1.
  virtual void RestartTableNumbers() {}
  // Its dialogues' kept values, one DialogueState per dialogue form for the whole family of table
  // windows and the run, and whether the sorting dialogue last opened was closed without its OK:
  // ui::EditedWindow.
};

// Makes the hidden table window, with its own new engine, that a table-creating dialogue fills;
// the maker (the main window's family of table windows) owns it. A window that is not shown is
// dropped again.
class TableWindowMaker {
 public:
  virtual ~TableWindowMaker() = default;
  virtual TableHost& NewTableWindow() = 0;
  virtual void DropTableWindow(TableHost& window) = 0;
};

}  // namespace tolvar::tables::window
