/*
 * Turns a factor's levels into grid rows, edits those rows and writes them back to the engine. The
 * click and drag handlers keep no state: each rebuilds the rows from the grid's cells and the
 * engine's levels, applies one edit and returns a complete new fill, or nullopt when nothing is to
 * change. LevelOrderCommand reads the grid the same way, then stores order and flags and lays the
 * table out.
 */
#include "frontend/dialogues/tables/level_order/level_order_command.h"

#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"

namespace tolvar::dialogues::tables {

LevelGrid LevelGridOf(const TablesBackend& engine, std::string_view factor) {
  LevelGrid grid;
  if (factor.empty() || !engine.Factor->IsIndex(factor)) return grid;
  const auto& f = engine.Factor->Item(factor);
  const auto& levels = *f->Level;
  for (std::int32_t p = 0; p < levels.Count(); ++p) {
    const std::string key = levels.GetLevelIndex(p, 1);
    const auto& level = levels.Item(key);
    // Visible is the engine's Hidden turned round, while the row's own hidden flag marks the
    // margin. Level a of Site gets the data "Site,a".
    grid.rows.push_back({level->Name, level->Excluded, !level->Hidden, level->IsMargin, std::string(factor) + "," + key});
  }
  grid.excludeShown = !f->IsData;
  return grid;
}

void ClickLevelCell(LevelGrid& grid, std::size_t row, int column) {
  if (row >= grid.rows.size()) return;
  LevelOrderRow& r = grid.rows[row];
  // From False/True a first click here gives True/False and a second False/False: clearing Exclude
  // does not bring Visible back.
  if (column == 1 && grid.excludeShown) {
    r.excluded = !r.excluded;
    if (r.excluded) r.visible = false;
  } else if (column == 2) {
    r.visible = !r.visible;
  }
}

bool LevelMoveAllowed(const LevelGrid& grid, std::size_t from, std::size_t to, std::string_view marginName) {
  // Without this test the size minus one below would wrap round for an empty grid.
  if (grid.rows.empty()) return false;
  const std::size_t last = grid.rows.size() - 1;
  // With rows a, b, c and the margin, last is 3: moving 2 to 0 is allowed, 3 to 0 and 0 to 3 are
  // not.
  return !((from == last || to == last) && grid.rows[last].name == marginName);
}

std::string ApplyLevelOrder(TablesBackend& engine, std::string_view factor, const LevelGrid& grid) {
  if (factor.empty()) return {};
  if (!engine.Factor->IsIndex(factor)) return std::string(kCouldNotOrderLevels);
  std::vector<std::string> order;
  for (const LevelOrderRow& row : grid.rows) order.push_back(row.name);
  const auto& levels = engine.Factor->Item(factor)->Level;
  // The order goes first, so a refused order returns before any flag is written.
  if (!levels->SetOrder(order)) return std::string(kCouldNotOrderLevels);
  for (const LevelOrderRow& row : grid.rows) {
    std::string factorKey, levelKey;
    // A row whose data does not split into exactly two keys keeps its flags in the engine, though
    // its place in the order is already stored.
    if (tolvar::tables::CountListItems(row.data, ',') != 2 || !tolvar::tables::SplitHeading(row.data, factorKey, levelKey)) continue;
    if (!engine.Factor->IsIndex(factorKey) || !engine.Factor->Item(factorKey)->Level->IsIndex(levelKey)) continue;
    const auto& level = engine.Factor->Item(factorKey)->Level->Item(levelKey);
    level->Excluded = row.excluded;
    level->Hidden = !row.visible;
  }
  return {};
}

LevelGrid LevelGridRows(const ControlValues& values, const LevelGrid& opening) {
  LevelGrid grid;
  grid.excludeShown = opening.excludeShown;
  // Only the two flags come from the cells; data and the margin mark stay as in the opening row
  // matched by name.
  grid.rows = GridRowsByText(values, "fg", opening.rows, &LevelOrderRow::name, [&values](LevelOrderRow& row, std::int32_t r) {
    row.excluded = values.Cell("fg", r, 1) == "True";
    row.visible = values.Cell("fg", r, 2) == "True";
  });
  return grid;
}

namespace {

// LevelGridRows compares cells with this exact "True", so the two must agree.
std::string TruthText(bool value) { return value ? "True" : "False"; }

// The factor the grid shows (its corner) and its rows as the user left them.
std::optional<std::pair<std::string, LevelGrid>> ShownLevels(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  // The corner, not CboFactor, names the factor, since the rows being read belong to it.
  const std::string factor = in.values.Rows("fg") > 0 ? in.values.Cell("fg", 0, 0) : std::string();
  if (!window || factor.empty()) return std::nullopt;
  return std::pair{factor, LevelGridRows(in.values, LevelGridOf(window->Engine(), factor))};
}

}  // namespace

GridFill LevelOrderFill(std::string_view factor, const LevelGrid& grid) {
  GridFill fill{.heading = {std::string(factor)},
                .hiddenColumns = {{1, !grid.excludeShown}},
                .fitColumns = std::pair{0, 2},
                .selectionOff = true};
  for (std::size_t i = 0; i < grid.rows.size(); ++i) {
    const LevelOrderRow& level = grid.rows[i];
    fill.rows.push_back({level.name, TruthText(level.excluded), TruthText(level.visible)});
    fill.rowData.push_back(level.data);
    // Counted from the first level, not the header: a margin after a, b and c gives 3.
    if (level.hidden) fill.hiddenRows.push_back(static_cast<std::int32_t>(i));
  }
  return fill;
}

std::optional<GridFill> LevelOrderGrid(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  const std::string factor = in.values.Text("CboFactor");
  if (!window || factor.empty() || !window->Engine().Factor->IsIndex(factor)) return std::nullopt;
  // Refilling for the same factor would overwrite edits not yet applied.
  if (in.values.Rows("fg") > 0 && in.values.Cell("fg", 0, 0) == factor) return std::nullopt;
  return LevelOrderFill(factor, LevelGridOf(window->Engine(), factor));
}

std::optional<GridFill> LevelOrderClick(const CommandInputs& in, std::int32_t row, std::int32_t col) {
  auto shown = ShownLevels(in);
  if (!shown || row < 1 || static_cast<std::size_t>(row) > shown->second.rows.size()) return std::nullopt;
  ClickLevelCell(shown->second, static_cast<std::size_t>(row - 1), col);
  return LevelOrderFill(shown->first, shown->second);
}

std::optional<GridFill> LevelOrderDrag(const CommandInputs& in, std::int32_t from, std::int32_t to) {
  auto shown = ShownLevels(in);
  if (!shown || from < 1 || to < 1) return std::nullopt;
  const auto a = static_cast<std::size_t>(from - 1), b = static_cast<std::size_t>(to - 1);
  // ShownLevels returned rows, so a window with an engine was found and the pointer is not null.
  if (!LevelMoveAllowed(shown->second, a, b, WindowWithEngine(in)->Engine().MarginName)) return std::nullopt;
  MoveItem(shown->second.rows, a, b);
  return LevelOrderFill(shown->first, shown->second);
}

CommandOutcome LevelOrderCommand(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  const std::string factor = in.values.Rows("fg") > 0 ? in.values.Cell("fg", 0, 0) : std::string();
  if (!window || factor.empty()) return {};
  // The rows are read now and moved into the change, which therefore does not need the form's
  // values when it runs.
  LevelGrid grid = LevelGridRows(in.values, LevelGridOf(window->Engine(), factor));
  return CommandOutcome::ChangeWindow([window, factor, grid = std::move(grid)]() -> std::optional<std::string> {
    if (std::string problem = ApplyLevelOrder(window->Engine(), factor, grid); !problem.empty()) return problem;
    LayOutTable(*window);
    return std::nullopt;
  });
}

}  // namespace tolvar::dialogues::tables
