/*
 * Turns the entries of the spell dialogue into command text, or into a refusal that points to the
 * control to correct. SpellCommand checks the data and result columns, takes the preview text or
 * has SpellLine build the command, then adds the tables or graphs that belong to the chosen kind
 * of result. The helpers that build text return either that text or a refusal, and a refusal is
 * handed straight back, so a half-built command is never returned.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/common/command_pieces.h"
#include "frontend/dialogues/climatic/common/daily_display.h"
#include "frontend/dialogues/climatic/spell/spell_form.h"
#include "frontend/dialogues/support/model/command_preview.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {
namespace {

// The column chosen in the combo box when it holds one, else the text typed in the box.
CommandPiece ColumnOrTyped(const ControlValues& v, std::string_view combo, std::string_view comboWhat,
                           std::string_view box, std::string_view boxWhat) {
  // The combo box wins when both are filled. Each branch passes its own description and control
  // name, so a refusal concerns the control that was actually read.
  return Blank(v.Text(combo)) ? TypedPiece(v.Text(box), boxWhat, box)
                              : ChosenColumnPiece(v.Text(combo), comboWhat, combo);
}

// The "SPEll" command of the entries, without a line end.
std::variant<std::string, CommandOutcome> SpellLine(const ControlValues& v) {
  std::optional<CommandOutcome> refused;
  std::string command = "SPEll " + v.Text("txtData");
  if (const std::string& range = v.Text("cboThresh"); !range.empty()) {
    command += ";RANge ";
    if (!AppendPiece(command, TypedPiece(range, "The range for spell", "cboThresh"), refused)) return *refused;
  }
  if (v.Ticked("chkSeparate")) command += ";SEP ";
  const std::string& initial = v.Text("txtInitial");
  // An empty box, "*" and "Missing", the form's default, all stand for no initial value and leave
  // the clause out. The trimmed text serves this test alone; the entry goes on as typed.
  if (const std::string_view trimmed = conv::TrimBlanks(initial);
      !trimmed.empty() && trimmed != "*" && trimmed != "Missing") {
    command += ";PREvious ";
    if (!AppendPiece(command, TypedPiece(initial, "The initial spell length", "txtInitial"), refused)) return *refused;
  }
  if (v.Ticked("optType", kSpellConditional)) command += ";CONd ";
  // Simple results have no periods, so the line ends here with INTo. The other two kinds go on to
  // the period clauses and name their result columns after MAX.
  if (v.Ticked("optType", kSpellSimple)) return command + ";INTo " + v.Text("txtInto");

  if (v.Ticked("ChkRelative") && !Blank(v.Text("CboRelative"))) {
    command += ";STArt ";
    if (!AppendPiece(command,
                     ChosenColumnPiece(v.Text("CboRelative"), "The column of initial day numbers", "CboRelative"),
                     refused))
      return *refused;
  }
  command += ";FROm ";
  if (!AppendPiece(command, ColumnOrTyped(v, "cboFrom", "The column of initial days", "txtFrom", "The initial days"),
                   refused))
    return *refused;
  command += ";DAYs ";
  if (!AppendPiece(command,
                   ColumnOrTyped(v, "cboDays", "The column of period lengths", "txtDays", "The length of the periods"),
                   refused))
    return *refused;
  return command + ";MAX " + v.Text("txtInto");
}

// The graphs of the period maxima against the year: one line style per result column, with a
// 'Year' column of 1 to `years` made for them when the worksheet has none, and removed again.
std::variant<std::string, CommandOutcome> YearGraphs(const CommandInputs& in, std::int32_t years) {
  const ControlValues& v = in.values;
  if (auto indexRefused = IndexColumnRefusal(in.worksheet, v.Text("txtInto"), "Year", "txtInto")) return *indexRefused;
  std::optional<CommandOutcome> refused;
  std::string axis = ";yax ";
  if (!AppendPiece(axis, TypedPiece(v.Text("txtY", 0), "The Y axis", ControlKey("txtY", 0)), refused)) return *refused;
  axis += " ";
  if (!AppendPiece(axis, TypedPiece(v.Text("txtY", 1), "The Y axis", ControlKey("txtY", 1)), refused)) return *refused;
  const std::string options = " 'Year' ;href 5 10 15 20 25 30 35 40" + axis + kLineEnd;

  const std::string yearLine = IndexColumnLine(in.worksheet, "Year", years);
  std::string lines = yearLine;
  const std::string& into = v.Text("txtInto");
  const std::vector<std::string> columns = ElementNames(into);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // The last number rises with the column, so three result columns get 64, 65 and 66 and no two
    // share one.
    lines += "LINe " + columns[i] + " 1 1 " + conv::Str(64.0 + static_cast<double>(i)) + kLineEnd;
    if (v.Ticked("OptGraph", 0)) lines += "PLOt " + columns[i] + options;
  }
  if (v.Ticked("OptGraph", 1)) lines += "PLOt " + into + options;
  // An empty yearLine means the worksheet already had its own 'Year' column, which must stay. The
  // removal comes last because the PLOt lines above still refer to the column.
  if (!yearLine.empty()) lines += std::string("REMove 'Year") + kLineEnd;
  return lines;
}

// The table and graphs of "Simple" spell lengths, after the spell line and its line end.
std::variant<std::string, CommandOutcome> DayDisplay(const CommandInputs& in, const std::string& command,
                                                     CommandOutcome& outcome) {
  const DailyLayout daily = DailyLayoutOf(in);
  std::string lines;
  if (in.values.Ticked("chkDay")) lines += DailyTableLine(in, daily, ";max");
  if (!in.values.Ticked("ChkPlot")) return lines;
  std::variant<std::string, CommandOutcome> graphs = DailyGraphLines(in, daily, command, outcome);
  // A refusal from the graphs is returned as it is, and any table line gathered so far is dropped
  // with it.
  if (auto* text = std::get_if<std::string>(&graphs)) return lines + *text;
  return graphs;
}

}  // namespace

CommandOutcome SpellCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& data = v.Text("txtData");
  const std::string& into = v.Text("txtInto");
  const std::int32_t n = CountElements(data);
  if (n == 0) return CommandOutcome::Refuse(std::string(kSpellNoData)).FocusOn("txtData");
  const bool simple = v.Ticked("optType", kSpellSimple);
  // Simple turns each data column into one result column, so three data columns need exactly three
  // here. For the other kinds the number depends on the periods, not on n.
  if (simple && CountElements(into) != n)
    return CommandOutcome::Refuse(std::string(kSpellIntoCount)).FocusOn("txtInto");
  if (auto refused = TypedRefusal(data, "The data", "txtData")) return *refused;
  if (auto refused = TypedRefusal(into, "The Into columns", "txtInto")) return *refused;

  // The preview box's text, as edited, is the command.
  std::string command = v.Text("txtPreview");
  // A filled preview replaces SpellLine altogether, so the range, initial value and period entries
  // are not read. The checks above still apply, and the tables and graphs below still follow the
  // controls.
  if (!command.empty()) {
    if (auto problem = CommandPreviewProblem(command)) return CommandOutcome::Refuse(*problem).FocusOn("txtPreview");
  } else {
    std::variant<std::string, CommandOutcome> built = SpellLine(v);
    if (auto* refused = std::get_if<CommandOutcome>(&built)) return *refused;
    command = std::get<std::string>(built);
  }

  CommandOutcome outcome;
  std::string text = command + kLineEnd;
  // A Graph(s) box that does not show ("Unconditional") draws nothing, whatever it holds.
  std::optional<std::variant<std::string, CommandOutcome>> display;
  // For the year graphs n serves as the number of years, one data column to a year: with 30 data
  // columns a newly made 'Year' runs from 1 to 30.
  if (simple) display = DayDisplay(in, command, outcome);
  else if (v.Ticked("optType", kSpellConditional) && v.Ticked("ChkGraph")) display = YearGraphs(in, n);
  if (display) {
    if (auto* refused = std::get_if<CommandOutcome>(&*display)) return *refused;
    text += std::get<std::string>(*display);
  }
  // The command already has its line end, so this adds one only when the display text stops
  // without it.
  if (!text.ends_with(kLineEnd)) text += kLineEnd;
  outcome.text = std::move(text);
  // The preview receives the command alone, without table or graph lines. Moving it is possible
  // only here, after DayDisplay has read it.
  outcome.Previewing(std::move(command)).ScrollTo(into, 1);
  return outcome;
}

}  // namespace tolvar::dialogues::climatic
