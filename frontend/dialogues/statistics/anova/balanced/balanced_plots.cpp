/*
 * Turns the plot controls into a request for the shared analysis of variance plot builders. The
 * entry point gathers the worksheet, switches, columns to avoid and the keep choice, then hands
 * them to the residual or the means path. Each path checks typed text first and returns a refusal
 * with no text if it fails.
 */
#include "frontend/dialogues/statistics/anova/balanced/balanced_plots.h"

#include "frontend/dialogues/statistics/anova/common/anova_plots.h"
#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::statistics {
namespace {

PlotBlock ResidualPlots(const CommandInputs& in, const AnovaPlotStart& start, const BalancedSavedColumns& saved) {
  const ControlValues& v = in.values;
  // Starts from the fitted-values plot, so option 0 needs no branch below. An empty residuals or
  // fitted entry means that column was not saved.
  ResidualsPlot plot{.against = ResidualsAgainst::kFittedValues, .residuals = saved.residuals, .fitted = saved.fitted};
  if (v.Ticked("OptDiagPlot", 1)) {
    // Checked only under this option, so text left in the hidden box cannot refuse a plot that
    // does not use it.
    if (auto refused = TypedRefusal(v.Text("CboOtherX"), "The column to plot the residuals against", "CboOtherX"))
      return {{}, refused};
    plot.against = ResidualsAgainst::kOtherColumn;
    plot.otherX = v.Text("CboOtherX");
  } else if (v.Ticked("OptDiagPlot", 3)) {
    plot.against = ResidualsAgainst::kNormalProbability;
  }
  return ResidualsPlotBlock(start, plot);
}

PlotBlock MeansPlots(const CommandInputs& in, const AnovaPlotStart& start, const BalancedSavedColumns& saved) {
  const ControlValues& v = in.values;
  if (auto refused = TypedRefusal(v.Text("cboX0"), "The factor on the x-axis", "cboX0")) return {{}, refused};
  if (auto refused = TypedRefusal(v.Text("cboX1"), "The second factor", "cboX1")) return {{}, refused};
  const std::string& xFactor = v.Text("cboX", 0);
  // The second factor is offered only for a model of more than one term.
  const std::string lineFactor =
      CountElements(v.Text("txtFactor")) > 1 ? ElementFromListItem(v.Text("cboX", 1)) : std::string();
  // Data points go with one factor; the sed and lsd neither with data points nor split plots.
  const bool dataPoints = v.Ticked("PlotData0") && lineFactor.empty();
  const bool connect = v.Ticked("PlotData1");
  // Tests the PlotData0 tick itself and not dataPoints, matching SedLsdOffered: a disabled
  // PlotData2 may still be ticked.
  const bool sedLsd = v.Ticked("PlotData2") && !v.Ticked("PlotData0") && !v.Ticked("chkSplit");
  // Saved means are not passed on here, since they belong to one factor and this plot needs means
  // for combinations of two.
  if (!lineFactor.empty())
    return TwoFactorMeansPlotBlock(start, {.response = v.Text("cboData"),
                                           .fitted = saved.fitted,
                                           .xFactor = xFactor,
                                           .lineFactor = v.Text("cboX", 1),
                                           .connect = connect,
                                           .sedLsd = sedLsd});
  // The saved means are the x-axis factor's only when the means saved are that factor's.
  const bool sameFactor = !saved.means.empty() && ElementFromListItem(saved.meansFactor) == ElementFromListItem(xFactor);
  // With "X2(f)" on the x-axis and the means of "X2" saved in X10, both names reduce to X2 and X10
  // is plotted. Had the means of X3 been saved, means would be empty and the added ";MEA X2" would
  // fill another free column.
  return OneFactorMeansPlotBlock(start, {.response = v.Text("cboData"),
                                         .means = sameFactor ? saved.means : std::string(),
                                         .factor = xFactor,
                                         .factorBox = "cboX0",
                                         .meansOption = ";MEA " + ElementFromListItem(xFactor),
                                         .dataPoints = dataPoints,
                                         .connect = connect,
                                         .sedLsd = sedLsd});
}

}  // namespace

// Passes the saved column list with either plot, so that columns the plot takes for itself do not
// collide with those the analysis fills.
PlotBlock BalancedAnovaPlotBlock(const CommandInputs& in, BalancedPlot plot, const BalancedSavedColumns& saved) {
  const bool keep = in.values.Ticked("ChkKeep");
  if (plot == BalancedPlot::kResiduals)
    return ResidualPlots(in, {in.worksheet, kPlotSwitchesResidualsNote, saved.columnList, keep}, saved);
  return MeansPlots(in, {in.worksheet, kPlotSwitches, saved.columnList, keep}, saved);
}

}  // namespace tolvar::dialogues::statistics
