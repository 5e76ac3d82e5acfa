/*
 * Builds the server's command text from the values of the dialogue's controls, or a refusal that
 * names what is lacking. The plot is passed on at once; for the three calculations the
 * distribution, the function and the parameters are checked first, then the source of the values,
 * then the place for the results. The text keeps the order in which the server has to run it: a
 * line that enters values into a temporary column, the calculation with its subcommands, the plot
 * lines, the removal. No state outlives a call.
 */
#include "frontend/dialogues/statistics/distributions/probability/probability_command.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/statistics/distributions/common/temporary_column.h"
#include "frontend/dialogues/statistics/distributions/probability/density_formulas.h"
#include "frontend/dialogues/statistics/distributions/probability/distribution_plot.h"
#include "frontend/dialogues/statistics/distributions/probability/distribution_table.h"
#include "frontend/dialogues/statistics/distributions/probability/probability_form.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_kinds.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::statistics {
namespace {

constexpr char kParametersMessage[] = "The distribution parameters must be specified";
constexpr char kPercentageMessage[] =
    "The percentage for \"Inside\" or \"Outside\" must be a number between 0 and 100 (both excluded)";
// Indexed by parameter number from 0. The last digit is the member of the control array: 0 is the
// main distribution.
constexpr std::string_view kParameterBoxes[] = {"txtParam10", "txtParam20", "txtParam30"};

// The two percentages of "Inside" (the middle P percent) or "Outside" (P percent in the two
// tails) P percent, in the blank-led form: " 2.5  97.5" for Inside 95.
std::optional<std::string> PercentagePair(std::string_view typed, bool inside) {
  const std::optional<double> read = conv::ParseNumber(conv::TrimBlanks(typed));
  // The range is negated as a whole so that NaN, which fails both comparisons, is refused along
  // with 0 and 100.
  if (!read || !(*read > 0 && *read < 100)) return std::nullopt;
  const float percent = static_cast<float>(*read);
  // Inside 95 leaves (100 - 95) / 2 = 2.5 in each tail, and Outside 5 splits into 2.5 and 2.5, so
  // both give the pair 2.5 and 97.5.
  const float lower = inside ? (100.0f - percent) / 2.0f : percent / 2.0f;
  const float upper = 100.0f - lower;
  return BlankLedSingle(lower) + " " + BlankLedSingle(upper);
}

}  // namespace

