/*
 * Builds the text of one analysis-of-variance plot from a dialogue's choices. Each builder starts
 * a plot object with the caller's switches and save columns, fills its numbered data slots and
 * label fields, then calls the drawing method for its kind of plot. The setting comes first
 * because the drawing call works from what the object holds at that moment. The result is either
 * text or a refusal, so a caller has to look at the refusal before it appends the text.
 */
#include "frontend/dialogues/statistics/anova/common/anova_plots.h"

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/macros/probability_plot.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::statistics {
namespace {

using macros::DrawProbabilityPlot;
using macros::MacroText;
using macros::PlotStatus;
using macros::TolvarPlot;

constexpr std::string_view kResidualsOption = ";RES";

TolvarPlot StartedPlot(const AnovaPlotStart& start) {
  TolvarPlot plot(start.worksheet);
  plot.IntoColumns = start.saveColumnList;
  plot.Plotline = std::string(start.switches);
  // The builders below fill slots 0 to 3: the response in 0, what is plotted or fitted in 1 and 2,
  // and a one-way factor in 3.
  plot.DimData(4);
  return plot;
}

// A factor on the x-axis: its name as a label, its column number for its levels.
void SetFirstFactor(TolvarPlot& plot, const std::string& factor) {
  plot.FactorLabel1 = RemoveQuotes(NameFromListItem(factor));
  // For "X2(block)" the label is block and the level column is 2. The number is narrowed to 16
  // bits, so it must not pass 32767.
  plot.FactorLevel1 = static_cast<std::int16_t>(ElementNumber(factor));
}

// The block's text, or its refusal; one about a data item puts the focus on the box the item
// came from (`dataBoxes`, by the items' indexes).
PlotBlock Finished(const TolvarPlot& plot, const PlotStatus& refusal, bool keepColumns,
                   std::initializer_list<std::string_view> dataBoxes = {}) {
  // The plot comes by reference, so the drawing call written as the second argument has already
  // changed it when PlotText reads it here.
  if (refusal) return {{}, macros::RefusalOutcome(*refusal, dataBoxes)};
  return {PlotText(plot, keepColumns), std::nullopt};
}

}  // namespace

PlotBlock ResidualsPlotBlock(const AnovaPlotStart& start, const ResidualsPlot& choice) {
  TolvarPlot plot = StartedPlot(start);
  const std::string residuals = ElementFromListItem(choice.residuals);
  plot.SetData(residuals, 2);
  switch (choice.against) {
    case ResidualsAgainst::kNormalProbability: {
      // This path returns the probability plot's own text and takes only AddCommand from the plot
      // object, so start.switches, which went into Plotline, plays no part. The flag passed is the
      // opposite of keepColumns because it asks for the work columns to be removed.
      const MacroText probability = DrawProbabilityPlot(start.worksheet, residuals, 1, kResidualsOption, true, false,
                                                        "", "", !start.keepColumns, "", "", start.saveColumnList);
      if (probability.refusal) return {{}, macros::RefusalOutcome(*probability.refusal)};
      return {plot.AddCommand + probability.text, std::nullopt};
    }
    case ResidualsAgainst::kOtherColumn:
      // A plot against a column that is not chosen would plot against an empty work column.
      if (choice.otherX.empty())
        return {{}, CommandOutcome::Refuse(std::string(kOtherXMissingMessage)).FocusOn("CboOtherX")};
      plot.SetData(NameFromListItem(choice.otherX), 1);
      return Finished(plot, plot.PlotResidsAnova(true, false, ""), start.keepColumns, {{}, "CboOtherX"});
    case ResidualsAgainst::kFittedValues:
      break;
  }
  // Slot 1 is the x-axis in both residual plots. With no saved columns and X4 to X6 free, the text
  // starts with ";fval X4;Resids X5" and ends by removing X4-X6.
  plot.SetData(ElementFromListItem(choice.fitted), 1);
  return Finished(plot, plot.PlotResidsAnova(false, false, ""), start.keepColumns);
}

PlotBlock OneFactorMeansPlotBlock(const AnovaPlotStart& start, const OneFactorMeansPlot& choice) {
  TolvarPlot plot = StartedPlot(start);
  plot.SetData(ElementFromListItem(choice.response), 0);
  plot.SetData(ElementFromListItem(choice.means), 1);
  plot.SetData(ElementFromListItem(choice.standardErrors), 2);
  plot.SetData(NameFromListItem(choice.factor), 3);
  SetFirstFactor(plot, choice.factor);
  plot.PercentagePoints = choice.meansOption;
  // What FactorLabel2 holds depends on the drawing call: the standard errors' option here, the
  // second factor's name in the two-factor plot and the residuals' option in the picture.
  plot.FactorLabel2 = choice.errorsOption;
  const PlotStatus refusal = plot.PlotMeansAnova(choice.dataPoints, choice.connect, choice.limits, choice.sedLsd);
  // The factor sits in slot 3, so its box has to be the fourth entry; the blank ones give no box
  // to focus.
  return Finished(plot, refusal, start.keepColumns, {{}, {}, {}, choice.factorBox});
}

PlotBlock TwoFactorMeansPlotBlock(const AnovaPlotStart& start, const TwoFactorMeansPlot& choice) {
  TolvarPlot plot = StartedPlot(start);
  plot.SetData(ElementFromListItem(choice.response), 0);
  SetFirstFactor(plot, choice.xFactor);
  plot.FactorLabel2 = RemoveQuotes(NameFromListItem(choice.lineFactor));
  plot.FactorLevel2 = static_cast<std::int16_t>(ElementNumber(choice.lineFactor));
  plot.SetData(ElementFromListItem(choice.fitted), 1);
  // The option for the fitted values: with none saved and X4 the first free column, the text
  // begins ";FVA X4".
  plot.PercentagePoints = ";FVA";
  return Finished(plot, plot.PlotmeansAnova2(choice.connect, choice.sedLsd), start.keepColumns);
}

PlotBlock AnovaPictureBlock(const AnovaPlotStart& start, const AnovaPicturePlot& choice) {
  TolvarPlot plot = StartedPlot(start);
  plot.SetData(ElementFromListItem(choice.response), 0);
  plot.SetData(ElementFromListItem(choice.means), 1);
  plot.SetData(NameFromListItem(choice.residuals), 2);
  plot.SetData(NameFromListItem(choice.factor), 3);
  SetFirstFactor(plot, choice.factor);
  plot.PercentagePoints = ";MEA";
  plot.FactorLabel2 = std::string(kResidualsOption);
  return Finished(plot, plot.PlotAnova("Oneway"), start.keepColumns);
}

}  // namespace tolvar::dialogues::statistics
