/*
 * Builds the column statistics command from the dialogue's values and the worksheet.
 * ColumnStatsCommand appends the ticked statistics first, then lets the helpers add the factor,
 * the percentiles or proportions, the fitted columns, the restriction and the missing-value
 * options to one shared ColumnStatsText. A helper hands back a refusal, or nothing when it has
 * appended its part or had nothing to add, and the first refusal ends the build. The names
 * gathered on the way are used last, when new columns have to be named ahead of the command.
 */
#include "frontend/dialogues/statistics/descriptive/column_stats/column_stats_command.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/statistics/descriptive/column_stats/column_stats_form.h"
#include "frontend/dialogues/statistics/descriptive/common/summary_options.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::statistics {
namespace {

// Indexed like the chkMissing boxes: the code at a position is what goes out while the box of that
// index is unticked.
constexpr std::string_view kMissingCodes[] = {"*", "**", "***"};

std::string Trimmed(std::string_view text) { return std::string(conv::TrimBlanks(text)); }

// The command and the names text (every save column it sends, for the NAMe lines).
struct ColumnStatsText {
  // Grows in the order the helpers are called; a refusal drops it half built.
  std::string command;
  std::string names;
  std::string saved;  // the save columns, for scrolling the worksheet
};

// Appends " column" for a save box's text; a typed text that would alter the command is refused.
std::optional<CommandOutcome> SaveInto(ColumnStatsText& out, std::string_view prefix, const ControlValues& v,
                                       std::string_view box) {
  // Checked before anything is appended, so a refused column leaves all three texts as they were.
  // The prefix decides the form: " " after a statistic's tag gives ";SDE X11", while ";FIT " opens
  // an option of its own, as in ";FIT X15".
  const std::string& typed = v.Text(box);
  if (auto refused = TypedRefusal(typed, "The column to save into", box)) return refused;
  const std::string column = SummarySaveColumn(typed);
  out.command += std::string(prefix) + column;
  out.names += column + " ";
  out.saved += column + " ";
  return std::nullopt;
}

// ";BY factor" or ";FOR factor level": the level by its position among the factor's labels; a
// level that is none of them is refused.
std::optional<CommandOutcome> Factor(const CommandInputs& in, ColumnStatsText& out) {
  const ControlValues& v = in.values;
  const std::string& factor = v.Text("cboByFactor");
  if (factor.empty()) return std::nullopt;
  const bool by = v.Ticked("chkBy");
  const std::string& level = v.Text("cboByValue");
  // By needs only the factor and ignores the level. For without a level adds no option at all, and
  // is not refused.
  if (!by && (!v.Ticked("chkFor") || level.empty())) return std::nullopt;
  if (auto refused = TypedRefusal(factor, "The factor", "cboByFactor")) return *refused;
  if (by) {
    out.command += ";BY " + NameFromListItem(factor);
    return std::nullopt;
  }
  // Zero means the level was not found, so it must never reach the command. A level numbered 2 of
  // the factor 'site' gives ";FOR 'site' 2".
  const std::int32_t number = LevelNumber(in.worksheet, factor, level);
  // A level of no factor: the factor box is the one to mend.
  if (number == 0)
    return CommandOutcome::Refuse(std::string(kColumnStatsUnknownLevelMessage))
        .FocusOn(FactorLevels(in.worksheet, factor) ? "cboByValue" : "cboByFactor");
  out.command += ";FOR " + NameFromListItem(factor) + " " + std::to_string(number);
  return std::nullopt;
}

// The percentiles or proportions with their save list.
std::optional<CommandOutcome> Percentiles(const ControlValues& v, ColumnStatsText& out) {
  // Percentiles win should both boxes be ticked, though the form lets only one be. The comparison
  // and the percent results belong to proportions alone.
  const bool percentiles = v.Ticked("chkPercentiles");
  if (!percentiles && !v.Ticked("chkProportions")) return std::nullopt;
  const std::string values = Trimmed(v.Text("txtPercentiles"));
  if (values.empty()) return std::nullopt;
  if (auto refused = TypedRefusal(values, percentiles ? "The percentages" : "The values", "txtPercentiles"))
    return *refused;
  const bool saving = v.Ticked("chkSaveStats");
  const std::string saveList = Trimmed(v.Text("txtPercentInto"));
  if (saving)
    if (auto refused = TypedRefusal(saveList, "The columns to save into", "txtPercentInto")) return *refused;
  out.command += ColumnStatsPercentiles(percentiles ? "PER" : "PRO", values, saveList, saving);
  if (!percentiles) {
    if (v.Text("cboCriterion") == ">") out.command += ";GRE";
    if (v.Ticked("chkHundred")) out.command += ";HUN";
  }
  if (saving && !saveList.empty()) {
    out.names += TidyQuotedNames(saveList) + " ";
    out.saved += saveList + " ";
  }
  return std::nullopt;
}

// ";RECode" with each code: "*" while its box is ticked, else the code itself; nothing while
// only the first (which cannot be unticked) is.
std::string MissingCodes(const ControlValues& v) {
  // The first box counts for nothing here because it is always ticked on the form. With the first
  // two ticked the text is ";RECode * * ***"; with all three it is ";RECode * * *".
  if (!v.Ticked("chkIgnoreMissing") || (!v.Ticked("chkMissing", 1) && !v.Ticked("chkMissing", 2))) return {};
  std::string text = ";RECode";
  for (int code = 0; code < 3; ++code) text += " " + std::string(v.Ticked("chkMissing", code) ? "*" : kMissingCodes[code]);
  return text;
}

}  // namespace

