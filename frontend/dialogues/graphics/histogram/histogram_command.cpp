#include "frontend/dialogues/graphics/histogram/histogram_command.h"

#include <optional>
#include <string>
#include <tuple>

#include "frontend/dialogues/graphics/histogram/histogram_form.h"
#include "frontend/dialogues/graphics/typed_columns.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/macros/probability_plot.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::graphics {
namespace {

constexpr int kNone = 16;

// The number a setting list stands for: its item's position, or the setting when it shows no
// item of its own.
int ChosenNumber(const ControlValues& v, std::string_view name, const config::GraphTableSettings& settings) {
  for (const SettingList& list : kHistogramSettingLists) {
    if (list.list != name) continue;
    int position = 0;
    int found = -1;
    ui::ForEachName(list.items, [&](std::string_view item) {
      if (found < 0 && item == v.Text(list.list)) found = position;
      ++position;
    });
    return found < 0 ? settings[list.setting] : found;
  }
  return -1;
}

// The settings line, or "" when every list matches its setting.
std::string SettingsLine(const ControlValues& v, const config::GraphTableSettings& p) {
  auto chosen = [&](std::string_view name) { return ChosenNumber(v, name, p); };
  const int back = chosen("cboBack"), border = chosen("cboBorder"), fill = chosen("cboFill");
  const int pattern = chosen("cboPattern"), text = chosen("cboText");
  std::string line;
  if (text != p[5]) line += " " + std::to_string(p[6]) + " " + std::to_string(text);
  if (back != p[3] || border != p[2]) line += ";GRA " + std::to_string(back) + " " + std::to_string(border);
  if (fill != p[0]) line += ";HIS " + std::to_string(fill);
  if (pattern != p[1]) line += ";PAL " + std::to_string(pattern);
  return line.empty() ? line : "COL" + line + "\r\n";
}

// " number" for a ticked box holding a number; "" for an unticked or blank one; nothing (a
// refusal) when it holds something else.
std::optional<std::string> TypedNumber(const ControlValues& v, std::string_view box, bool ticked = true) {
  if (!ticked || conv::TrimBlanks(v.Text(box)).empty()) return std::string();
  std::optional<std::string> number = macros::PlotNumberText(v.Text(box));
  if (number) return " " + std::string(conv::TrimBlanks(*number));
  return std::nullopt;
}

CommandOutcome WidthNotANumber(std::string_view box) {
  return CommandOutcome::Refuse(std::string(kNotANumberMessage)).FocusOn(std::string(box));
}

}  // namespace

CommandOutcome HistogramCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const config::GraphTableSettings& p = in.program.graphTableSettings;

  const std::string& variate = v.Text("cboSelect");
  if (auto problem = TypedColumnsProblem(in.worksheet, variate, "The variate"))
    return CommandOutcome::Refuse(*problem).FocusOn("cboSelect");
  std::string command = SettingsLine(v, p) + "HISt " + NameFromListItem(variate);

  const std::optional<std::string> width = TypedNumber(v, "txtWidth", v.Ticked("chkWidth"));
  if (!width) return WidthNotANumber("txtWidth");
  if (!width->empty()) command += ";WIDth" + *width;
  const std::optional<std::string> classes = TypedNumber(v, "txtClasses", v.Ticked("chkClasses"));
  if (!classes) return WidthNotANumber("txtClasses");
  if (!classes->empty()) command += ";NUMber" + *classes;

  if (const std::string& title = v.Text("txtTitle"); !title.empty()) {
    if (auto problem = QuotedTextProblem(title, "The title")) return CommandOutcome::Refuse(*problem).FocusOn("txtTitle");
    command += ";title \"" + title + "\"";
  }
  if (ChosenNumber(v, "cboFill", p) == kNone) command += ";NOF";

  if (v.Ticked("chkSave")) {
    for (const auto& [box, option, what] : {std::tuple{"cboFreq", ";FRE ", "The column for the frequencies"},
                                            std::tuple{"cboMid", ";MID ", "The column for the midpoints"}}) {
      const std::string& column = v.Text(box);
      if (column.empty()) continue;
      if (auto problem = TypedColumnsProblem(in.worksheet, column, what))
        return CommandOutcome::Refuse(*problem).FocusOn(box);
      command += option + column;
    }
  }

  if (v.Ticked("chkXaxis")) {
    const std::optional<std::string> from = TypedNumber(v, "txtFrom");
    if (!from) return WidthNotANumber("txtFrom");
    const std::optional<std::string> to = TypedNumber(v, "txtTo");
    if (!to) return WidthNotANumber("txtTo");
    if (!from->empty() && !to->empty()) command += ";XAX" + *from + *to;
  }
  return CommandOutcome::Send(command);
}

}  // namespace tolvar::dialogues::graphics
