/*
 * Shows the factor list rows in a grid and lets the mouse change them. rows_ holds the state:
 * FillLists reads it from the window's engine, clicks and drags alter it, and ShowRows then
 * redraws the whole grid from it. Grid row r shows rows_[r - 1], as row 0 is the header.
 */
#include "frontend/dialogues/tables/factor_lists/dlg_factor_lists.h"

#include "frontend/dialogues/tables/common/dialogue_grids.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {
namespace {

constexpr grid::Colorref kNoMarginColour = 0x00FFFF;  // RGB 255, 255, 0

}  // namespace

ui::FlexGrid& dlg_TablesSetFactorLists::Grid() const { return Named<ui::FlexGrid>("fg"); }

void dlg_TablesSetFactorLists::WireControls() {
  WatchGridMouse(Grid(), {[this](std::int32_t row, std::int32_t col) { ClickCell(row, col); },
                          [this](std::int32_t from, std::int32_t to) { DragRow(from, to); }});
}

void dlg_TablesSetFactorLists::FillLists() {
  // Without an engine the list is empty and the grid shows its header alone.
  rows_ = window_.HasEngine() ? FactorListRows(window_.Engine()) : std::vector<FactorListRow>{};
  ShowRows();
}

void dlg_TablesSetFactorLists::ShowRows() {
  grid::GridModel& g = Grid().Model();
  g.SetRedraw(false);
  g.SetRows(0);
  g.SetCols(3);
  g.SetRows(1 + static_cast<std::int32_t>(rows_.size()));
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetTextMatrix(0, 1, "Include");
  g.SetTextMatrix(0, 2, "Titles");
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const FactorListRow& row = rows_[i];
    const auto r = static_cast<std::int32_t>(i) + 1;
    g.SetTextMatrix(r, 0, row.text);
    g.SetRowData(r, row.key);
    g.SetTextMatrix(r, 1, row.include);
    g.SetTextMatrix(r, 2, row.titles);
    // A row with an empty key is set bold and skips the margin test, so it is not coloured even
    // when hasMargin is false.
    if (row.key.empty()) g.SetCell(grid::CellProperty::FontBold, r, 0, true);
    else if (!row.hasMargin) g.SetCell(grid::CellProperty::BackColor, r, 1, static_cast<double>(kNoMarginColour));
  }
  g.SetAllowSelection(false);
  FitColumns(g, 0, 0);
  g.SetRedraw(true);
}

void dlg_TablesSetFactorLists::ClickCell(std::int32_t row, std::int32_t col) {
  // With three rows, grid rows 1 to 3 pass; the header and anything beyond are ignored.
  if (row < 1 || static_cast<std::size_t>(row) > rows_.size()) return;
  ClickFactorListCell(rows_, static_cast<std::size_t>(row - 1), col);
  ShowRows();
}

void dlg_TablesSetFactorLists::DragRow(std::int32_t from, std::int32_t to) {
  // Both rows are tested against 1 before the subtraction, since -1 cast to std::size_t would
  // become a huge index.
  if (from < 1 || to < 1 || !FactorListMoveAllowed(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - 1))) {
    return;
  }
  // Dragging grid row 2 to row 4 moves index 1 to 3, so A, B, C, D becomes A, C, D, B. MoveItem
  // leaves the rows unchanged when an index is past the end.
  MoveItem(rows_, static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - 1));
  ShowRows();
}

}  // namespace tolvar::dialogues::tables