std::string ColumnStatsPercentiles(std::string_view word, std::string_view values, std::string_view saveList,
                                   bool saving) {
  // Values and columns pair up by position: "10 50" with "X13 X14" gives ";PER 10 X13;PER 50 X14".
  // A value beyond the end of the save list still goes out, only without a column.
  std::string text;
  const std::vector<std::string> columns = ElementNames(saveList);
  std::size_t at = 0;
  for (int taken = 0; taken < kColumnStatsMostPercentages; ++taken) {
    const std::size_t start = values.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    // The last value has no blank after it; find then gives npos, which min turns into the end of
    // the text.
    const std::size_t end = std::min(values.find(' ', start), values.size());
    text += ";" + std::string(word) + " " + std::string(values.substr(start, end - start));
    if (saving && static_cast<std::size_t>(taken) < columns.size()) text += " " + columns[taken];
    at = end;
  }
  return text;
}

CommandOutcome ColumnStatsCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& data = v.Text("txtData");
  if (data.empty()) return CommandOutcome::Refuse("You must specify the columns to summarise").FocusOn("txtData");
  if (auto refused = TypedRefusal(data, "The data columns", "txtData")) return *refused;

  ColumnStatsText out{.command = "STA " + data};
  const bool saving = v.Ticked("chkSaveStats");
  bool any = false;
  for (int i = 0; i < static_cast<int>(std::size(kColumnStatsTags)); ++i) {
    if (!v.Ticked("chkStats", i)) continue;
    any = true;
    out.command += kColumnStatsTags[i];
    const std::string into = ControlKey("cboStatInto", i);
    // A ticked statistic whose save box is empty is still asked for, only not saved.
    if (saving && !v.Text(into).empty())
      if (auto refused = SaveInto(out, " ", v, into)) return std::move(*refused);
  }
  if (!any && !v.Ticked("chkPercentiles") && !v.Ticked("chkProportions"))
    return CommandOutcome::Refuse("You must specify at least one statistic");

  if (auto refused = Factor(in, out)) return std::move(*refused);
  if (auto refused = Percentiles(v, out)) return std::move(*refused);
  if (v.Ticked("chkSaveFitted")) {
    for (auto [option, box] : {std::pair{";FIT ", "cboFittedInto"}, std::pair{";DEV ", "cboDevInto"}})
      if (!v.Text(box).empty())
        if (auto refused = SaveInto(out, option, v, box)) return std::move(*refused);
  }
  auto restriction = RestrictionOption(v);
  if (auto* refused = std::get_if<CommandOutcome>(&restriction)) return std::move(*refused);
  out.command += std::get<std::string>(restriction);
  out.command += MissingCodes(v);
  if (v.Ticked("chkSummaryMissing")) {
    // Summaries with over n missing values are set missing: the server counts from n + 1.
    const double allowed = LeadingNumber(v.Text("txtMissing"));
    // Allowing 2 missing values sends ";NOMiss 3"; zero or a blank box sends ";NOMiss " with no
    // number.
    out.command += ";NOMiss " + (allowed > 0 ? conv::CStr(allowed + 1) : std::string());
  }

  // Comes after every option, since only then does the list of save columns hold them all. Only
  // the command is moved out, which leaves the saved columns intact for the scrolling below.
  auto named = WithNewColumnNames(in.worksheet, out.names, std::move(out.command));
  if (auto* refused = std::get_if<CommandOutcome>(&named)) return std::move(*refused);
  CommandOutcome outcome = CommandOutcome::Send(std::move(std::get<std::string>(named)));
  if (!out.saved.empty()) outcome.ScrollTo(out.saved);
  return outcome;
}

}  // namespace tolvar::dialogues::statistics
