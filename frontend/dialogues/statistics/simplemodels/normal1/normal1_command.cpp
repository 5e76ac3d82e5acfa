/*
 * Turns the state of the one-sample normal dialogue into server commands, or into a refusal that
 * can point at the box to correct. Normal1Command checks the choices and the data boxes, then
 * joins the start, the test options and the closing part in that order, stopping at the first
 * piece that comes back as a refusal. A variance command is sent as it stands; the two mean
 * analyses pass through the confidence plot builder, and probability plot lines may go in front of
 * its text. Layouts and analyses are compared as numbers, which are positions in the form's lists.
 */
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "frontend/dialogues/statistics/simplemodels/common/confidence_plot.h"
#include "frontend/dialogues/statistics/simplemodels/common/residual_spread.h"
#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"
#include "frontend/dialogues/statistics/simplemodels/normal1/normal1_form.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::statistics {
namespace {

using Built = std::variant<std::string, CommandOutcome>;

constexpr std::string_view kIfWholeColumn =
    "\r\n\r\nIf the whole column is to be analysed then choose the \"Single Data Column\" layout instead.";
constexpr char kTSummaryMessage[] = "The sample size, mean and standard deviation must be specified";
constexpr char kAnovaSummaryMessage[] =
    "The sample size, mean, error mean square and error degrees of freedom must be specified";
constexpr char kZSummaryMessage[] = "The sample size, mean and standard deviation (or variance)must be specified";
constexpr char kVarianceSummaryMessage[] = "The sample size and standard deviation must be specified";

constexpr SummaryBox kSize{"txtSummary", 0, "The sample size"};
constexpr SummaryBox kMean{"txtSummary", 1, "The mean"};
constexpr SummaryBox kSpread{"txtSummary", 2, "The standard deviation"};
// The same box as kSpread: box 2 holds s in layout 2 but the mean square in layout 3, so the
// constant is picked by layout to name the right quantity.
constexpr SummaryBox kMeanSquare{"txtSummary", 2, "The error mean square"};
constexpr SummaryBox kDf{"txtSummary", 3, "The error degrees of freedom"};
constexpr SummaryBox kKnown{"txtVariance", kNotInArray, "The known spread"};

// The start of the command: the analysis with its data column, or its summary values.
Built Start(const ControlValues& v, int layout, int analysis, const std::string& column) {
  // Indexed by the analysis, so the order must stay that of kNormal1Analyses, and the caller must
  // have ruled out a negative analysis.
  static constexpr std::string_view kNames[] = {"TINt", "ZINt", "VAR"};
  const std::string name(kNames[analysis]);
  if (layout == 0 || layout == 1) return name + " " + column;
  std::variant<std::vector<std::string>, CommandOutcome> typed;
  // The order of the boxes in each list is the order in which values is read below: after an
  // analysis of variance, values[2] is the mean square and values[3] its degrees of freedom.
  if (analysis == 0 && layout == 2) typed = SummaryTexts(v, {kSize, kMean, kSpread}, kTSummaryMessage);
  else if (analysis == 0) typed = SummaryTexts(v, {kSize, kMean, kMeanSquare, kDf}, kAnovaSummaryMessage);
  else if (analysis == 1) typed = SummaryTexts(v, {kSize, kMean, kKnown}, kZSummaryMessage);
  // The variance has no layout after an analysis of variance (the form takes summary values).
  else if (layout == 2) typed = SummaryTexts(v, {kSize, kSpread}, kVarianceSummaryMessage);
  else return CommandOutcome::Refuse(kVarianceSummaryMessage);
  if (auto* refused = std::get_if<CommandOutcome>(&typed)) return *refused;
  const std::vector<std::string>& values = std::get<std::vector<std::string>>(typed);
  std::string start = name + ";stats " + values[0];
  // The variance list has no mean, so values[1] is already the standard deviation, as in
  // "VAR;stats 25 3.1".
  if (analysis == 2) return start + " " + values[1];
  start += " " + values[1];
  // The known spread was asked for with the other values but is not written here; Closing adds it
  // as ;sde or ;var after the test options.
  if (analysis == 1) return start;
  if (layout == 2) return start + " " + values[2];
  // s from the error mean square, never the mean square itself.
  const std::optional<ResidualSpread> s = ResidualSpreadOf(values[2]);
  if (!s) return CommandOutcome::Refuse(std::string(kMeanSquareMessage)).FocusOn(kMeanSquare.Key());
  // The text in sent brings its own leading blank, hence the two blanks in "TINt;stats 4 15.2
  // 1.581139;deg 12".
  return start + " " + s->sent + ";deg " + values[3];
}

// What follows the test options: the percentage points, or the known spread.
Built Closing(const ControlValues& v, int analysis) {
  if (analysis == 0) {
    const std::string& percents = v.Text("cboPercents");
    if (!v.Ticked("chkPercents") || percents.empty()) return std::string();
    if (auto refused = TypedRefusal(percents, "The percentage points", "cboPercents")) return *refused;
    return ";percents " + percents;
  }
  if (analysis == 1) {
    const std::string& known = v.Text("txtVariance");
    if (auto refused = TypedRefusal(known, "The known spread", kKnown.Key())) return *refused;
    return (v.Ticked("optVariance", 0) ? ";sde " : ";var ") + known;
  }
  // An empty text is a success that adds nothing; a refusal is told apart by the variant's type,
  // not by emptiness.
  return std::string();
}

}  // namespace

