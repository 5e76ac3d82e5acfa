/*
 * Steps the value-tip menu state through its modes and works out the tooltip text of a grid cell.
 * The two menu entries exclude each other, so checking one unchecks the other, and the mode they
 * leave is what CellTooltip takes for body cells.
 */
#include "frontend/tables/window/model/value_tips.h"

namespace tolvar::tables::window {

void ValueTipState::Reset() {
  sortedChecked = false;
  mode = 0;
  sortedCaption = std::string(kSortedValues);
  showChecked = false;
}

void ValueTipState::ChooseShowValues() {
  if (showChecked) {
    showChecked = false;
    mode = 0;
  } else {
    showChecked = true;
    mode = 1;
    sortedChecked = false;
  }
}

void ValueTipState::ChooseSortedValues() {
  if (!sortedChecked) {
    sortedChecked = true;
    mode = 2;
    sortedCaption = std::string(kSortedAscending);
    showChecked = false;
  } else if (sortedCaption == kSortedAscending) {
    sortedCaption = std::string(kSortedDescending);
    mode = 3;
  } else {
    sortedChecked = false;
    mode = 0;
    sortedCaption = std::string(kSortedValues);
  }
}

std::string CellTooltip(TablesBackend& engine, const grid::GridModel& fg, std::int32_t row, std::int32_t col,
                        std::int32_t mode, bool& failed) {
  // Cleared before the early returns, so a flag left over from another cell cannot be taken for a
  // failure.
  failed = false;
  if (row < 0 || col < 0 || row >= fg.Rows() || col >= fg.Cols()) return {};
  if (row < fg.FixedRows() || col < fg.FixedCols()) {
    const std::string data = fg.CellData(row, col);
    const std::size_t comma = data.find(',');
    // A heading qualifies only with exactly one comma: "Summary,Sum Yield" splits into factor and
    // level, while none or two gives no tooltip.
    if (comma == std::string::npos || data.find(',', comma + 1) != std::string::npos) return {};
    const std::string factor = data.substr(0, comma);
    const std::string level = data.substr(comma + 1);
    if (!engine.Factor->IsIndex(factor) || !engine.Factor->Item(factor)->IsData) return {};
    return engine.ReportSummary(factor, level);
  }
  if (mode <= 0) return {};
  bool errorsInSorting = false;
  std::string text = engine.ReportValues(fg, row, col, mode, &errorsInSorting);
  if (errorsInSorting) {
    failed = true;
    return {};
  }
  return text;
}

}  // namespace tolvar::tables::window
