#pragma once
// The table window's cell tooltips: the Data menu's two value-tip entries as one state, and the
// tooltip text of a cell. Over a heading cell of the statistics factor the tooltip tells how that
// summary was computed; over a body cell, while a value-tip mode is on, the worksheet values
// behind the cell (as they are, ascending or descending). No Qt.

#include <cstdint>
#include <string>

#include "frontend/tables/engine/tables_backend.h"
#include "platform/grid/grid_model.h"

namespace tolvar::tables::window {

inline constexpr std::string_view kSortedValues = "Sorted Values";
inline constexpr std::string_view kSortedAscending = "Sorted Values (ascending)";
inline constexpr std::string_view kSortedDescending = "Sorted Values (descending)";
inline constexpr std::string_view kTooltipProblem = "Problem displaying tooltips.";

// Data > "Show &Values" and "S&orted Values" and the mode they set: 0 none, 1 the values,
// 2 sorted ascending, 3 sorted descending.
struct ValueTipState {
  std::int32_t mode = 0;
  bool showChecked = false;
  bool sortedChecked = false;
  std::string sortedCaption = std::string(kSortedValues);

  void Reset();             // mode 0, both unchecked, caption "Sorted Values"
  void ChooseShowValues();  // on, or off again; Sorted Values unchecked, its caption kept
  void ChooseSortedValues();  // off -> ascending -> descending -> off
};

// The tooltip of cell (row, col) of an engine-driven grid with value-tip `mode`. Sets `failed`
// when the engine could not sort the values (the caller then switches the tips off and reports).
std::string CellTooltip(TablesBackend& engine, const grid::GridModel& fg, std::int32_t row, std::int32_t col,
                        std::int32_t mode, bool& failed);

}  // namespace tolvar::tables::window
