/*
 * Builds the JOIn command that stacks the year columns into one, with a DATe part when dates are
 * wanted. The typed column names are checked first, then the text is put together and handed to
 * IntoChosenWorksheet, which deals with the choice of worksheet. For another worksheet its
 * callback wraps the text with FrameWithColumns, giving the number of columns and the rows that
 * RowsToJoin adds up.
 */
#include "frontend/dialogues/manage/join_dates/join_dates_command.h"

#include <optional>
#include <string>

#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/numbers.h"
#include "platform/conventions/typed_whole_number.h"
#include "platform/forms/number_boxes.h"

namespace tolvar::dialogues::manage {
namespace {

constexpr ui::NumberBox kColumnsAsTyped = ui::OwnNumberRule().AsTyped();

// The rows of the year columns together: the length of each column named, ranges included.
std::int32_t RowsToJoin(const WorksheetView& ws, std::string_view data) {
  // Columns of 365, 365 and 366 rows give 1096. A reference that does not resolve to a positive
  // column number adds nothing.
  std::int32_t rows = 0;
  for (const std::string& reference : ElementNames(data))
    if (const std::int32_t column = ElementNumberFromReference(ws, reference); column > 0)
      rows += WsGetElementLength(ws, kColumns, column);
  return rows;
}

// ";DATe" with the starting date: the year, then the month and the day as far as they differ
// from 1 January (the day needs the month before it, also in January).
std::string DatePart(const std::string& column, std::string_view date) {
  // yyyy-mm-dd
  const int year = static_cast<int>(conv::Val(date.substr(0, 4)));
  // The length tests keep substr from starting past the end, which would throw; a missing month or
  // day counts as 1, so "2001-03" means 1 March.
  const int month = date.size() >= 7 ? static_cast<int>(conv::Val(date.substr(5, 2))) : 1;
  const int day = date.size() >= 10 ? static_cast<int>(conv::Val(date.substr(8, 2))) : 1;
  std::string part = ";DATe " + column + " " + std::to_string(year);
  // 2001-01-01 gives "2001", 2001-03-01 gives "2001 3" and 2001-01-15 gives "2001 1 15". The month
  // is written for a day other than 1 because the values are told apart by position.
  if (month != 1 || day != 1) part += " " + std::to_string(month);
  if (day != 1) part += " " + std::to_string(day);
  return part;
}

}  // namespace

CommandOutcome JoinDatesCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const WorksheetView& ws = in.worksheet;
  const std::string& data = v.Text("txtData");
  const std::string& into = v.Text("cboInto");
  const std::string& dateColumn = v.Text("cboDate");
  if (auto refused = TypedRefusal(data, "The year columns to join", "txtData")) return *refused;
  if (auto refused = TypedRefusal(into, "The column for the joined values", "cboInto")) return *refused;
  // A ticked box without a column leaves the dates out silently, and the column's text is checked
  // only when it will be used.
  const bool withDates = v.Ticked("chkDate") && !dateColumn.empty();
  if (withDates)
    if (auto refused = TypedRefusal(dateColumn, "The column for the dates", "cboDate")) return *refused;

  // Index 2 is the third missing-value code, as the codes count from 0. It is narrowed to single
  // precision before it becomes text.
  std::string command = "JOIn " + data + ";INTo " + into + ";OMIt " +
                        conv::CStrSingle(static_cast<float>(WsGetMissingValue(ws, 2)));
  if (withDates) command += DatePart(dateColumn, v.Text("dtFrom"));

  // The command is moved away here, so the callback must work on the text it is given and not on
  // the local string.
  return IntoChosenWorksheet(in, "txtWsName", std::move(command), into,
                             [&](const std::string& text, const OtherWorksheet& other) {
                               // A whole number from 1 to 127; it goes as typed (a decimal comma written ".").
                               const std::string& typed = v.Text("txtColumns");
                               // Empty when the text is not a whole number in the range, which
                               // matters just for a file still to be made.
                               const std::optional<int> columns =
                                   conv::TypedWholeNumber(typed, 1, 127, {.refuseFractions = true});
                               if (!other.exists && !columns)
                                 return CommandOutcome::Refuse(std::string(kNewWorksheetColumnsMessage))
                                     .FocusOn("txtColumns");
                               // An existing file may go without a valid number of columns; an
                               // empty string is then passed in its place.
                               return CommandOutcome::Send(FrameWithColumns(
                                   text, other, columns ? ui::NumberAsRead(typed, kColumnsAsTyped) : std::string(),
                                   RowsToJoin(ws, data)));
                             });
}

}  // namespace tolvar::dialogues::manage
