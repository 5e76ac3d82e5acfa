#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/spell/spell_form.h"
#include "frontend/dialogues/support/model/command_preview.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {
namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr std::string_view kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};

// A text the user typed, for the command as typed: refused when it could alter the command.
std::variant<std::string, CommandOutcome> Typed(std::string_view typed, std::string_view what) {
  if (auto problem = TypedTextProblem(typed, what)) return CommandOutcome::Refuse(*problem);
  return std::string(typed);
}

// The same for numbers that may have decimals (a range, a spell length, axis limits): each
// blank-separated word typed with "," as the decimal separator ("0,85") is written with ".",
// the blanks as typed. Lists of whole numbers (days, reference lines) go through Typed, where
// "," separates.
std::variant<std::string, CommandOutcome> TypedNumbers(std::string_view typed, std::string_view what) {
  if (auto problem = TypedTextProblem(typed, what)) return CommandOutcome::Refuse(*problem);
  std::string text(typed);
  for (std::size_t start = text.find_first_not_of(' '); start != std::string::npos;
       start = text.find_first_not_of(' ', start)) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    std::string word = text.substr(start, end - start);
    const std::size_t comma = word.find(',');
    if (comma != std::string::npos && word.find(',', comma + 1) == std::string::npos &&
        word.find('.') == std::string::npos) {
      word[comma] = '.';
      if (conv::ParseNumber(word)) text.replace(start, end - start, word);
    }
    start = end;
  }
  return text;
}

// A column chosen from a list (X5(days)) goes in by its name; what is typed in its place goes
// in as typed, checked.
std::variant<std::string, CommandOutcome> ChosenColumn(std::string_view item, std::string_view what) {
  const std::string name = NameFromListItem(item);
  if (auto problem = TypedTextProblem(name, what)) return CommandOutcome::Refuse(*problem);
  return name;
}

bool Blank(std::string_view text) { return conv::TrimBlanks(text).empty(); }

// The column chosen in the combo box when it holds one, else the text typed in the box.
std::variant<std::string, CommandOutcome> ColumnOrTyped(const ControlValues& v, std::string_view combo,
                                                        std::string_view comboWhat, std::string_view box,
                                                        std::string_view boxWhat) {
  return Blank(v.Text(combo)) ? Typed(v.Text(box), boxWhat) : ChosenColumn(v.Text(combo), comboWhat);
}

// Appends the checked text to `to`, or keeps the refusal.
bool Append(std::string& to, const std::variant<std::string, CommandOutcome>& piece, std::optional<CommandOutcome>& refused) {
  if (const auto* outcome = std::get_if<CommandOutcome>(&piece)) {
    refused = *outcome;
    return false;
  }
  to += std::get<std::string>(piece);
  return true;
}

// The "SPEll" command of the entries, without a line end.
std::variant<std::string, CommandOutcome> SpellLine(const ControlValues& v) {
  std::optional<CommandOutcome> refused;
  std::string command = "SPEll " + v.Text("txtData");
  if (const std::string& range = v.Text("cboThresh"); !range.empty()) {
    command += ";RANge ";
    if (!Append(command, TypedNumbers(range, "The range for spell"), refused)) return *refused;
  }
  if (v.Ticked("chkSeparate")) command += ";SEP ";
  const std::string& initial = v.Text("txtInitial");
  if (const std::string_view trimmed = conv::TrimBlanks(initial);
      !trimmed.empty() && trimmed != "*" && trimmed != "Missing") {
    command += ";PREvious ";
    if (!Append(command, TypedNumbers(initial, "The initial spell length"), refused)) return *refused;
  }
  if (v.Ticked("optType", kSpellConditional)) command += ";CONd ";
  if (v.Ticked("optType", kSpellSimple)) return command + ";INTo " + v.Text("txtInto");

  if (v.Ticked("ChkRelative") && !Blank(v.Text("CboRelative"))) {
    command += ";STArt ";
    if (!Append(command, ChosenColumn(v.Text("CboRelative"), "The column of initial day numbers"), refused))
      return *refused;
  }
  command += ";FROm ";
  if (!Append(command, ColumnOrTyped(v, "cboFrom", "The column of initial days", "txtFrom", "The initial days"), refused))
    return *refused;
  command += ";DAYs ";
  if (!Append(command, ColumnOrTyped(v, "cboDays", "The column of period lengths", "txtDays", "The length of the periods"),
              refused))
    return *refused;
  return command + ";MAX " + v.Text("txtInto");
}

