/*
 * Turns the values of the two-sample Poisson dialogue into one "POIsson" command, or into a
 * refusal. The layout is read first and steers the rest: MissingEntry looks for empty entries,
 * Samples writes the columns or summary values, SimpleTestOptions adds the options, and
 * BuildConfidencePlot takes the joined text. The middle steps return either text or a
 * CommandOutcome, and the first outcome met is returned at once, so later steps can count on text.
 */
#include <string>
#include <variant>

#include "frontend/dialogues/statistics/simplemodels/common/confidence_plot.h"
#include "frontend/dialogues/statistics/simplemodels/common/poisson_shared.h"
#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"
#include "frontend/dialogues/statistics/simplemodels/poisson2/poisson2_form.h"

namespace tolvar::dialogues::statistics {
namespace {

using Piece = std::variant<std::string, CommandOutcome>;

// Sent when one level is given without the other; both may be left empty.
constexpr char kPoisson2OneLevel[] =
    "If you specify one level for the factor, then you must specify both\r\n\r\n"
    "If the factor has just 2 levels then you do not need to specify them.";

// The refusal of the entries of the layout, if any.
std::optional<CommandOutcome> MissingEntry(const ControlValues& v, int layout) {
  switch (layout) {
    case 0: return RefuseFirstEmpty(v, "cboData|cboData2", "Two data columns must be specified");
    case 1:
      // The column is checked before the factor, so with both empty the user hears of the column
      // first.
      if (auto refused = RefuseFirstEmpty(v, "cboData", kPoissonNoColumnMessage)) return refused;
      if (auto refused = RefuseFirstEmpty(v, "cboFactor", "With this layout a factor column must be specified"))
        return refused;
      // One level given: the other is the one to give.
      if (v.Text("cboFactorValue").empty() != v.Text("cboFactorValue2").empty())
        return RefuseFirstEmpty(v, "cboFactorValue|cboFactorValue2", kPoisson2OneLevel);
      // Reached with both levels given or neither; a factor of just two levels needs none.
      return std::nullopt;
    default:
      // A box's index is added to its name: "txtSummary20" is box 0 of "txtSummary2", the second
      // sample's size, and "txtSummary21" its mean.
      return RefuseFirstEmpty(v, "txtSummary0|txtSummary1|txtSummary20|txtSummary21",
                              "The sample sizes and means must be specified");
  }
}

// What follows "POIsson": the two columns, the first column and a blank in place of the second
// (which the factor's levels replace), or the two samples' summary values.
Piece Samples(const ControlValues& v, int layout) {
  if (layout == kPoisson2Summary) {
    Piece first = PoissonStats(v, "txtSummary");
    if (std::holds_alternative<CommandOutcome>(first)) return first;
    Piece second = PoissonStats(v, "txtSummary2");
    if (std::holds_alternative<CommandOutcome>(second)) return second;
    // Joined with nothing between, so each part has to bring its own separator, unlike the columns
    // below.
    return std::get<std::string>(first) + std::get<std::string>(second);
  }
  Piece first = PoissonColumn(v, "cboData", "The data column");
  if (std::holds_alternative<CommandOutcome>(first)) return first;
  if (layout != 0) return " " + std::get<std::string>(first) + " ";
  Piece second = PoissonColumn(v, "cboData2", "The second data column");
  if (std::holds_alternative<CommandOutcome>(second)) return second;
  // Columns X1 and X2 give " X1 X2"; the leading blank parts them from "POIsson".
  return " " + std::get<std::string>(first) + " " + std::get<std::string>(second);
}

}  // namespace

CommandOutcome Poisson2Command(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const int layout = Poisson2Layout(v);
  if (auto refused = MissingEntry(v, layout)) return *refused;
  Piece samples = Samples(v, layout);
  if (auto* refused = std::get_if<CommandOutcome>(&samples)) return *refused;
  // Outside layout 1 no factor is asked for, even if its boxes still hold an earlier choice.
  auto options = SimpleTestOptions(in, layout == 1 ? SimpleFactor::kTwoLevels : SimpleFactor::kNone);
  if (auto* refused = std::get_if<CommandOutcome>(&options)) return *refused;
  return BuildConfidencePlot(in, "POIsson" + std::get<std::string>(samples) + std::get<std::string>(options),
                             kPoisson2PlotRow);
}

}  // namespace tolvar::dialogues::statistics
