#pragma once
// The Level order dialogue ("Order and visibility of factor levels") without its form: the
// level grid of one factor as rows, the click and drag rules, and Apply. Nothing reaches the
// engine before Apply or OK.

#include <optional>
#include <vector>

#include "frontend/dialogues/support/model/window_rules.h"
#include "frontend/dialogues/tables/common/table_request.h"

namespace tolvar::dialogues::tables {

inline constexpr std::string_view kCouldNotOrderLevels = "Could Not implement the given order";

struct LevelOrderRow {
  std::string name;     // the level's key
  bool excluded = false;
  bool visible = true;
  bool hidden = false;  // a margin row: kept in the order, not shown
  std::string data;     // "factor key,level key"
  friend bool operator==(const LevelOrderRow&, const LevelOrderRow&) = default;
};

struct LevelGrid {
  std::vector<LevelOrderRow> rows;  // in the display order
  bool excludeShown = true;         // not for the data and statistics factors
};

// The factor's levels; no rows for a name that is no factor of the table.
LevelGrid LevelGridOf(const TablesBackend& engine, std::string_view factor);

// A click on column 1 (Exclude) or 2 (Visible) of row `row` (0 = the first level row): the
// tick flips; ticking Exclude clears Visible.
void ClickLevelCell(LevelGrid& grid, std::size_t row, int column);

// A drag is refused when the last row is the margin (its name the engine's MarginName) and
// either end of the drag is that row.
bool LevelMoveAllowed(const LevelGrid& grid, std::size_t from, std::size_t to, std::string_view marginName);

// Apply: the order, then the flags; "" when stored (the window lays the table out again), else
// "Could Not implement the given order" with nothing changed.
std::string ApplyLevelOrder(TablesBackend& engine, std::string_view factor, const LevelGrid& grid);

// The grid "fg" as the user left it: the factor in its corner and its level rows (name, Exclude,
// Visible), each found among the factor's levels by its name; rows of no such level are left out.
LevelGrid LevelGridRows(const ControlValues& values, const LevelGrid& opening);

// The grid "fg" as it shows a factor's levels: the factor in its corner, a row (name, Exclude,
// Visible as "True"/"False") each with its data, the margin row hidden, the Exclude column
// hidden when the factor has none, its columns fitted, no cell shown chosen.
GridFill LevelOrderFill(std::string_view factor, const LevelGrid& grid);
// The grid at opening and after each change of CboFactor: the levels of the factor the box
// names as the table has them; nothing changes while the grid shows that factor already, nor for
// a name that is no factor of the table.
std::optional<GridFill> LevelOrderGrid(const CommandInputs& in);
// A click on cell (row, col) of the grid (the header being row 0): ClickLevelCell on the rows
// as the grid shows them.
std::optional<GridFill> LevelOrderClick(const CommandInputs& in, std::int32_t row, std::int32_t col);
// The level of grid row `from` dragged onto row `to`: moved there unless LevelMoveAllowed refuses.
std::optional<GridFill> LevelOrderDrag(const CommandInputs& in, std::int32_t from, std::int32_t to);

// Apply and OK: the order and flags of the factor the grid shows stored, the table laid out again.
CommandOutcome LevelOrderCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::tables
