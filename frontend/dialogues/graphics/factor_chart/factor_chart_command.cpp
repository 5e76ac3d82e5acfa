/*
 * Turns the values of the controls into one FPLot command, or into a refusal that says which
 * control gets the focus. Both dialogues run the same builder, each with its own table of
 * statistic words and a flag for the data column. The parts are appended in a fixed order, and the
 * first one that fails returns its refusal at once, so a half-built command is never sent.
 */
#include "frontend/dialogues/graphics/factor_chart/factor_chart_command.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "frontend/dialogues/graphics/factor_chart/factor_chart_form.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::graphics {
namespace {

// The statistic words by optStat index; the frequency chart has the first two only.
constexpr std::string_view kFrequencyWords[] = {"", ";COUnt", ";PERcent"};
// Entry 0 is a filler because optStat counts from 1. The order must follow the option buttons of
// the form: button 4, Mean, gives ";MEA" and button 9, Std Deviation, gives ";SDE".
constexpr std::string_view kSummaryWords[] = {"", ";COU", ";PER", ";SUM", ";MEA", ";MED", ";MIN", ";MAX", ";VAR", ";SDE"};

// A column as the command names it (N of its item), or the refusal when the text is not one of
// the worksheet's columns of that sort (a factor or not), chosen or typed.
struct Column {
  std::string name;
  // When this is set the name is empty, so callers look here before they use the name.
  std::optional<CommandOutcome> refusal;
};

Column ColumnOf(const CommandInputs& in, std::string_view control, bool factor, std::string_view what) {
  const std::string text = in.values.Text(control);
  const std::string focus(control);
  if (text.empty()) return {{}, CommandOutcome::Refuse(std::string(what) + " must be chosen").FocusOn(focus)};
  if (auto problem = TypedTextProblem(text, what)) return {{}, CommandOutcome::Refuse(*problem).FocusOn(focus)};
  const std::vector<std::string> items = CollectElementNames(in.worksheet, kColumns, {.withData = true, .factor = factor});
  // The text may have been typed, so it is looked up among the columns of the wanted sort: a
  // factor typed as the weights is refused even though the worksheet has it.
  if (FindListIndex(items, text) < 0)
    return {{},
            CommandOutcome::Refuse(std::string(what) + ", \"" + text + "\", names no " + (factor ? "factor " : "") +
                                   "column of the worksheet that holds data")
                .FocusOn(focus)};
  return {NameFromListItem(text), std::nullopt};
}

CommandOutcome FactorChartCommand(const CommandInputs& in, std::span<const std::string_view> words, bool summary) {
  const ControlValues& v = in.values;
  std::string command = "FPLot ";
  const Column category = ColumnOf(in, "cboCategory", true, "The category factor");
  if (category.refusal) return *category.refusal;
  command += category.name;

  // An optional part: only while its box is ticked and its list not empty.
  struct Part {
    std::string_view box, list, word, what;
    bool factor;
  };
  const Part kParts[] = {{"chkBy", "cboCluster", ";BY ", "The cluster factor", true},
                         {"ChkWeights", "cboWeights", ";WEI ", "The weights", false},
                         {"Chkfilter", "CboFilter", ";FIL ", "The filter", false}};
  for (const Part& part : kParts) {
    // A ticked box with an empty list is passed over, not refused, so "must be chosen" can only be
    // said of the category and the summary variable.
    if (!v.Ticked(part.box) || v.Text(part.list).empty()) continue;
    const Column column = ColumnOf(in, part.list, part.factor, part.what);
    if (column.refusal) return *column.refusal;
    command += std::string(part.word) + column.name;
  }

  // The first statistic stands when no button is ticked.
  std::string_view word = words[1];
  for (std::size_t index = 1; index < words.size(); ++index)
    if (v.Ticked("optStat", static_cast<int>(index))) word = words[index];
  command += word;
  if (summary) {
    // The data column is asked for even with a count: button 1 and X4 give ";COUX4".
    const Column data = ColumnOf(in, "cboData", false, "The summary variable");
    if (data.refusal) return *data.refusal;
    command += data.name;
  }

  const std::string chart = v.Text("cboChartType");
  bool known = false;
  // The match is exact, so "bar" is refused.
  ui::ForEachName(kChartTypeItems, [&](std::string_view item) { known = known || item == chart; });
  if (!known) return CommandOutcome::Refuse("The chart type must be Bar, HBar, Pie or Line").FocusOn("cboChartType");
  command += ";" + chart;

  const std::string title = v.Text("txtTitle");
  // A title of nothing but spaces and tabs counts as no title; any other goes with its spaces as
  // typed.
  if (title.find_first_not_of(" \t") != std::string::npos) {
    if (auto problem = QuotedTextProblem(title, "The title")) return CommandOutcome::Refuse(*problem).FocusOn("txtTitle");
    command += ";TIT \"" + title + "\"";
  }
  return CommandOutcome::Send(command);
}

}  // namespace

CommandOutcome FrequencyChartCommand(const CommandInputs& in) {
  return FactorChartCommand(in, kFrequencyWords, false);
}

CommandOutcome SummaryChartCommand(const CommandInputs& in) { return FactorChartCommand(in, kSummaryWords, true); }

}  // namespace tolvar::dialogues::graphics
