#include "frontend/dialogues/statistics/descriptive/describe/describe_command.h"

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "frontend/dialogues/statistics/descriptive/describe/describe_form.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/macros/probability_plot.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::statistics {
namespace {

bool Blank(std::string_view text) { return conv::TrimBlanks(text).empty(); }

// The options of the "DES" line after the data, or the refusal of a typed text that could alter
// the command. Hidden controls add nothing and are not checked.
std::optional<CommandOutcome> DescribeOptions(const ControlValues& v, std::string& line) {
  for (int i = 0; i < static_cast<int>(std::size(kDescribeStatisticTags)); ++i)
    if (v.Ticked("chkStats", i)) line += kDescribeStatisticTags[i];

  const std::string& percentages = v.Text("cboPercentiles");
  if (v.Ticked("chkPercentiles") && !percentages.empty()) {
    if (auto refused = TypedRefusal(percentages, "The percentiles", "cboPercentiles")) return *refused;
    line += ";PER " + percentages;
  }

  const std::string& values = v.Text("txtProportions");
  const bool counts = v.Ticked("chkCount");
  const bool proportions = v.Ticked("chkProportions");
  if ((counts || proportions) && !Blank(values)) {
    if (auto refused = TypedRefusal(values, "The values for counts and proportions", "txtProportions")) return *refused;
    if (proportions) line += ";PRO " + values;
    if (counts) line += ";COU " + values;
    if (v.Text("cboCriterion") == ">") line += ";GRE";
    if (v.Ticked("chkHundred")) line += ";HUN";
  }

  const std::string& units = v.Text("cboUnits");
  if (!Blank(units)) {
    if (auto problem = QuotedTextProblem(units, "The units"))
      return CommandOutcome::Refuse(*problem).FocusOn("cboUnits");
    line += ";TIT \"" + units + "\"";
  }
  return std::nullopt;
}

// One cumulative-frequency (empirical probability) plot per column the data name; a list is
// never handed to the plot as one column. A plot that cannot be made is said in a note and ends
// the plots; the text before it still goes.
void CumulativePlots(const CommandInputs& in, const std::string& data, std::string& text, CommandOutcome& outcome) {
  std::vector<std::string> columns = ElementItemsOf(in.worksheet, data);
  if (columns.empty()) columns.push_back(data);
  for (const std::string& column : columns) {
    const macros::MacroText plot = macros::DrawProbabilityPlot(
        in.worksheet, ElementFromListItem(column), 0, "", true, true, "", "", true, "", "", "");
    if (plot.refusal) {
      outcome.Note(plot.refusal->message, plot.refusal->style);
      return;
    }
    text += plot.text;
  }
}

}  // namespace

CommandOutcome DescribeCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& data = v.Text("txtData");
  if (Blank(data)) return CommandOutcome::Refuse("You must specify the data to describe").FocusOn("txtData");
  if (auto refused = TypedRefusal(data, "The data to describe", "txtData")) return *refused;

  std::string text = "DES " + data;
  if (auto refused = DescribeOptions(v, text)) return std::move(*refused);

  const std::string& precision = v.Text("txtPrecision");
  if (!Blank(precision)) {
    if (auto refused = TypedRefusal(precision, "The precision", "txtPrecision")) return *refused;
    const std::string word = v.Ticked("optDecimals") ? "FIX" : "ACC";
    text = word + " " + precision + std::string(kCrLf) + text + std::string(kCrLf) + word;
  }
  text += kCrLf;

  CommandOutcome outcome;
  if (v.Ticked("chkGraph")) {
    if (v.Ticked("chkStem")) text += "stem " + NameFromListItem(data) + std::string(kCrLf);
    if (v.Ticked("chkBoxplot")) text += "box " + NameFromListItem(data) + ";HIGh" + std::string(kCrLf);
    if (v.Ticked("chkCumulative")) CumulativePlots(in, data, text, outcome);
  }
  outcome.text = std::move(text);
  return outcome;
}

}  // namespace tolvar::dialogues::statistics
