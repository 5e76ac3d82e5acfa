#include "frontend/dialogues/statistics/regression/simple/simple_regress_command.h"

#include <array>
#include <optional>
#include <vector>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/statistics/common/analysis_plots.h"
#include "frontend/dialogues/statistics/regression/simple/simple_regress_form.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/dialogues/support/macros/probability_plot.h"
#include "frontend/dialogues/support/macros/tolvar_plot.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::statistics {
namespace {

using macros::DrawProbabilityPlot;
using macros::MacroText;
using macros::PlotStatus;
using macros::TolvarPlot;

constexpr std::string_view kRegressionSwitches = "REStore:WARn OFF:COM OFF\r\n";
constexpr int kMatrixOrder = 10;

// Box i of the save boxes.
bool SaveBoxTicked(const ControlValues& v, int i) { return v.Value(kSimpleRegressSaveBoxes.boxes, i) == 1; }
const std::string& SaveColumn(const ControlValues& v, int i) { return v.Text(kSimpleRegressSaveBoxes.columns, i); }

// The confidence level as read; 95, the server's default, for a level that is none: 0.95, 0 or
// below, 100 or above. The level is compared as the single-precision number it is held in.
double ConfidenceLevel(const ControlValues& v) {
  const double level = LeadingNumber(v.Text("cboConfidence"));
  const float held = static_cast<float>(level);
  if (held == 0.95f || held == 95.0f || level <= 0 || level >= 100) return 95;
  return level;
}

TolvarPlot RegressionPlot(const WorksheetView& ws, const std::string& saveColumnList) {
  TolvarPlot plot(ws);
  plot.Plotline = std::string(kRegressionSwitches);
  plot.IntoColumns = saveColumnList;
  plot.DimData(4);
  return plot;
}

// The teaching analysis-of-variance pictures; their work columns always go at the end.
PlotBlock TeachingPlotCommands(const CommandInputs& in, const std::string& saveColumnList, const std::string& x) {
  const ControlValues& v = in.values;
  TolvarPlot plot = RegressionPlot(in.worksheet, saveColumnList);
  plot.SetData(ElementFromListItem(v.Text("cboYvar")), 0);
  plot.SetData(NameFromListItem(SaveColumn(v, 0)), 1);
  plot.SetData(NameFromListItem(SaveColumn(v, 1)), 2);
  plot.SetData(x, 3);
  if (PlotStatus refusal = plot.PlotAnova("Regress")) return {{}, macros::RefusalOutcome(*refusal)};
  return {PlotText(plot, false), std::nullopt};
}

// The standardised-residual plots: against the fitted values or another column, or a normal
// probability plot. The columns the analysis saves the fitted values and standardised residuals
// into are used while a save request stands; else the plot has the analysis fill free ones.
PlotBlock ResidualPlotCommands(const CommandInputs& in, const std::string& saveColumnList, bool anyStatisticChosen) {
  const ControlValues& v = in.values;
  const std::string fitted = anyStatisticChosen ? SaveColumn(v, 0) : std::string();
  const std::string standardised = anyStatisticChosen ? SaveColumn(v, 2) : std::string();
  TolvarPlot plot = RegressionPlot(in.worksheet, saveColumnList);
  plot.SetData(ElementFromListItem(standardised), 2);
  if (v.Ticked("OptDiagPlot", 3)) {
    const MacroText probability = DrawProbabilityPlot(in.worksheet, ElementFromListItem(standardised), 1,
                                                      kSimpleRegressSaveTags[2], true, false, "", "", true, "", "",
                                                      saveColumnList);
    if (probability.refusal) return {{}, macros::RefusalOutcome(*probability.refusal)};
    return {plot.AddCommand + probability.text, std::nullopt};
  }
  const bool otherX = v.Ticked("OptDiagPlot", 1);
  if (otherX) {
    const std::string& against = v.Text("CboOtherX");
    if (against.empty()) return {{}, CommandOutcome::Refuse(std::string(kOtherXMissingMessage)).FocusOn("CboOtherX")};
    plot.SetData(NameFromListItem(against), 1);
  } else {
    plot.SetData(ElementFromListItem(fitted), 1);
  }
  if (PlotStatus refusal = plot.PlotResidsAnova(otherX, true, ""))
    return {{}, macros::RefusalOutcome(*refusal, {{}, "CboOtherX"})};
  return {PlotText(plot, v.Value("ChkKeep") == 1), std::nullopt};
}

// `count` strings that hold nothing and are not locked, for the functions of a model plot.
std::optional<std::vector<std::string>> FreeStrings(const WorksheetView& ws, std::size_t count) {
  std::vector<std::string> names(count);
  if (!FillFreeElementNames(ws, kStrings, names)) return std::nullopt;
  return names;
}

// The two line colours of the confidence bands, from the graph settings: each the next colour
// that is not the background's (entry 3).
std::array<std::int32_t, 2> BandColours(const config::GraphTableSettings& settings) {
  std::int32_t meanColour = settings[2] + 1;
  if (meanColour == settings[3]) meanColour = settings[2] + 2;
  std::int32_t valueColour = meanColour + 1;
  if (valueColour == settings[3]) valueColour = meanColour + 2;
  return {meanColour, valueColour};
}

// The fitted model with its confidence bands: the regression line fills five strings, the LIN
// lines style them and a plot line draws the data with the curves the user chose.
std::optional<CommandOutcome> ConfidenceBands(const CommandInputs& in, std::string& t, const std::string& refit,
                                              double level, const std::string& x, const std::string& y) {
  const ControlValues& v = in.values;
  const std::optional<std::vector<std::string>> s = FreeStrings(in.worksheet, 5);
  if (!s) return CommandOutcome::Refuse(std::string(kTooFewStringsMessage), BoxStyle::kInformation);
  const auto [meanColour, valueColour] = BandColours(in.program.graphTableSettings);
  std::string lines;
  for (std::size_t k = 1; k < 5; ++k)
    lines += "LIN " + (*s)[k] + (k < 3 ? " 1 2 " + std::to_string(meanColour) : " 1 3 " + std::to_string(valueColour)) +
             std::string(kCrLf);
  t += ";NOPlot;CONfbands " + conv::CStr(level);
  for (const std::string& name : *s) t += " " + name;
  t += refit + std::string(kCrLf) + lines;

  std::string curves, title;
  if (v.Ticked("OptConf", 1)) {
    curves = (*s)[0] + (*s)[3] + (*s)[4];
    title = "Data with confidence bands for individual values";
  } else if (v.Ticked("OptConf", 2)) {
    curves = (*s)[0] + (*s)[1] + (*s)[2] + (*s)[3] + (*s)[4];
    title = "Data with confidence bands";
  } else {
    curves = (*s)[0] + (*s)[1] + (*s)[2];
    title = "Data with confidence bands for mean";
  }
  t += "plot " + y + curves + x + ";nol;title \"" + title + "\"";
  return std::nullopt;
}

// The macro that shows a line fitted by minimising the chosen criterion.
std::string_view FittingMacro(const ControlValues& v) {
  if (v.Ticked("OptSel", 1)) return "@leastabs";
  if (v.Ticked("OptSel", 2)) return "@leastpow";
  return "@leastsqu";
}

}  // namespace

