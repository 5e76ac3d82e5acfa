/*
 * Serves the dialogues that change an existing table window. ChangesOfferedFor finds a window with
 * an engine and may run the length check to decide on OK and Apply; LayOutTable and RebuildTable
 * then redraw the table in the window's own grid.
 */
#include "frontend/dialogues/tables/common/table_window_change.h"

#include "frontend/tables/engine/tables_backend.h"

namespace tolvar::dialogues::tables {

TableHost* WindowWithEngine(const CommandInputs& in) {
  TableHost* window = in.program.table;
  return window && window->HasEngine() ? window : nullptr;
}

std::int32_t TableLength(const tolvar::tables::TablesBackend& engine, std::string& problem, std::int32_t* secondLength) {
  std::int32_t second = 0, number = 0;
  // Cleared first so that text left in the caller's string is not taken for this check's message.
  problem.clear();
  const std::int32_t length = engine.GetLength(second, problem, number);
  if (secondLength) *secondLength = second;
  if (length < 1 && problem.empty()) problem = "The table cannot be made";
  return length;
}

WindowOffer ChangesOfferedFor(const CommandInputs& in, FailedTable failed) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return {.ok = false, .apply = false};
  WindowOffer offered;
  // With kNotChecked the length check is not run at all. A table that passes gets a fresh offer,
  // which discards anything the check wrote into offered.problem.
  if (failed == FailedTable::kNotChecked || TableLength(window->Engine(), offered.problem) >= 1) return {};
  offered.ok = false;
  offered.apply = failed == FailedTable::kApplyAndCancel;
  return offered;
}

void LayOutTable(TableHost& window) {
  window.Engine().MakeTwoWayGrid(window.Grid());
  window.AdjustWindowSizeToTable();
}

bool RebuildTable(TableHost& window) {
  tolvar::tables::TablesBackend& engine = window.Engine();
  const bool made = engine.MakeTwoWayGridWithData(window.Grid());
  // Caption and size are brought up to date even when the layout failed; only the result tells the
  // caller.
  window.SetCaption(engine.Title);
  window.AdjustWindowSizeToTable();
  return made;
}

GridFill FactorLevelFill(const std::vector<std::pair<std::string, std::string>>& rows) {
  GridFill fill{.fitColumns = std::pair{0, 1}};
  for (const auto& [factor, level] : rows) fill.rows.push_back({factor, level});
  return fill;
}

}  // namespace tolvar::dialogues::tables
