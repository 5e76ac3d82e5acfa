#pragma once
// The plot block of the orthogonal-design analysis of variance dialogue: means plots (the means
// of the response over the levels of the x-axis factor, with data points, joining lines and the
// sed and lsd, or one line of means per level of a second factor) or residual plots (against
// the fitted values or another column, or a normal probability plot), on the analysis of
// variance plot blocks. The columns the analysis saves into are used for the plot where they
// hold what it needs: the means of the x-axis factor only when the means saved are that
// factor's; else the plot has the analysis fill free columns of its own.

#include <string>

#include "frontend/dialogues/statistics/common/analysis_plots.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

enum class BalancedPlot { kMeans = 0, kResiduals = 1 };

// What the analysis saves, as the plot reads it: each column's list item, "" when not saved.
struct BalancedSavedColumns {
  std::string means, fitted, residuals;
  std::string meansFactor;  // the factor whose means are saved (cboMeans)
  std::string columnList;   // SaveColumnList: the references run together, which the plot avoids
};

PlotBlock BalancedAnovaPlotBlock(const CommandInputs& in, BalancedPlot plot, const BalancedSavedColumns& saved);

}  // namespace tolvar::dialogues::statistics
