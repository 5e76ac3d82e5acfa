#pragma once
// What the chart makers of BOX, FPL and ROS messages read and give back. No Qt.

#include <cstdint>
#include <random>
#include <string>

#include "frontend/worksheet/view/column_source.h"
#include "frontend/worksheet/view/worksheet_view.h"

namespace tolvar::graphs::charts {

// The current worksheet: references, names and level labels through the view, values through
// the column source (both of one worksheet).
struct ChartSources {
  const worksheet::WorksheetView& view;
  const worksheet::ColumnSource& columns;
  int presentationMode = 0;  // 1 thickens lines and markers
  std::mt19937* jitter = nullptr;  // the dots' jitter; a fixed seed repeats a chart
};

// A drawn chart's window caption, or the message that refused it (nothing is shown then).
struct ChartOutcome {
  std::string caption;
  std::string error;
  bool Drawn() const { return error.empty(); }
};

// The message a refused chart shows: "An error in the command has caused " and the reason.
std::string CommandErrorMessage(const std::string& reason);

}  // namespace tolvar::graphs::charts
