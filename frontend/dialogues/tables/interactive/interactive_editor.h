#pragma once
// The interactive table editor ("Change table properties interactively") without its form: the
// tree of a table's factors, levels and outer margins with its switch cells, what a click on a
// switch cell does to the engine, and the editor's other changes (margin option, weights,
// filter, decimals, scale, colours) and its reports on closing. Every change goes at once to
// the window's engine and grid; nothing is undone by closing. No Qt.
//
// The tree is a grid of four columns: the captions with their outline (column 0, fixed), then
// "Visible", "Included" and "Colour". Each row below the header keeps an outline level (0
// headings, 1 factors and outer margins, 2 levels), a node flag and a key: a factor row's key is
// the factor's key, a level row's "factor key,level key", the outer margins' "Row" and "Col".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/outside_names.h"
#include "frontend/dialogues/tables/common/table_request.h"

namespace tolvar::dialogues::tables {

inline constexpr std::int32_t kTreeVisible = 1;
inline constexpr std::int32_t kTreeIncluded = 2;
inline constexpr std::int32_t kTreeColour = 3;
// The most decimal places the decimals box takes.
inline constexpr std::int32_t kMaxTableDecimals = 15;

struct TreeRow {
  std::string caption;
  std::int32_t level = 0;
  bool node = false;
  std::string visible;   // "Yes", "No" or ""
  std::string included;  // "Yes", "No" or "" (margin levels, levels of a data factor)
  std::string colour;    // "Apply" on level rows
  std::string key;
  friend bool operator==(const TreeRow&, const TreeRow&) = default;
};

// The tree's rows: "Row Factors", each row factor (in the engine's row order) with its levels
// (in the factor's display order), the rows' "Outer Margin"; then the same for the columns.
std::vector<TreeRow> TableTreeRows(const TablesBackend& engine);

// Rebuilds the tree grid from the engine: the header, the rows, the outline collapsed to level
// 1 (levels hidden below their factors), the columns sized, no range selection.
void FillTree(grid::GridModel& tree, const TablesBackend& engine);

// A click that made cell (row, col) of the tree current. A "Yes" or "No" cell is flipped and
// the engine follows: a level's Hidden and Excluded, a factor's Hidden, an outer margin's
// switch. Any other cell of columns 0 to 2 (and a header row) does nothing.
struct TreeClick {
  bool redraw = false;        // the table is to be redrawn (RedrawTable)
  bool chooseColour = false;  // a level's "Colour" cell: ask for a colour, then ColourLevel
  std::string factorKey;
  std::string levelKey;
  friend bool operator==(const TreeClick&, const TreeClick&) = default;
};
TreeClick ClickTree(grid::GridModel& tree, TablesBackend& engine, std::int32_t row, std::int32_t col);

// After a switch: ApplyHide, ApplyExclude and FillTwoWayTotals on the window's grid, then the
// window is fitted to the table.
void RedrawTable(TableHost& window);

// The back colour (a COLORREF number) of one level, at `priority`; when the engine takes the
// format, the window's grid shows it and the tree row's "Colour" cell becomes "Applied".
bool ColourLevel(TableHost& window, grid::GridModel& tree, std::int32_t row, const TreeClick& click,
                 std::uint32_t colour, double priority);
// The flood colour of the whole table (bounds 100 and -100).
bool FloodTable(TableHost& window, std::uint32_t colour, double priority);
// Removes every colour format; the tree's "Applied" texts stay.
void ResetColours(TableHost& window);

// The margin option (0 "All", 1 "Outside", 2 "None"): inner margins and both outer margins,
// then ApplyHide and the window fitted. The tree is to be filled again afterwards.
void ApplyMarginOption(TableHost& window, int option);

// The weight column of every statistic ("" for none), then the table recomputed.
void SetTableWeights(TableHost& window, std::string_view item);

// The filter column of a list item: 0 for an empty item; nothing when the item names no column
// ("Filter column name not recognised", nothing changes).
std::optional<std::int32_t> FilterColumnOfItem(std::string_view item);
void SetTableFilter(TableHost& window, std::int32_t column);

// The decimals box: the number format of a whole number of places from 0 to kMaxTableDecimals;
// nothing for any other text (the table keeps its format).
std::optional<std::string> DecimalsFormatOf(std::string_view text);
// The engine's DecPlace and the format of every column of the grid that is not fixed; the
// table is neither recomputed nor resized.
void SetTableDecimals(TableHost& window, const std::string& format);

// The scale box: a finite number; nothing for an empty or other text (ignored).
std::optional<double> ScaleOf(std::string_view text);
// Every statistic's scaling value, then the table recomputed (the window keeps its size).
void SetTableScale(TableHost& window, double scale);

// The colour priority box: its leading number (0 without one); nothing for a number beyond the
// double range (the priority stays).
std::optional<double> PriorityOf(std::string_view text);

// What an opening of the editor changed, reported when it closes.
struct EditorChanges {
  bool weights = false;
  bool scaling = false;
  bool filter = false;
};
// The caption becomes the table's title after a change of weights or scaling; the reports of
// the weights, the filter and the scaling go to the output window, in that order.
void ReportEditorChanges(TableHost& window, const EditorChanges& changes);

}  // namespace tolvar::dialogues::tables
