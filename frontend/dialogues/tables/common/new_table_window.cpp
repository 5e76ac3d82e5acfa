#include "frontend/dialogues/tables/common/new_table_window.h"

#include "frontend/dialogues/tables/common/table_request.h"
#include "frontend/tables/engine/tables_backend.h"

namespace tolvar::dialogues::tables {

std::string MakeTableWindow(TableWindowMaker& windows, const std::function<std::string(TableHost&)>& fill,
                            const std::string& title) {
  TableHost& window = windows.NewTableWindow();
  if (std::string problem = fill(window); !problem.empty()) {
    windows.DropTableWindow(window);
    return problem;
  }
  window.SetCaption(Trimmed(title).empty() ? window.Engine().Title : title);
  window.AdjustWindowSizeToTable();
  window.ShowTable();
  return {};
}

}  // namespace tolvar::dialogues::tables
