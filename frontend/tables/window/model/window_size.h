#pragma once
// The size a table window takes to show its whole table: the visible columns' widths and rows'
// heights, plus the window's frame and a margin of 90 twips, at most the main window's client
// area, in ten-thousandths of that area. No Qt.

#include <cstdint>

#include "platform/grid/grid_model.h"

namespace tolvar::tables::window {

inline constexpr double kTableMarginTwips = 90;

struct FrameTwips {
  double outerWidth = 0, outerHeight = 0;    // the window with its frame
  double clientWidth = 0, clientHeight = 0;  // the window's inside
  double mainWidth = 0, mainHeight = 0;      // the main window's client area
};

struct TableWindowSpan {
  std::int16_t width = 0;   // ten-thousandths of the main client width
  std::int16_t height = 0;  // ten-thousandths of the main client height
  friend bool operator==(const TableWindowSpan&, const TableWindowSpan&) = default;
};

// Sums over the columns and rows that are not hidden; halves round to the even neighbour.
TableWindowSpan SpanForTable(const grid::GridModel& fg, const FrameTwips& frame);

}  // namespace tolvar::tables::window
