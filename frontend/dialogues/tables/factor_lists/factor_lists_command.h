#pragma once
// The Factor lists dialogue ("Layout and inclusion of table factors and data ") without its
// form: its grid as rows, the click and drag rules, and Apply. Nothing reaches the engine
// before Apply or OK; a refused order applies nothing, the switches included.

#include <optional>
#include <vector>

#include "frontend/dialogues/support/model/window_rules.h"
#include "frontend/dialogues/tables/common/table_request.h"

namespace tolvar::dialogues::tables {

inline constexpr std::string_view kRowFactorsHeading = "   Row Factors";
inline constexpr std::string_view kColumnFactorsHeading = "   Column Factors";
inline constexpr std::string_view kCouldNotOrderFactors = "Could Not implement the given order.";

// A grid row below the header: a heading row (empty key) or a factor.
struct FactorListRow {
  std::string text;
  std::string key;
  std::string include;  // "Yes" / "No"; "" on heading rows
  std::string titles;
  bool hasMargin = true;
  friend bool operator==(const FactorListRow&, const FactorListRow&) = default;
};

// "   Row Factors", the row factors, "   Column Factors", the column factors.
std::vector<FactorListRow> FactorListRows(const TablesBackend& engine);

// A click on column 1 ("Include") or 2 ("Titles") of row `row` (0 = the first row below the
// header): "Yes" and "No" swap; "Include" only for a factor with margins.
void ClickFactorListCell(std::vector<FactorListRow>& rows, std::size_t row, int column);

// A drag from `from` to `to` (0 = the first row below the header) is allowed unless either is
// the "   Row Factors" row's place.
bool FactorListMoveAllowed(std::size_t from, std::size_t to);

// Apply: the factor lists and then the switches; "" when applied (the window lays the table
// out again), else "Could Not implement the given order." with nothing changed.
std::string ApplyFactorLists(TablesBackend& engine, const std::vector<FactorListRow>& rows);

// The grid "fg" as the user left it: its rows below the header (text, include, titles), each
// found among the opening's rows by its text; rows of no text the opening knows are left out.
std::vector<FactorListRow> FactorListGridRows(const ControlValues& values, const std::vector<FactorListRow>& opening);

// The grid "fg" showing the rows: a row (text, Include, Titles) each with its key as its data,
// the heading rows' names bold, the Include cell of a factor without margins coloured, the
// names' column fitted, no cell shown chosen.
GridFill FactorListFill(const std::vector<FactorListRow>& rows);
// The grid at opening: the rows as the table has them (FactorListRows); no rows without a window.
std::optional<GridFill> FactorListGrid(const CommandInputs& in);
// A click on cell (row, col) of the grid (the header being row 0): ClickFactorListCell on the
// rows as the grid shows them.
std::optional<GridFill> FactorListClick(const CommandInputs& in, std::int32_t row, std::int32_t col);
// The row of grid row `from` dragged onto row `to`: moved there unless FactorListMoveAllowed refuses.
std::optional<GridFill> FactorListDrag(const CommandInputs& in, std::int32_t from, std::int32_t to);

// Apply and OK: the grid's order and switches stored, the table laid out again.
CommandOutcome FactorListsCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::tables
