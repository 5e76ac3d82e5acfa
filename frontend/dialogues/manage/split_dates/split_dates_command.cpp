/*
 * Turns the dialogue's values into one SPLit command, or a refusal naming the control at fault.
 * The texts are checked first, then joined, and IntoChosenWorksheet adds what another worksheet
 * file needs. SplitColumnCount sizes a new file here and also the result columns the form
 * proposes, so the two agree.
 */
#include "frontend/dialogues/manage/split_dates/split_dates_command.h"

#include <optional>
#include <string>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/typed_whole_number.h"

namespace tolvar::dialogues::manage {

std::int32_t SplitColumnCount(std::string_view typed, std::int32_t valueRows) {
  // A count beyond any worksheet's columns is no count.
  if (const std::optional<std::int32_t> count = conv::TypedWholeNumber(typed, 1, 32767)) return *count;
  if (valueRows <= 0) return 0;
  // Division rounds up, then one column is added for values that start part-way through a year:
  // 3653 rows give 10 + 1 = 11, and 366 rows give 2.
  return 1 + (valueRows + 365) / 366;
}

CommandOutcome SplitDatesCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const WorksheetView& ws = in.worksheet;
  const std::string values = NameFromListItem(v.Text("cboValues"));
  const std::string dates = NameFromListItem(v.Text("cboDate"));
  const std::string& into = v.Text("txtInto");
  if (auto refused = TypedRefusal(values, "The column to be split", "cboValues")) return *refused;
  if (auto refused = TypedRefusal(dates, "The date column", "cboDate")) return *refused;
  if (auto refused = TypedRefusal(into, "The columns to split into", "txtInto")) return *refused;

  std::string command = "SPLit " + values + ";INTo " + into + ";DATe " + dates;
  // January is left out of the command; July adds " 7" after the date column.
  if (const int month = MonthNumber(v.Text("cboMonth")); month != 1) command += " " + std::to_string(month);

  return IntoChosenWorksheet(in, "txtWsName", std::move(command), into,
                             [&](const std::string& text, const OtherWorksheet& other) {
                               // A column that cannot be found counts as empty, so only a typed
                               // number then gives a count above 0.
                               const std::int32_t column = ElementNumberFromReference(ws, values);
                               const std::int32_t length = column > 0 ? WsGetElementLength(ws, kColumns, column) : 0;
                               return CommandOutcome::Send(FrameWithColumns(
                                   text, other, std::to_string(SplitColumnCount(v.Text("txtColumns"), length)), 366));
                             });
}

}  // namespace tolvar::dialogues::manage