// The graphs of the period maxima against the year: one line style per result column, with a
// 'Year' column of 1 to `years` made for them when the worksheet has none, and removed again.
std::variant<std::string, CommandOutcome> YearGraphs(const CommandInputs& in, std::int32_t years) {
  const ControlValues& v = in.values;
  std::optional<CommandOutcome> refused;
  std::string axis = ";yax ";
  if (!Append(axis, TypedNumbers(v.Text("txtY", 0), "The Y axis"), refused)) return *refused;
  axis += " ";
  if (!Append(axis, TypedNumbers(v.Text("txtY", 1), "The Y axis"), refused)) return *refused;
  const std::string options = " 'Year' ;href 5 10 15 20 25 30 35 40" + axis + kLineEnd;

  const std::string yearLine = IndexColumnLine(in.worksheet, "Year", years);
  std::string lines = yearLine;
  const std::string& into = v.Text("txtInto");
  const std::vector<std::string> columns = ElementNames(into);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    lines += "LINe " + columns[i] + " 1 1 " + conv::Str(64.0 + static_cast<double>(i)) + kLineEnd;
    if (v.Ticked("OptGraph", 0)) lines += "PLOt " + columns[i] + options;
  }
  if (v.Ticked("OptGraph", 1)) lines += "PLOt " + into + options;
  if (!yearLine.empty()) lines += std::string("REMove 'Year") + kLineEnd;
  return lines;
}

// The month in which the data columns start: the chosen one; the blank after "December", or a
// text that names none, stands for the climatic year's start month.
int FirstMonth(const CommandInputs& in) {
  const std::string& chosen = in.values.Text("cboMonths");
  for (std::size_t i = 0; i < std::size(kMonthNames); ++i)
    if (chosen == kMonthNames[i]) return static_cast<int>(i) + 1;
  const int start = in.program.startMonth;
  return start >= 1 && start <= 12 ? start : 1;
}

