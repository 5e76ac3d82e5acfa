/*
 * Concatenates a plot's pieces without separators; RemoveStart is written even when keepColumns
 * leaves out RemoveEnd.
 */
#include "frontend/dialogues/statistics/common/analysis_plots.h"

namespace tolvar::dialogues::statistics {

std::string PlotText(const macros::TolvarPlot& plot, bool keepColumns) {
  return plot.AddCommand + plot.RemoveStart + plot.Plotline + (keepColumns ? std::string() : plot.RemoveEnd);
}

}  // namespace tolvar::dialogues::statistics
