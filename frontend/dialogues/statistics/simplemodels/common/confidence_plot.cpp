#include "frontend/dialogues/statistics/simplemodels/common/confidence_plot.h"

#include <optional>
#include <string>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/macros/tolvar_plot.h"
#include "frontend/worksheet/elements/element_kinds.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::statistics {
namespace {

using macros::PlotStatus;
using macros::TolvarPlot;

bool InLayout(std::uint32_t layouts, int layout) { return layout >= 0 && layout < 32 && (layouts >> layout) & 1U; }

// A box of the row: ticked when its value is 1 (a grayed box, 2, is not); no box, not ticked.
bool BoxIsOne(const ControlValues& v, std::string_view box) { return !box.empty() && v.Value(box) == 1; }
bool BoxTicked(const ControlValues& v, std::string_view box) { return !box.empty() && v.Ticked(box); }

CommandOutcome Refused(std::string message) { return CommandOutcome::Refuse(std::move(message)); }
CommandOutcome Refused(const macros::PlotRefusal& refusal) {
  return CommandOutcome::Refuse(refusal.message, refusal.style);
}

// The number of values of the data column a list item (or a name in apostrophes) names.
std::int32_t ColumnLength(const WorksheetView& ws, std::string_view item) {
  return WsGetElementLength(ws, kColumns, ElementNumberFromReference(ws, ElementFromListItem(item)));
}

// The results column as the command names it: a list item of the save box (X9(Temp)) by its
// reference, anything typed as it stands.
std::string ResultsColumn(const std::string& text) {
  const std::string_view trimmed = conv::TrimBlanks(text);
  if (trimmed.empty()) return {};
  if (trimmed.front() == '\'') return std::string(trimmed);
  return ElementFromListItem(trimmed);
}

// The factor level's number among the factor's labels; a typed level that is none of them is
// refused (an empty one stays 0, as the command leaves the level out).
std::optional<CommandOutcome> TakeLevel(const CommandInputs& in, const std::string& factor, std::string_view box,
                                        std::string& level, std::int16_t& number) {
  level = in.values.Text(box);
  number = 0;
  if (level.empty()) return std::nullopt;
  const std::int32_t found = LevelNumber(in.worksheet, factor, level);
  if (found <= 0 || found > kMostPlottedValues)
    return CommandOutcome::Refuse(UnknownLevelMessage(level, factor))
        .FocusOn(FactorLevels(in.worksheet, factor) ? std::string(box) : std::string("cboFactor"));
  number = static_cast<std::int16_t>(found);
  return std::nullopt;
}

// The plot object's members from the dialogue's controls, in the order the dialogues set them.
std::optional<CommandOutcome> SetPlot(const CommandInputs& in, const ConfidencePlotRow& row, TolvarPlot& p) {
  const ControlValues& v = in.values;
  const int layout = ChoiceAmong(v, "cboLayout", row.layouts);
  if (layout < 0) return Refused("The plot cannot be drawn for the layout \"" + v.Text("cboLayout") + "\"");
  const bool summaryAfterAnova = InLayout(row.summaryAfterAnova, layout);
  p.DataLayout = static_cast<std::int16_t>(summaryAfterAnova ? 3 : layout);

  // The number of values: of the data column(s), counted in 32 bits, since two long columns
  // would not fit the plot's 16-bit count; a layout of summary values has one per sample (its
  // column boxes are hidden, and an empty one would give the macro a division by 0).
  const bool data = InLayout(row.dataLayouts, layout);
  std::int32_t length = data ? ColumnLength(in.worksheet, v.Text("cboData")) : 1;
  if (data && row.addsSecondColumn && layout == 0) length += ColumnLength(in.worksheet, v.Text("cboData2"));
  if (length > kMostPlottedValues) return Refused(TooManyValuesMessage(length)).FocusOn("cboData");
  p.DataLength = static_cast<std::int16_t>(length);

  p.NumberofSamples = row.samples;
  p.TypeofGraph = v.Ticked("Optseries", 0) && InLayout(row.byObservation, layout) ? 0 : 1;
  p.Model = row.model;
  p.ExactLimits = BoxIsOne(v, row.exactBox);
  p.NormalLimits = BoxIsOne(v, row.normalBox);
  p.SimpleLimits = BoxIsOne(v, row.simpleBox);

  if (row.percentagePoints && v.Ticked("chkPercents")) {
    const std::string& points = v.Text("cboPercents");
    const std::int32_t count = CountWords(conv::TrimBlanks(points));
    if (count >= 5)
      return CommandOutcome::Refuse(std::string(kTooManyPercentPointsMessage), BoxStyle::kInformation)
          .FocusOn("cboPercents");
    if (count > 0) {
      if (auto refused = TypedRefusal(points, "The percentage points", "cboPercents")) return refused;
      p.NumberofPercentPoints = static_cast<std::int16_t>(count);
      p.PercentagePoints = points;
    }
  }
  p.PredictionLimits = BoxTicked(v, row.predictionBox);
  p.SummaryLimits = BoxTicked(v, row.summaryBox);
  p.SignificanceTest = v.Ticked("chkSigTest") && !v.Text("txtValue").empty();
  p.PairedColumns = layout == 0 && BoxTicked(v, row.pairedBox);
  p.LineOption = v.Ticked("OptPlot", 0) ? 0 : v.Ticked("OptPlot", 1) ? 1 : 2;

  p.ConfidenceLevel = v.Text("cboConfidence");

  if (data) {
    p.DimData(2);
    p.SetData(v.Text("cboData"), 0);
    if (layout == 1) {
      const std::string& factor = v.Text("cboFactor");
      p.SetData(factor, 1);
      if (auto refused = TakeLevel(in, factor, "cboFactorValue", p.FactorLabel1, p.FactorLevel1)) return refused;
      if (row.samples == 2)
        if (auto refused = TakeLevel(in, factor, "cboFactorValue2", p.FactorLabel2, p.FactorLevel2)) return refused;
    } else if (row.samples == 2) {
      p.SetData(v.Text("cboData2"), 1);
    }
  }

  if (row.yRange && v.Ticked("ChkYaxis")) {
    const std::string& low = v.Text("txtYaxis", 0);
    const std::string& high = v.Text("txtYaxis", 1);
    if (!conv::TrimBlanks(low).empty() && !conv::TrimBlanks(high).empty()) {
      if (auto refused = TypedRefusal(low, "The lower end of the Y range", "txtYaxis0")) return refused;
      if (auto refused = TypedRefusal(high, "The upper end of the Y range", "txtYaxis1")) return refused;
      p.Yrange = low + " " + high;
    }
  }
  p.RemoveAtEnd = !v.Ticked("chkKeep");
  return std::nullopt;
}

}  // namespace