// The table and graphs of "Simple" spell lengths, after the spell line and its line end. The
// graphs' month boundaries go into the highest free column that the command, the data, the
// results and a 'Day' column made here name nowhere; with none free, or more months than the
// month table covers, the graphs go without month lines.
std::variant<std::string, CommandOutcome> DayDisplay(const CommandInputs& in, const std::string& command,
                                                     CommandOutcome& outcome) {
  const ControlValues& v = in.values;
  const WorksheetView& ws = in.worksheet;
  const std::string& data = v.Text("txtData");
  const std::string& into = v.Text("txtInto");
  const std::vector<std::string> dataColumns = ElementNames(data);
  // A first column given by its name is measured by its name.
  const std::int32_t length =
      WsGetElementLength(ws, kColumns, ElementNumberFromReference(ws, dataColumns.front()));
  const std::int32_t months = (length + 2) / 30;
  const int first = FirstMonth(in);

  std::string lines;
  if (v.Ticked("chkDay")) {
    lines += std::string(kLineEnd) + "day " + into + ";max";
    if (first > 1) lines += ";fir " + conv::Str(first) + ";from " + conv::Str(first);
    if (first > 1 || months < 12) lines += ";months " + conv::Str(months);
    lines += ";fix 0;code 0";
  }
  if (!v.Ticked("ChkPlot")) return lines;

  std::optional<CommandOutcome> refused;
  std::string options;
  if (!Blank(v.Text("txtYaxis", 0)) && !Blank(v.Text("txtYaxis", 1))) {
    options += ";YAXis ";
    if (!Append(options, TypedNumbers(v.Text("txtYaxis", 0), "The Y axis"), refused)) return *refused;
    options += " ";
    if (!Append(options, TypedNumbers(v.Text("txtYaxis", 1), "The Y axis"), refused)) return *refused;
  }
  if (const std::string_view href = conv::TrimBlanks(v.Text("cboHref")); !href.empty()) {
    options += ";href ";
    if (!Append(options, Typed(href, "The reference lines"), refused)) return *refused;
  }

  lines += kLineEnd;
  const std::string dayLine = IndexColumnLine(ws, "Day", length);
  lines += dayLine;
  std::int32_t boundaries = 0;
  if (months > 1) {
    if (const std::optional<std::string> ends = MonthEndList(first, months)) {
      std::string named = command + " " + data + " " + into;
      // 'Day' goes into the lowest column free once the results are in.
      if (!dayLine.empty()) named += " " + NextFreeElement(ws, kColumns, command + " " + into);
      boundaries = MonthBoundaryColumn(ws, named);
      if (boundaries == 0) {
        outcome.Note(std::string(kNoBoundaryColumnNote));
      } else {
        lines += "ENTer X" + std::to_string(boundaries) + ";data " + *ends + kLineEnd;
        options += ";vref x" + std::to_string(boundaries);
      }
    }
  }
  const std::vector<std::string> results = ElementNames(into);
  for (std::size_t i = 0; i < dataColumns.size() && i < results.size(); ++i) {
    lines += "LINe " + results[i] + " 1 1 " + conv::Str(1.0 + static_cast<double>(i)) + kLineEnd;
    if (v.Ticked("optSingle", 0)) lines += "PLOt " + results[i] + " 'Day' " + options + ";NOL;XAX 0 367" + kLineEnd;
  }
  if (v.Ticked("optSingle", 1)) lines += "PLOt " + into + " 'Day' " + options + kLineEnd;
  if (boundaries != 0) lines += "REMove X" + std::to_string(boundaries);
  return lines;
}

}  // namespace

CommandOutcome SpellCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& data = v.Text("txtData");
  const std::string& into = v.Text("txtInto");
  const std::int32_t n = CountElements(data);
  if (n == 0) return CommandOutcome::Refuse(std::string(kSpellNoData));
  const bool simple = v.Ticked("optType", kSpellSimple);
  if (simple && CountElements(into) != n) return CommandOutcome::Refuse(std::string(kSpellIntoCount));
  if (auto problem = TypedTextProblem(data, "The data")) return CommandOutcome::Refuse(*problem);
  if (auto problem = TypedTextProblem(into, "The Into columns")) return CommandOutcome::Refuse(*problem);

  // The preview box's text, as edited, is the command.
  std::string command = v.Text("txtPreview");
  if (!command.empty()) {
    if (auto problem = CommandPreviewProblem(command)) return CommandOutcome::Refuse(*problem);
  } else {
    std::variant<std::string, CommandOutcome> built = SpellLine(v);
    if (auto* refused = std::get_if<CommandOutcome>(&built)) return *refused;
    command = std::get<std::string>(built);
  }

  CommandOutcome outcome;
  std::string text = command + kLineEnd;
  // A Graph(s) box that does not show ("Unconditional") draws nothing, whatever it holds.
  std::optional<std::variant<std::string, CommandOutcome>> display;
  if (simple) display = DayDisplay(in, command, outcome);
  else if (v.Ticked("optType", kSpellConditional) && v.Ticked("ChkGraph")) display = YearGraphs(in, n);
  if (display) {
    if (auto* refused = std::get_if<CommandOutcome>(&*display)) return *refused;
    text += std::get<std::string>(*display);
  }
  if (!text.ends_with(kLineEnd)) text += kLineEnd;
  outcome.text = std::move(text);
  outcome.Previewing(std::move(command)).ScrollTo(into, 1);
  return outcome;
}

}  // namespace tolvar::dialogues::climatic
