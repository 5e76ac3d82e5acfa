/*
 * Builds the ROW command from the dialogue's values. RowStatsCommand checks the data columns, adds
 * a subcommand with its save column for each statistic that applies, then the restriction, the
 * weights and the names of new columns. The helpers return either text or a refusal, and the first
 * refusal is handed straight back, so a command is sent only when every part has succeeded.
 * RowStatsColumns carries the columns taken from one statistic to the next.
 */
#include "frontend/dialogues/statistics/descriptive/row_stats/row_stats_command.h"

#include <string>
#include <variant>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/statistics/descriptive/common/summary_options.h"
#include "frontend/dialogues/statistics/descriptive/row_stats/row_stats_form.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::statistics {
namespace {

// The columns the command saves into: a box's column, or a free one that neither a box nor an
// earlier statistic names.
struct RowStatsColumns {
  // A reference, so the worksheet view must outlive this object.
  const WorksheetView& ws;
  std::string exclusion;  // the boxes' texts and the columns taken
  std::string names;      // every save column, for the NAMe lines

  std::variant<std::string, CommandOutcome> Take(const ControlValues& v, const std::string& box) {
    std::string column;
    if (const std::string& typed = v.Text(box); !typed.empty()) {
      if (auto refused = TypedRefusal(typed, "The column to save into", box)) return *refused;
      column = SummarySaveColumn(typed);
    } else {
      column = NextFreeElement(ws, kColumns, exclusion);
      if (column.empty()) return CommandOutcome::Refuse(std::string(kInsufficientColumnsMessage));
      // The worksheet does not change while the command is being built, so without this a second
      // empty box would be given the same free column.
      exclusion += " " + column;
    }
    names += column + " ";
    return column;
  }
};

// ";INDex", the observation (from 2 on) or after the column the value that gives the baseline.
std::variant<std::string, CommandOutcome> IndexOption(const ControlValues& v, const std::string& column) {
  if (v.Ticked("OptBaseline", 0)) {
    // A whole number: the box takes no fraction.
    const double observation = LeadingNumber(v.Text("TxtObservation"));
    // Observation 3 with column X9 gives ";INDex  3 X9"; an observation below 2 is left out,
    // giving ";INDex X9".
    if (observation >= 2) return ";INDex  " + conv::CStr(observation) + " " + column;
    return ";INDex " + column;
  }
  const std::string& value = v.Text("TxtValue");
  // Zero and negative baselines are refused. This looks at the leading number alone, so the whole
  // text still has to pass TypedRefusal before it is sent as typed.
  if (LeadingNumber(value) <= 0)
    return CommandOutcome::Refuse(std::string(kRowStatsBaselineMessage), BoxStyle::kInformation).FocusOn("TxtValue");
  if (auto refused = TypedRefusal(value, "The baseline value", "TxtValue")) return *refused;
  return ";INDex " + column + " " + value;
}

// Returns empty text, adding no option, when weights are not ticked or the chosen source's box is
// empty. The columns argument is the number of data columns, which the number of weights must
// match.
std::variant<std::string, CommandOutcome> Weights(const CommandInputs& in, std::int32_t columns) {
  const ControlValues& v = in.values;
  if (!v.Ticked("chkWeights")) return std::string();
  const std::string& typed = v.Text("txtMultiple");
  const std::string& column = v.Text("cboData");
  if (v.Ticked("optData", 0)) {
    if (typed.empty()) return std::string();
    // For three data columns "1 2 1" passes and "1 2" is refused.
    if (CountBlankSeparated(typed) != columns)
      return CommandOutcome::Refuse(std::string(kRowStatsWeightCountMessage), BoxStyle::kInformation)
          .FocusOn("txtMultiple");
    if (auto refused = TypedRefusal(typed, "The weights", "txtMultiple")) return *refused;
    return ";WEIghts " + typed;
  }
  if (column.empty()) return std::string();
  if (auto refused = TypedRefusal(column, "The column of weights", "cboData")) return *refused;
  // Here the weights are the column's values, so its length is compared with the number of data
  // columns: three data columns need a column of 3 values.
  if (CommonColumnLength(in.worksheet, ElementFromListItem(column)) != columns)
    return CommandOutcome::Refuse(std::string(kRowStatsWeightLengthMessage), BoxStyle::kInformation).FocusOn("cboData");
  return ";WEIghts " + NameFromListItem(column);
}

}  // namespace

CommandOutcome RowStatsCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& data = v.Text("txtData");
  if (auto refused = TypedRefusal(data, "The data columns", "txtData")) return *refused;
  // Empty data is let through here so that it gets the message about needing two columns and not
  // the one about lengths.
  if (!data.empty() && CommonColumnLength(in.worksheet, data) == 0)
    return CommandOutcome::Refuse(std::string(kRowStatsLengthMessage)).FocusOn("txtData");
  const std::int32_t columns = CountElements(data);
  if (columns < 2) return CommandOutcome::Refuse(std::string(kRowStatsTwoColumnsMessage)).FocusOn("txtData");

  RowStatsColumns save{.ws = in.worksheet};
  // Every box's text is gathered before the first Take, so that a free column found for an early
  // statistic cannot be one that a later box names.
  for (int i = 0; i < static_cast<int>(std::size(kRowStatsTags)); ++i) save.exclusion += v.Text("cboStatInto", i) + " ";
  const bool weighted = v.Ticked("chkWeights");
  std::string text = "ROW " + data;
  bool any = false;
  for (int i = 0; i < static_cast<int>(std::size(kRowStatsTags)); ++i) {
    // Only what is enabled: the standard deviation without weights, the index with them.
    if (!v.Ticked("chkStats", i) || (i == kRowStatsStandardDeviation && weighted) || (i == kRowStatsIndex && !weighted))
      continue;
    auto column = save.Take(v, ControlKey("cboStatInto", i));
    if (auto* refused = std::get_if<CommandOutcome>(&column)) return std::move(*refused);
    any = true;
    if (i != kRowStatsIndex) {
      text += std::string(kRowStatsTags[i]) + " " + std::get<std::string>(column);
      continue;
    }
    auto index = IndexOption(v, std::get<std::string>(column));
    if (auto* refused = std::get_if<CommandOutcome>(&index)) return std::move(*refused);
    text += std::get<std::string>(index);
  }
  // Ticks that were skipped do not count: the standard deviation ticked alone while weights are on
  // ends here.
  if (!any) return CommandOutcome::Refuse("You must specify at least one statistic");

  auto restriction = RestrictionOption(v);
  if (auto* refused = std::get_if<CommandOutcome>(&restriction)) return std::move(*refused);
  text += std::get<std::string>(restriction);
  auto weights = Weights(in, columns);
  if (auto* refused = std::get_if<CommandOutcome>(&weights)) return std::move(*refused);
  text += std::get<std::string>(weights);

  // Comes after the loop because save.names must by then list every save column; the same list
  // tells the outcome where to scroll.
  auto named = WithNewColumnNames(in.worksheet, save.names, std::move(text));
  if (auto* refused = std::get_if<CommandOutcome>(&named)) return std::move(*refused);
  CommandOutcome outcome = CommandOutcome::Send(std::move(std::get<std::string>(named)));
  outcome.ScrollTo(save.names);
  return outcome;
}

}  // namespace tolvar::dialogues::statistics
