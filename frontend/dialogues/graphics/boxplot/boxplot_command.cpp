#include "frontend/dialogues/graphics/boxplot/boxplot_command.h"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::graphics {
namespace {

// A piece of the command, or why the entries cannot make one.
using Piece = std::variant<std::string, CommandOutcome>;

// The element list with each name in apostrophes replaced by the reference of the item that
// bears it (X3(Height) for 'Height'); nothing when an item bears none of them.
std::optional<std::string> WithReferences(std::string_view typed, const std::vector<std::string>& items) {
  std::string list;
  for (std::size_t at = 0; at < typed.size();) {
    if (typed[at] != '\'') {
      list += typed[at++];
      continue;
    }
    const std::size_t close = typed.find('\'', at + 1);
    const std::string bearer = "(" + std::string(typed.substr(at + 1, close - at - 1)) + ")";
    const auto item = std::ranges::find_if(items, [&](const std::string& text) { return text.ends_with(bearer); });
    if (item == items.end()) return std::nullopt;
    list += " " + ElementFromListItem(*item) + " ";
    at = close == std::string_view::npos ? typed.size() : close + 1;
  }
  return list;
}

// A typed or chosen element list as the command writes it; every element it names must be one of
// `items` (the worksheet's columns that the list may offer).
Piece ElementsPiece(std::string_view typed, std::string_view what, const std::vector<std::string>& items,
                    std::string_view control) {
  if (auto problem = TypedTextProblem(typed, what)) return CommandOutcome::Refuse(*problem).FocusOn(std::string(control));
  const std::string text = NameFromListItem(typed);
  const std::optional<std::string> references = WithReferences(typed, items);
  if (!references || CountElements(*references) == 0 || NamesUnknownElement(*references, items))
    return CommandOutcome::Refuse(std::string(what) + ", \"" + std::string(typed) + "\", name no column of the worksheet")
        .FocusOn(std::string(control));
  return text;
}

// The number a box holds, one the form judged already: 0 for an empty box, which counts as no
// number at all.
double NumberOrZero(std::string_view typed) { return conv::ParseNumber(typed).value_or(0); }

// The data list and the factors: "BOX data;BY f1f2". A second factor goes only with a first.
Piece DataAndFactors(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::vector<std::string> columns = ColumnListItems(in.worksheet);
  Piece data = ElementsPiece(v.Text("txtData"), "The data to be plotted", columns, "txtData");
  if (auto* refused = std::get_if<CommandOutcome>(&data)) return std::move(*refused);
  std::string text = "BOX " + std::get<std::string>(data);
  if (!v.Ticked("chkBy") || v.Text("cboBy").empty()) return text;
  // Data columns of different lengths cannot be split by a factor: By is off for them.
  if (CommonColumnLength(in.worksheet, *WithReferences(v.Text("txtData"), columns)) == 0) return text;

  const std::vector<std::string> factors =
      CollectElementNames(in.worksheet, kColumns, {.withData = true, .factor = true});
  Piece first = ElementsPiece(v.Text("cboBy"), "The factor", factors, "cboBy");
  if (auto* refused = std::get_if<CommandOutcome>(&first)) return std::move(*refused);
  text += ";BY " + std::get<std::string>(first);
  if (!v.Ticked("chkBy2") || v.Text("cboBy2").empty()) return text;
  Piece second = ElementsPiece(v.Text("cboBy2"), "The second factor", factors, "cboBy2");
  if (auto* refused = std::get_if<CommandOutcome>(&second)) return std::move(*refused);
  return text + std::get<std::string>(second);
}

// ";MEA", " 1" for connected means, ";SDE" and " 2" for more than one standard deviation: the
// count is only a threshold, so 1.5 sends " 2" as 3 does, and an empty box counts as 0.
std::string Means(const ControlValues& v) {
  if (!v.Ticked("chkMeans")) return std::string();
  std::string text = v.Ticked("chkConnectMeans") ? ";MEA 1" : ";MEA";
  if (!v.Ticked("chkStdev")) return text;
  return text + (NumberOrZero(v.Text("txtNoOfStdevs")) > 1 ? ";SDE 2" : ";SDE");
}

// ";TIT "title"" unless the title is blank.
Piece Title(const ControlValues& v) {
  const std::string& title = v.Text("txtTitle");
  if (conv::TrimBlanks(title).empty()) return std::string();
  if (auto problem = QuotedTextProblem(title, "The title")) return CommandOutcome::Refuse(*problem).FocusOn("txtTitle");
  return ";TIT \"" + title + "\"";
}

// Joins the pieces, or gives back the first refusal.
CommandOutcome Joined(std::initializer_list<Piece> pieces, std::string_view end) {
  std::string text;
  for (const Piece& piece : pieces) {
    if (const auto* refused = std::get_if<CommandOutcome>(&piece)) return *refused;
    text += std::get<std::string>(piece);
  }
  return CommandOutcome::Send(text + std::string(end));
}

std::string If(bool condition, std::string_view piece) { return condition ? std::string(piece) : std::string(); }

}  // namespace

CommandOutcome BoxPlotCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const bool dots = v.Ticked("chkDataPoints");
  // The form judged the width a number; it goes as typed, for the server to judge its size.
  const std::string& typedWidth = v.Text("txtWidth");
  const std::string width = conv::TrimBlanks(typedWidth).empty() ? std::string() : ";WID " + typedWidth;
  // One line cannot be had with horizontal boxes: the form disables it then.
  return Joined({DataAndFactors(in), If(v.Ticked("chkOneLine") && !v.Ticked("chkHoriz"), ";LIN"),
                 If(v.Ticked("chkNotches"), ";NOT"), If(v.Ticked("chkHoriz"), ";HOR"), If(dots, ";DOT"),
                 If(dots && v.Ticked("chkJitter"), ";JIT"), Means(v), If(v.Ticked("chkConnect"), ";CON"),
                 If(v.Ticked("chkProportion"), ";PRO"), width, If(!v.Ticked("chkOutliers"), ";WHI"), Title(v)},
                ";HIGh\r\n");
}

CommandOutcome DotPlotCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  // A percentage below 2 (an empty box too) jitters nothing; one from 2 goes as typed, with
  // its "%" when it has one ("10%").
  const std::string& percent = v.Text("txtWidth");
  const bool jitters = v.Ticked("chkJitter") && conv::TypedValue(percent).value_or(0) >= 2;
  const std::string jitter = If(jitters, ";JIT;WID " + percent);
  return Joined({DataAndFactors(in), jitter, If(v.Ticked("chkHoriz"), ";HOR"), Means(v),
                 If(v.Ticked("chkMedian"), ";LIN"), Title(v)},
                ";DOT;NOS;HIGh");
}

}  // namespace tolvar::dialogues::graphics
