#pragma once
// The plot blocks of the analysis-of-variance dialogues, one function per kind of plot. Each
// makes one plot object that avoids the columns the analysis saves into, sets it from the
// dialogue's choices and returns its text (PlotBlock), which the dialogue appends to its
// analysis line with no line break: the text begins with the options the plot adds to that line
// for the statistics it needs in work columns. Columns come as the dialogue's list items
// ("X3(block)"); each function takes the reference or the name of each as the plot needs it.
// Qt-free.

#include <string>
#include <string_view>

#include "frontend/dialogues/statistics/common/analysis_plots.h"
#include "frontend/worksheet/view/worksheet_view.h"

namespace tolvar::dialogues::statistics {

// The switch lines the dialogues start their plot macros with.
inline constexpr std::string_view kPlotSwitches = "REStore:WARn OFF\r\n";
inline constexpr std::string_view kPlotSwitchesCommentsOff = "REStore:WARn OFF:COM OFF\r\n";
inline constexpr std::string_view kPlotSwitchesCommOff = "REStore:WARn OFF:COMM OFF\r\n";
inline constexpr std::string_view kPlotSwitchesResidualsNote =
    "REStore:WARn OFF:COMM OFF:NOTe Running macro for graph of residuals\r\n";

// What every block starts from.
struct AnovaPlotStart {
  const worksheet::WorksheetView& worksheet;
  std::string_view switches;   // the plot object's Plotline
  std::string saveColumnList;  // the columns the analysis saves into ("X5X6"), which work columns avoid
  bool keepColumns = false;    // "Keep Columns": the work columns stay after the plot
};

// The residual plots: the residuals against the fitted values or another column, or a normal
// probability plot of them. Save columns that are empty make the plot fill work columns.
enum class ResidualsAgainst { kFittedValues, kOtherColumn, kNormalProbability };
struct ResidualsPlot {
  ResidualsAgainst against = ResidualsAgainst::kFittedValues;
  std::string residuals{};  // the column the residuals are saved into, or ""
  std::string fitted{};     // the column the fitted values are saved into, or ""
  std::string otherX{};     // the column to plot against (kOtherColumn: refused when empty)
};
PlotBlock ResidualsPlotBlock(const AnovaPlotStart& start, const ResidualsPlot& plot);

// The means of the response over the levels of one factor.
struct OneFactorMeansPlot {
  std::string response{};
  std::string means{};           // the column the means are saved into, or ""
  std::string standardErrors{};  // the column the standard errors are saved into, or "" (one-way only)
  std::string factor{};
  std::string_view factorBox{};      // the box the factor came from
  std::string meansOption = ";MEA";  // the option the plot gives the means column it adds
  std::string errorsOption{};        // ";SE " where standard errors are plotted
  bool dataPoints = false, connect = false;
  std::string limits{};  // "95" for limits of the means, "" for none
  bool sedLsd = false;  // the sed and lsd bars
};
PlotBlock OneFactorMeansPlotBlock(const AnovaPlotStart& start, const OneFactorMeansPlot& plot);

// The fitted means of two factors: one line per level of the second.
struct TwoFactorMeansPlot {
  std::string response{};
  std::string fitted{};  // the column the fitted values are saved into, or ""
  std::string xFactor{}, lineFactor{};
  bool connect = false, sedLsd = false;
};
PlotBlock TwoFactorMeansPlotBlock(const AnovaPlotStart& start, const TwoFactorMeansPlot& plot);

// The picture of a one-way analysis of variance: data, means and residuals by level.
struct AnovaPicturePlot {
  std::string response{}, means{}, residuals{}, factor{};
};
PlotBlock AnovaPictureBlock(const AnovaPlotStart& start, const AnovaPicturePlot& plot);

}  // namespace tolvar::dialogues::statistics
