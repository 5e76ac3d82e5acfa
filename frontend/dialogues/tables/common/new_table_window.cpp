/*
 * Makes a table in a window that stays hidden until its table is laid out. MakeRequestedTable
 * wraps building and layout in a fill function; MakeTableWindow runs it, then drops the window on
 * a message or captions, fits and shows it.
 */
#include "frontend/dialogues/tables/common/new_table_window.h"

#include "frontend/dialogues/tables/common/table_request.h"
#include "frontend/tables/engine/tables_backend.h"

namespace tolvar::dialogues::tables {

std::string MakeTableWindow(TableWindowMaker& windows, const std::function<std::string(TableHost&)>& fill,
                            const std::string& title) {
  TableHost& window = windows.NewTableWindow();
  std::string problem;
  try {
    problem = fill(window);
  } catch (const tolvar::tables::TooManyCells& tooMany) {
    problem = tooMany.what();  // the engine's limit, said in place of a table
  }
  if (!problem.empty()) {
    windows.DropTableWindow(window);
    return problem;
  }
  // Blanks count only for the test: " Sales " is passed on untrimmed, while "   " gives the
  // engine's Title.
  window.SetCaption(Trimmed(title).empty() ? window.Engine().Title : title);
  window.AdjustWindowSizeToTable();
  window.ShowTable();
  return {};
}

std::string MakeRequestedTable(TableWindowMaker& windows, const TableOutcome& ok, const std::string& title) {
  if (ok.Refused()) return ok.refusal;
  // The lambda may hold ok by reference because fill runs before MakeTableWindow returns.
  return MakeTableWindow(
      windows,
      [&ok](TableHost& window) {
        if (ok.request.resetTableNumbers) window.RestartTableNumbers();
        BuildTable(window.Engine(), ok.request);
        return LayOutTable(window.Engine(), ok.request, window.Grid());
      },
      title);
}

}  // namespace tolvar::dialogues::tables
