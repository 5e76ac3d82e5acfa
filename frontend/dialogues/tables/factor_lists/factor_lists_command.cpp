/*
 * Turns the engine's factor lists into grid rows, applies a click or a drag to those rows, and
 * writes them back on Apply. No state is kept between calls: a click or drag builds the rows from
 * the engine, overlays the order and switches the grid holds now, makes one change and returns a
 * whole GridFill. FactorListsCommand reads the rows the same way but leaves the writing to the
 * function it hands to ChangeWindow. The second heading is a row like the others, and its place
 * decides which factors are row factors.
 */
#include "frontend/dialogues/tables/factor_lists/factor_lists_command.h"

#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"

namespace tolvar::dialogues::tables {
namespace {

// The engine's flags are negative and the cells positive, so both are turned round: Hidden true
// shows "No" under Include. ApplyFactorLists turns them back.
FactorListRow RowOf(const TablesBackend& engine, const std::string& key) {
  const auto& f = engine.Factor->Item(key);
  return {f->Name, key, f->Hidden ? "No" : "Yes", f->HideTitles ? "No" : "Yes", f->HasMargin()};
}

constexpr std::uint32_t kNoMarginColour = 0x00FFFF;  // RGB 255, 255, 0

// The rows as the grid shows them; none without a window.
std::optional<std::vector<FactorListRow>> ShownRows(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return std::nullopt;
  // Key and hasMargin come from the engine's rows; the grid supplies the order and the two
  // switches.
  return FactorListGridRows(in.values, FactorListRows(window->Engine()));
}

}  // namespace

GridFill FactorListFill(const std::vector<FactorListRow>& rows) {
  GridFill fill{.fitColumns = std::pair{0, 0}, .selectionOff = true};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const FactorListRow& row = rows[i];
    const auto r = static_cast<std::int32_t>(i);
    fill.rows.push_back({row.text, row.include, row.titles});
    fill.rowData.push_back(row.key);
    // An empty key marks a heading. r counts from the first row below the header, so a factor in
    // grid row 5 is r = 4 here.
    if (row.key.empty()) fill.boldCells.emplace_back(r, 0);
    else if (!row.hasMargin) fill.backColours.push_back({r, 1, kNoMarginColour});
  }
  return fill;
}

std::optional<GridFill> FactorListGrid(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  return FactorListFill(window ? FactorListRows(window->Engine()) : std::vector<FactorListRow>{});
}

std::optional<GridFill> FactorListClick(const CommandInputs& in, std::int32_t row, std::int32_t col) {
  std::optional<std::vector<FactorListRow>> rows = ShownRows(in);
  // Row 0 is the header, so five rows accept 1 to 5, and 5 becomes index 4. Testing row < 1 first
  // keeps a negative number out of the unsigned cast.
  if (!rows || row < 1 || static_cast<std::size_t>(row) > rows->size()) return std::nullopt;
  ClickFactorListCell(*rows, static_cast<std::size_t>(row - 1), col);
  return FactorListFill(*rows);
}

std::optional<GridFill> FactorListDrag(const CommandInputs& in, std::int32_t from, std::int32_t to) {
  std::optional<std::vector<FactorListRow>> rows = ShownRows(in);
  if (!rows || from < 1 || to < 1) return std::nullopt;
  // Grid rows 3 and 4 become indices 2 and 3. With Sex, the column heading and Site in grid rows 2
  // to 4, dragging 3 to 4 puts the heading below Site, which makes Site a row factor.
  const auto a = static_cast<std::size_t>(from - 1), b = static_cast<std::size_t>(to - 1);
  if (!FactorListMoveAllowed(a, b)) return std::nullopt;
  MoveItem(*rows, a, b);
  return FactorListFill(*rows);
}

std::vector<FactorListRow> FactorListRows(const TablesBackend& engine) {
  std::vector<FactorListRow> rows;
  // This heading must stay at index 0: ApplyFactorLists starts reading at index 1.
  rows.push_back({std::string(kRowFactorsHeading), "", "", "", true});
  for (std::int32_t i = 0; i < engine.NumRowFactors; ++i) rows.push_back(RowOf(engine, engine.GetRowFactor(i)));
  rows.push_back({std::string(kColumnFactorsHeading), "", "", "", true});
  for (std::int32_t i = 0; i < engine.NumColFactors; ++i) rows.push_back(RowOf(engine, engine.GetColFactor(i)));
  return rows;
}

void ClickFactorListCell(std::vector<FactorListRow>& rows, std::size_t row, int column) {
  if (row >= rows.size() || (column != 1 && column != 2)) return;
  FactorListRow& r = rows[row];
  if (column == 1 && !r.hasMargin) return;
  std::string& cell = column == 1 ? r.include : r.titles;
  // Headings pass the margin test above, but their cells are empty and match neither word, so they
  // stay empty.
  if (cell == "Yes") cell = "No";
  else if (cell == "No") cell = "Yes";
}

bool FactorListMoveAllowed(std::size_t from, std::size_t to) { return from != 0 && to != 0; }

std::string ApplyFactorLists(TablesBackend& engine, const std::vector<FactorListRow>& rows) {
  std::vector<std::string> rowFactors, columnFactors;
  std::size_t k = 1;
  // Row factors run up to the column heading, and the ++k below steps over it: headings aside,
  // Sex, Site | Summary gives {Sex, Site} and {Summary}. If the heading were absent, columnFactors
  // would stay empty and the order be refused.
  for (; k < rows.size() && rows[k].text != kColumnFactorsHeading; ++k) rowFactors.push_back(rows[k].text);
  for (++k; k < rows.size(); ++k) columnFactors.push_back(rows[k].text);
  // The order goes in before any switch is written, so a refusal returns with Hidden and
  // HideTitles untouched.
  if (rowFactors.empty() || columnFactors.empty() || !engine.SetRowColFactors(rowFactors, columnFactors)) {
    return std::string(kCouldNotOrderFactors);
  }
  for (const FactorListRow& row : rows) {
    if (tolvar::tables::CountListItems(row.key, ',') != 1 || !engine.Factor->IsIndex(row.key)) continue;
    const auto& f = engine.Factor->Item(row.key);
    // A cell with neither word leaves its flag as it is.
    if (row.include == "Yes") f->Hidden = false;
    else if (row.include == "No") f->Hidden = true;
    if (row.titles == "Yes") f->HideTitles = false;
    else if (row.titles == "No") f->HideTitles = true;
  }
  return {};
}

std::vector<FactorListRow> FactorListGridRows(const ControlValues& values, const std::vector<FactorListRow>& opening) {
  return GridRowsByText(values, "fg", opening, &FactorListRow::text, [&values](FactorListRow& row, std::int32_t r) {
    row.include = values.Cell("fg", r, 1);
    row.titles = values.Cell("fg", r, 2);
  });
}

CommandOutcome FactorListsCommand(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return {};
  // The rows are read now and moved into the function, so it does not depend on the grid when it
  // runs. It holds the window by pointer, so the window must still exist then.
  std::vector<FactorListRow> rows = FactorListGridRows(in.values, FactorListRows(window->Engine()));
  return CommandOutcome::ChangeWindow([window, rows = std::move(rows)]() -> std::optional<std::string> {
    if (std::string problem = ApplyFactorLists(window->Engine(), rows); !problem.empty()) return problem;
    LayOutTable(*window);
    return std::nullopt;
  });
}

}  // namespace tolvar::dialogues::tables