CommandOutcome DistributionsCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const int function = ChosenDistributionFunction(v);
  // Leaves before the checks below, so none of them applies to a plot. Past the next two refusals
  // the function is one of the three calculations.
  if (function == kDistributionPlot) return DistributionPlotCommand(in);
  const int d = ChosenDistribution(v);
  if (d < 0) return CommandOutcome::Refuse("Choose the distribution");
  if (function < 0) return CommandOutcome::Refuse("Choose what to compute");
  const DistributionKind& kind = kDistributionKinds[static_cast<std::size_t>(d)];

  // The parameters of the boxes that show, each a number as read.
  const int parameters = DistributionParameterLayout(v);
  // kNoPlotPossible needs no test here, since it arises under Plot alone. Any other result is the
  // number of boxes to check.
  if (parameters == kNoPercentagePoints) return CommandOutcome::Refuse("No percentage points available");
  for (int k = 0; k < parameters; ++k)
    if (conv::TrimBlanks(v.Text(kParameterBoxes[k])).empty())
      return CommandOutcome::Refuse(kParametersMessage).FocusOn(std::string(kParameterBoxes[k]));

  std::string command;
  switch (function) {
    case kDistributionProbabilities: command = "PRO "; break;
    case kDistributionPercentiles: command = "PER "; break;
    default: command = "FRE " + v.Text("txtSampleSize") + " ";
  }

  // The values, and the column that holds them.
  const std::string& into = v.Text("cboInto");
  // Checked even when "Save results" is unticked, because the column named here is also passed to
  // TemporaryColumn.
  if (auto refusal = TypedRefusal(into, "The column for the results", "cboInto")) return *refusal;
  const std::string intoColumn = ElementFromListItem(into);
  const int source = ChosenDistributionValues(v);
  std::string dataColumn;
  std::string removeList;
  if (source == 0) {
    // The form moves expected frequencies on to several values when a single one is chosen; this
    // covers the choice arriving here all the same.
    if (function == kDistributionFrequencies)
      return CommandOutcome::Refuse("This option is not valid for expected frequencies");
    const std::string& single = v.Text("txtSingle");
    if (single.empty()) return CommandOutcome::Refuse("A data value must be specified").FocusOn("txtSingle");
    if (auto refusal = TypedRefusal(single, "The data value", "txtSingle")) return *refusal;
    const bool inside = v.Ticked("OptPercentile", 1);
    // The function is tested as well, so that Inside or Outside has no effect on probabilities.
    // "Usual" sends the value as typed.
    if (function == kDistributionPercentiles && (inside || v.Ticked("OptPercentile", 2))) {
      const std::optional<std::string> pair = PercentagePair(single, inside);
      if (!pair) return CommandOutcome::Refuse(kPercentageMessage).FocusOn("txtSingle");
      dataColumn = TemporaryColumn(in.worksheet, intoColumn);
      if (dataColumn.empty()) return CommandOutcome::Refuse(std::string(kNoTemporaryColumnMessage));
      // Replaces the "PER " begun above instead of extending it, because the ENTer line has to
      // come first and fill the column that PER reads.
      command = "ENTer " + dataColumn + ";DATa " + *pair + "\r\nPER " + dataColumn;
      removeList = " " + dataColumn;
    } else {
      command += single;
    }
  } else if (source == 1) {
    const std::string& multiple = v.Text("txtMultiple");
    if (multiple.empty()) return CommandOutcome::Refuse("Data values must be specified").FocusOn("txtMultiple");
    if (auto refusal = TypedRefusal(multiple, "The data values", "txtMultiple")) return *refusal;
    dataColumn = TemporaryColumn(in.worksheet, intoColumn);
    if (dataColumn.empty()) return CommandOutcome::Refuse(std::string(kNoTemporaryColumnMessage));
    // The calculation begun above moves to the second line and gains its column: "FRE 50 " with X9
    // becomes an ENTer line for X9, then "FRE 50 X9".
    command = "ENTer " + dataColumn + ";DATa " + multiple + "\r\n" + command + dataColumn;
    removeList = " " + dataColumn;
  } else if (source == 2) {
    const std::string& column = v.Text("cboData");
    if (column.empty()) return CommandOutcome::Refuse(" A Data Column must be specified").FocusOn("cboData");
    if (auto refusal = TypedRefusal(column, "The data column", "cboData")) return *refusal;
    // This column is the user's own, so it does not go on the removal list.
    dataColumn = NameFromListItem(column);
    command += dataColumn;
  } else {
    return CommandOutcome::Refuse("Choose where the data values come from");
  }

  // The results: into the saved column, or a temporary one to plot them from.
  const bool plot = v.Ticked("chkPlot");
  std::string resultColumn;
  const bool saving = v.Ticked("chkSave") && !into.empty();
  if (saving) {
    resultColumn = NameFromListItem(into);
  } else if (plot) {
    // The data column is passed too: a temporary column just picked for the values is still empty
    // in the worksheet and must not be picked again for the results.
    resultColumn = TemporaryColumn(in.worksheet, intoColumn + " " + dataColumn);
    if (resultColumn.empty()) return CommandOutcome::Refuse(std::string(kNoTemporaryColumnMessage));
    removeList += " " + resultColumn;
  }
  command += " " + resultColumn;

  // The distribution with its parameters as typed, blanks kept (a decimal comma as a point: the
  // dialogue reads them for its plots).
  command += ";" + std::string(kind.keyword) + " " + v.Text("txtParam10");
  // An empty caption marks a parameter the distribution lacks, so a number left in its box is not
  // sent. Gamma with zeros shares its keyword with Gamma and differs by the third number.
  if (!kind.captions[1].empty()) command += " " + v.Text("txtParam20");
  if (!kind.captions[2].empty()) command += " " + v.Text("txtParam30");
  if (function == kDistributionProbabilities && v.Ticked("optLess", 1)) command += ";LESs";

  if (plot && source != 0) {
    command += "\r\nLINe " + resultColumn + " " + std::to_string(IsDiscrete(d) ? 2 : 1) + " 1 4";
    command += "\r\nPLOt " + resultColumn + " " + dataColumn + ";nol;TITle \"Plot of result against original data\"";
  }
  // Has to follow the plot lines, which still read the temporary columns.
  if (!removeList.empty()) command += "\r\n" + RemovalKeepingNames(in.worksheet, "REM", removeList);

  CommandOutcome outcome = CommandOutcome::Send(std::move(command));
  if (saving) outcome.ScrollTo(intoColumn);
  return outcome;
}

}  // namespace tolvar::dialogues::statistics