std::string TooManyValuesMessage(std::int32_t values) {
  return "The plot can show at most " + std::to_string(kMostPlottedValues) + " values, but the data hold " +
         std::to_string(values);
}

CommandOutcome BuildConfidencePlot(const CommandInputs& in, std::string_view command, const ConfidencePlotRow& row) {
  const ControlValues& v = in.values;
  TolvarPlot p(in.worksheet);
  const bool plot = v.Ticked("chkPlot");
  if (plot) {
    if (auto refused = SetPlot(in, row, p)) return *refused;
  }

  // The results column only while "Save" is ticked.
  if (v.Ticked("chkSave")) {
    const std::string& typed = v.Text("cboInto");
    if (auto refused = TypedRefusal(typed, "The column to save into", "cboInto")) return *refused;
    p.IntoColumn = ResultsColumn(typed);
  }
  if (plot) {
    if (PlotStatus refusal = p.FindFreeStructures(5)) return Refused(*refusal);
    if (PlotStatus refusal = p.Plot()) return Refused(*refusal);
    if (p.Error) return Refused("The plot could not be written");
  }
  p.Tint = std::string(command);
  if (!p.IntoColumn.empty()) p.Tint += ";INTo " + p.IntoColumn;
  p.Tint += "\r\n";
  return CommandOutcome::Send(p.Extracommands());
}

}  // namespace tolvar::dialogues::statistics
