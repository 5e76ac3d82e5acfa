/*
 * Builds the log-rank command for two groups and, when plots are asked for, the lines that draw
 * them. The checks run from missing data columns through worksheet length to the columns
 * themselves, and only then are the texts put together. The command text and the LogRankPlot are
 * filled side by side, so both carry the same columns and censoring. The plot lines are appended
 * last, after the options of the LRAnk line.
 */
#include "frontend/dialogues/statistics/descriptive/log_rank/log_rank_command.h"

#include <algorithm>
#include <array>

#include "frontend/dialogues/statistics/descriptive/kaplan/kaplan_command.h"
#include "frontend/dialogues/statistics/descriptive/log_rank/log_rank_plots.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::statistics {
namespace {

// Sets no focus; callers that can point to a box chain FocusOn to the result.
CommandOutcome LogRankRefusal(std::string message) {
  return CommandOutcome::Refuse(std::move(message), BoxStyle::kInformation);
}

// The rows the worksheet's columns need: twice the longer group's column and one more, counted
// in 64 bits.
std::int64_t RowsNeeded(const WorksheetView& ws, std::string_view data1, std::string_view data2) {
  // The explicit return type widens the lengths before they are doubled. A text that names no
  // element counts as length 0 and is left for SurvivalColumnsProblem to refuse. Columns of 20 and
  // 10 values need 2 * 20 + 1 = 41 rows.
  const auto length = [&ws](std::string_view data) -> std::int64_t {
    const std::int32_t column = ElementNumber(data);
    return column > 0 ? WsGetElementLength(ws, kColumns, column) : 0;
  };
  return 2 * std::max(length(data1), length(data2)) + 1;
}

}  // namespace

std::string LogRankWorksheetLengthMessage(std::int64_t needed) {
  return "Worksheet not long enough for this analysis.\r\nUse Manage => Resize to at least " + std::to_string(needed);
}

CommandOutcome LogRankCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const WorksheetView& ws = in.worksheet;
  const std::string_view d1 = conv::TrimBlanks(v.Text("cboData", 0));
  const std::string_view c1 = conv::TrimBlanks(v.Text("cboData", 1));
  const std::string_view d2 = conv::TrimBlanks(v.Text("cboData", 2));
  const std::string_view c2 = conv::TrimBlanks(v.Text("cboData", 3));
  const bool censored = v.Value("chkCensorCols") == 1;
  // Focus goes to the first group's box when both are empty.
  if (d1.empty() || d2.empty())
    return LogRankRefusal(std::string(kLogRankTwoColumnsMessage)).FocusOn(d1.empty() ? "cboData0" : "cboData2");

  const std::int64_t needed = RowsNeeded(ws, d1, d2);
  // This comes before the column checks, so a worksheet that is too short is reported ahead of a
  // column that isn't recognised.
  if (WsGetKindLength(ws, kColumns) < needed) return LogRankRefusal(LogRankWorksheetLengthMessage(needed));
  const std::array<SurvivalGroup, 2> groups = {
      SurvivalGroup{
          .data = d1, .censoring = c1, .censored = censored, .dataBox = "cboData0", .censoringBox = "cboData1"},
      SurvivalGroup{
          .data = d2, .censoring = c2, .censored = censored, .dataBox = "cboData2", .censoringBox = "cboData3"}};
  // The censoring texts are checked even when chkCensorCols is off; only the comparison of lengths
  // is skipped then.
  if (auto problem = SurvivalColumnsProblem(ws, groups)) return std::move(*problem);

  std::string text = "LRAnk " + NameFromListItem(d1) + NameFromListItem(d2);
  LogRankPlot plot{.estimate1 = "kap " + NameFromListItem(d1), .estimate2 = "kap " + NameFromListItem(d2)};
  if (censored) {
    // True when just one of the two is blank. With both blank the analysis goes ahead without
    // censoring, although the box is ticked.
    if (c1.empty() != c2.empty())
      return LogRankRefusal(std::string(kLogRankTwoCensoringMessage)).FocusOn(c1.empty() ? "cboData1" : "cboData3");
    if (!c1.empty()) {
      text += ";CENsor " + NameFromListItem(c1) + NameFromListItem(c2);
      plot.estimate1 += ";CENsor " + NameFromListItem(c1);
      plot.estimate2 += ";CENsor " + NameFromListItem(c2);
    }
  }

  const bool plotting = v.Value("chkPlots") == 1;
  if (plotting) {
    plot.kind = v.Ticked("OptPlot", 1) ? SurvivorPlot::kLogLog : SurvivorPlot::kKaplanMeier;
    plot.columns1 = WorkingColumns(ws, 2);
    // The first pair is passed in, so the two requests can't be swapped or made independently.
    plot.columns2 = WorkingColumns(ws, 2, plot.columns1);
    // Either pair missing refuses the whole command, so the test isn't sent without the plots that
    // were asked for.
    if (plot.columns1.empty() || plot.columns2.empty())
      return LogRankRefusal(std::string(kLogRankPlotColumnsMessage));
    plot.data1 = ElementFromListItem(d1);
    plot.data2 = ElementFromListItem(d2);
    plot.removeColumns = v.Value("chkRemove") == 1;
    // Needs both pairs, so it has to follow the check that they were found.
    plot.namesGivenBack = NamesGivenBack(ws, plot.columns1 + " " + plot.columns2);
  }

  // The three options count only while chkDispOptions is ticked, so boxes left at 1 beneath it add
  // nothing.
  if (v.Ticked("chkDispOptions")) {
    if (v.Value("chkCalcDetails") == 1) text += ";DISplay";
    if (v.Value("chkRelRisk") == 1) text += ";RELative";
    if (v.Value("chkWilcoxon") == 1) text += ";WILcoxon";
  }
  // The plots are commands of their own and start on a new line; appended any earlier, they would
  // cut the display options off from LRAnk.
  if (plotting) text += std::string(kCrLf) + LogRankPlotLines(plot);
  return CommandOutcome::Send(std::move(text));
}

}  // namespace tolvar::dialogues::statistics