SimpleRegression SimpleRegressOutcome(const CommandInputs& in, bool anyStatisticChosen) {
  const ControlValues& v = in.values;
  auto refused = [](CommandOutcome outcome) { return SimpleRegression{std::move(outcome), false}; };

  const std::string& yText = v.Text("cboYvar");
  const std::string& xText = v.Text("cboXvar");
  if (auto refusal =
          RefuseFirstEmpty(v, "cboYvar|cboXvar", "You must specify the response and the explanatory variable"))
    return refused(std::move(*refusal));
  if (auto refusal = TypedRefusal(yText, "The response variable", "cboYvar")) return refused(std::move(*refusal));
  if (auto refusal = TypedRefusal(xText, "The explanatory variable", "cboXvar")) return refused(std::move(*refusal));
  const std::string y = NameFromListItem(yText);
  const std::string x = NameFromListItem(xText);

  const bool lackOfFit = v.Value("ChkPure") == 1;
  if (lackOfFit)
    if (auto refusal = PureErrorRefusal(v)) return refused(std::move(*refusal));

  std::string t = "Yva " + y + " :Reg " + x;
  // The level, the value to test against and the pure error go as the user left them ("99.0").
  const double level = ConfidenceLevel(v);
  if (level != 95) t += ";lev " + v.Text("cboConfidence");
  if (v.Value("chkSigTest") == 1) {
    t += ";test";
    if (const std::string& value = v.Text("txtValue"); LeadingNumber(value) != 0) t += " " + value;
    if (v.Value("chk2sided") == 0) t += ";one";
  }

  const bool plots = v.Value("chkPlot") == 1;
  const bool teachingAnova = v.Ticked("OptPlotType", 3) && v.Ticked("OptPlotTeach", 0);
  const bool diagnostic = v.Ticked("OptPlotType", 2);
  const bool keepFit = lackOfFit || v.Value("chkDisplayAnova") == 1 || teachingAnova || anyStatisticChosen || diagnostic;

  std::string refit, naming, saveColumnList;
  if (keepFit) {
    t = "REM V1:" + t + ";SAVe";
    const SaveResult save = SaveOptions(v, kSimpleRegressSaveBoxes, ColumnText::kName, true);
    if (save.refusal) return refused(*save.refusal);
    refit = ":REFit" + save.saved.options;
    naming = save.saved.naming;
    saveColumnList = save.saved.columnList;
    if (lackOfFit) refit += ";lack " + v.Text("TxtPure", 0) + " " + v.Text("TxtPure", 1);
  }

  if (!plots) {
    t += refit;
  } else if (v.Ticked("OptPlotType", 1)) {
    if (v.Ticked("OptPlot", 1)) {
      if (auto refusal = ConfidenceBands(in, t, refit, level, x, y)) return refused(std::move(*refusal));
    } else {
      if (!FreeStrings(in.worksheet, 1))
        return refused(CommandOutcome::Refuse(std::string(kTooFewStringsMessage), BoxStyle::kInformation));
      t += ";PLOt" + refit;
    }
  } else if (diagnostic) {
    PlotBlock block = ResidualPlotCommands(in, saveColumnList, anyStatisticChosen);
    if (block.refused) return refused(std::move(*block.refused));
    t += refit + block.text;
  } else if (teachingAnova) {
    PlotBlock block = TeachingPlotCommands(in, saveColumnList, x);
    if (block.refused) return refused(std::move(*block.refused));
    t += refit + block.text;
  } else {
    t += refit + std::string(kCrLf) + "par 9 Reg " + x + std::string(kCrLf) + std::string(FittingMacro(v));
  }

  SimpleRegression result{CommandOutcome::Send(WithNaming(t, naming)), !naming.empty()};
  std::string scrollTo;
  for (int i = 0; i < static_cast<int>(std::size(kSimpleRegressSaveTags)); ++i) scrollTo += SaveColumn(v, i) + " ";
  if (scrollTo.find_first_not_of(' ') != std::string::npos) result.outcome.ScrollTo(scrollTo);
  if (keepFit) result.outcome.NeedsMatrix(kMatrixOrder);
  return result;
}

CommandOutcome SimpleRegressCommand(const CommandInputs& in) {
  bool anyTicked = false;
  for (int i = 0; i < static_cast<int>(std::size(kSimpleRegressSaveTags)); ++i)
    anyTicked = anyTicked || SaveBoxTicked(in.values, i);
  return SimpleRegressOutcome(in, anyTicked).outcome;
}

}  // namespace tolvar::dialogues::statistics