std::string BuildNormalGraphs(const WorksheetView& ws, std::string_view data) {
  const std::string normal = WorkingColumn(ws, {}, Turn::kHighestFirst);
  if (normal.empty()) return {};
  // The column kept for the scores is passed in so that it is not handed out a second time.
  const std::string points = WorkingColumns(ws, 4, normal);
  const std::string c(data);
  std::string lines;
  if (!points.empty()) {
    const std::vector<std::string> f = ElementNames(points);
    lines += "DIS \"The next few commands are for the probability plot\"\r\n";
    // The order of f is fixed by this line: the 20, 50 and 80 per cent points are f[0], f[1] and
    // f[3], with the mean in f[2].
    lines += "STAts " + c + ";per 20 " + f[0] + ";per 50 " + f[1] + ";mean " + f[2] + ";per 80 " + f[3] + "\r\n";
    lines += "par 9 " + f[0] + " " + f[1] + " " + f[2] + " " + f[3] + ";ele ;acc 3\r\n";
    lines += RemovalKeepingNames(ws, "REMove ", points) + "\r\n";
  }
  lines += "NAM " + normal + " 'Norm'\r\n";
  lines += "NOR " + c + " " + normal + "\r\n";
  lines += "SYMbol " + c + " 11 1 12\r\n";
  // Reference lines at the standard normal points of 2.5, 10, 20, 50, 80, 90 and 97.5 per cent.
  lines += "PLO " + c + " " + normal + ";VREf -1.96 -1.282 -0.842 0 0.842 1.282 1.96";
  // %p9 is written only under the condition that also wrote the "par 9" line, so the plot does not
  // refer to points that were not worked out.
  if (!points.empty()) lines += ";HREf %p9";
  lines += ";TIT \"Normal Probability Plot\"\r\n";
  lines += RemovalKeepingNames(ws, "REM ", normal) + "\r\n";
  return lines;
}

CommandOutcome Normal1Command(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const int layout = Normal1Layout(v);
  const int analysis = Normal1Analysis(v);
  if (layout < 0) return CommandOutcome::Refuse("Choose the layout of the data");
  if (analysis < 0) return CommandOutcome::Refuse("Choose the parameter to analyse");

  // Stays empty for the typed summary layouts, where Start does not use it.
  std::string column;
  if (layout == 0 || layout == 1) {
    const std::string& data = v.Text("cboData");
    if (auto refused = RefuseFirstEmpty(v, "cboData", "A data column must be specified")) return *refused;
    if (auto refused = TypedRefusal(data, "The data column", "cboData")) return *refused;
    column = NameFromListItem(data);
  }
  if (layout == 1) {
    if (auto refused = RefuseFirstEmpty(
            v, "cboFactor", "With this layout a factor column must be specified" + std::string(kIfWholeColumn)))
      return *refused;
    if (auto refused = RefuseFirstEmpty(
            v, "cboFactorValue", "You must specify one level for the factor column" + std::string(kIfWholeColumn)))
      return *refused;
  }
  // Checked before Start, so a z-interval without a number here is refused with this message ahead
  // of the summary boxes' own.
  if (analysis == 1 && !conv::IsNumeric(v.Text("txtVariance")))
    return CommandOutcome::Refuse(
               "With this distribution you must give the value for the variance or standard deviation")
        .FocusOn("txtVariance");

  Built start = Start(v, layout, analysis, column);
  if (auto* refused = std::get_if<CommandOutcome>(&start)) return *refused;
  Built options = SimpleTestOptions(in, layout == 1 ? SimpleFactor::kOneLevel : SimpleFactor::kNone);
  if (auto* refused = std::get_if<CommandOutcome>(&options)) return *refused;
  Built closing = Closing(v, analysis);
  if (auto* refused = std::get_if<CommandOutcome>(&closing)) return *refused;
  const std::string command =
      std::get<std::string>(start) + std::get<std::string>(options) + std::get<std::string>(closing);
  // Leaves before the plot builder, as the form offers no graphs for the variance.
  if (analysis == 2) return CommandOutcome::Send(command);

  CommandOutcome outcome = BuildConfidencePlot(in, command, kNormal1PlotRow);
  // Put in front only after the refusal check, and with the same column name as the analysis uses.
  if (outcome.Refused()) return outcome;
  // The probability plot of a single data column goes in front.
  if (layout == 0 && v.Ticked("chkGraphs", 2)) outcome.text = BuildNormalGraphs(in.worksheet, column) + outcome.text;
  return outcome;
}

}  // namespace tolvar::dialogues::statistics
