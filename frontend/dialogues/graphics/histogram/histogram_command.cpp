/*
 * Turns the dialogue's control values into command text: an optional COL line with the differences
 * from the graph settings, then the HISt line, built option by option. Both take the fill colour
 * from ChosenNumber, so the HIS and NOF parts always agree on it. A column or title that fails its
 * check ends the build at once: the text made so far is dropped, and the refusal names the control
 * to focus.
 */
#include "frontend/dialogues/graphics/histogram/histogram_command.h"

#include <string>
#include <tuple>

#include "frontend/dialogues/graphics/histogram/histogram_form.h"
#include "frontend/dialogues/graphics/typed_columns.h"
#include "frontend/dialogues/support/model/element_lists.h"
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
      // The match is exact, trailing blanks included: "Diagonal Cross " gives 7.
      if (found < 0 && item == v.Text(list.list)) found = position;
      ++position;
    });
    // Handing back the setting makes the comparison in SettingsLine come out equal, so a pattern
    // setting of 25, which no item shows, adds no PAL part.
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
  // The text colour must come first, since its numbers follow COL directly while the later parts
  // open with ";". With p[6] at 15 and text changed to 4 the line is "COL 15 4"; with only the
  // fill changed to 16 it is "COL;HIS 16".
  if (text != p[5]) line += " " + std::to_string(p[6]) + " " + std::to_string(text);
  // GRA carries both numbers even when one changed: background 7 with the border moved from 1 to 4
  // gives ";GRA 7 4".
  if (back != p[3] || border != p[2]) line += ";GRA " + std::to_string(back) + " " + std::to_string(border);
  if (fill != p[0]) line += ";HIS " + std::to_string(fill);
  if (pattern != p[1]) line += ";PAL " + std::to_string(pattern);
  return line.empty() ? line : "COL" + line + "\r\n";
}

// " " and the typed number for a ticked box that is not empty (the form judged it a number and
// it goes as typed); "" otherwise.
std::string TypedNumber(const ControlValues& v, std::string_view box, bool ticked) {
  const std::string& typed = v.Text(box);
  return ticked && !conv::TrimBlanks(typed).empty() ? " " + typed : std::string();
}

}  // namespace

CommandOutcome HistogramCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const config::GraphTableSettings& p = in.program.graphTableSettings;

  const std::string& variate = v.Text("cboSelect");
  if (auto problem = TypedColumnsProblem(in.worksheet, variate, "The variate"))
    return CommandOutcome::Refuse(*problem).FocusOn("cboSelect");
  std::string command = SettingsLine(v, p) + "HISt " + NameFromListItem(variate);

  if (const std::string width = TypedNumber(v, "txtWidth", v.Ticked("chkWidth")); !width.empty())
    command += ";WIDth" + width;
  if (const std::string classes = TypedNumber(v, "txtClasses", v.Ticked("chkClasses")); !classes.empty())
    command += ";NUMber" + classes;

  // Only an empty title is skipped; one made of blanks is sent.
  if (const std::string& title = v.Text("txtTitle"); !title.empty()) {
    if (auto problem = QuotedTextProblem(title, "The title")) return CommandOutcome::Refuse(*problem).FocusOn("txtTitle");
    command += ";title \"" + title + "\"";
  }
  // This tests the fill itself, not a difference, so NOF is also sent when the setting is already
  // 16 and no COL line goes out.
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

  const std::string from = TypedNumber(v, "txtFrom", v.Ticked("chkXaxis"));
  const std::string to = TypedNumber(v, "txtTo", v.Ticked("chkXaxis"));
  // One end alone adds nothing. Each text brings its own leading blank, so 0 and 20 join as ";XAX
  // 0 20".
  if (!from.empty() && !to.empty()) command += ";XAX" + from + to;
  return CommandOutcome::Send(command);
}

}  // namespace tolvar::dialogues::graphics
