/*
 * Turns the values of the Select controls into command text or a refusal with its message.
 * SelectCommand checks the data and target columns, then hands over to ByCondition or
 * ByFactorValues according to optMethod. Both check what was typed before they put it into the
 * text, because a stray ";" there would start another part of the command. The two functions at
 * the end size the target list and are used by the form and the dialogue as well, so the three
 * agree on the transposing limit.
 */
#include "frontend/dialogues/manage/select/select_command.h"

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/manage/common/column_placeholder.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::manage {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string Trimmed(std::string_view text) {
  // Strips spaces only, no tabs or line ends; a text of nothing but spaces comes back empty, which
  // ByFactorValues takes as no level given.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string Options(const ControlValues& v) {
  return std::string(v.Ticked("chkTranspose") ? ";TRA" : "") + (v.Ticked("chkAppend") ? ";APP" : "");
}

// One line per pair of a data column and a target column, up to the shorter list.
std::string LinePerColumn(const ControlValues& v, const std::string& condition) {
  const std::string& data = v.Text("txtData");
  const std::string& into = v.Text("txtInto");
  std::string lines;
  ElementCursor dataCursor, intoCursor;
  std::int32_t dataAt = 1, intoAt = 1;
  // Both lists advance together, each with its own position and cursor. X1-X3 into X5-X6 gives
  // lines for X1 and X2; X3 finds no target and the loop ends. ";TRA" is not written here because
  // ByCondition refuses it beforehand.
  for (;;) {
    const std::string column = ElementFromListItem(NextElementName(data, dataAt, dataCursor));
    const std::string target = ElementFromListItem(NextElementName(into, intoAt, intoCursor));
    if (column.empty() || target.empty()) break;
    lines += "SELect " + column + ";INTo " + target + ";IF " + ReplaceColumnPlaceholder(condition, column) +
             (v.Ticked("chkAppend") ? ";APP" : "") + std::string(kLineEnd);
  }
  return lines;
}

CommandOutcome ByCondition(const ControlValues& v) {
  const std::string& condition = v.Text("txtFormula");
  // An empty condition is accepted only when transposing, where all rows may be wanted; the ";IF "
  // part is then left out below.
  if (condition.empty() && !v.Ticked("chkTranspose"))
    return CommandOutcome::Refuse(std::string(kNoConditionMessage)).FocusOn("txtFormula");
  if (auto refused = TypedRefusal(condition, "The condition", "txtFormula")) return *refused;
  if (!HasColumnPlaceholder(condition))
    return CommandOutcome::Send("SELect " + v.Text("txtData") + ";INTo " + v.Text("txtInto") +
                                (condition.empty() ? "" : ";IF " + condition) + Options(v));
  if (v.Ticked("chkTranspose")) return CommandOutcome::Refuse(std::string(kColAndTransposeMessage));
  return CommandOutcome::Send(LinePerColumn(v, condition));
}

CommandOutcome ByFactorValues(const ControlValues& v, const WorksheetView& ws) {
  const std::string& into = v.Text("txtInto");
  // Columns that new names among the targets will take count as occupied too, so the marks cannot
  // land in a column the result needs. An empty result means none is free, and is refused only
  // after the typed values have been checked.
  const std::string scratch = WorkingColumn(ws, WithNewNameColumns(ws, into), Turn::kHighestFirst);
  const std::string levels = Trimmed(v.Text("txtFactorValue"));
  if (levels.empty()) return CommandOutcome::Refuse(std::string(kNoFactorValueMessage)).FocusOn("txtFactorValue");
  if (auto refused = TypedRefusal(levels, "The factor values", "txtFactorValue")) return *refused;
  if (auto refused = TypedRefusal(v.Text("cboFactor"), "The factor", "cboFactor")) return *refused;
  // The factor box shows list items ("X3(tension)"); the command names the column.
  const std::string factor = ElementFromListItem(v.Text("cboFactor"));
  if (scratch.empty()) return CommandOutcome::Refuse(std::string(kNoScratchColumnMessage));

  std::string text = "RECode " + factor + " " + scratch + std::string(kLineEnd);
  // Each chosen level becomes a data line that maps it to 0: " 1  3 " gives "1 0" and "3 0".
  std::int32_t at = 1;
  for (std::string level = NextToken(levels, at); !level.empty(); level = NextToken(levels, at))
    text += level + " 0" + std::string(kLineEnd);
  // The empty line ends the data lines of RECode; without it the following commands would be read
  // as data.
  text += std::string(kLineEnd);
  // This overwrites a name the user gave the scratch column; the removal at the end puts that name
  // back, as in "NAMe X14 'Later'".
  text += "NAMe " + scratch + " '" + scratch + "'" + std::string(kLineEnd);
  text += "SELect " + v.Text("txtData") + ";INTo " + into + ";IF " + scratch + "=0" + Options(v) + std::string(kLineEnd);
  text += RemovalKeepingNames(ws, "REMove ", scratch, kLineEnd);
  return CommandOutcome::Send(std::move(text));
}

}  // namespace

CommandOutcome SelectCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const WorksheetView& ws = in.worksheet;
  const std::string& data = v.Text("txtData");
  const std::string& into = v.Text("txtInto");
  if (auto refused = TypedRefusal(data, "The data columns", "txtData")) return *refused;
  if (auto refused = TypedRefusal(into, "The columns to select into", "txtInto")) return *refused;
  // Empty data skip the length test, so the message about lengths appears only for columns that
  // were named.
  if (!data.empty() && CommonColumnLength(ws, data) == 0)
    return std::move(CommandOutcome::Refuse(std::string(kSameLengthMessage)).FocusOn("txtData", true));
  CommandOutcome outcome = v.Ticked("optMethod", 1) ? ByFactorValues(v, ws) : ByCondition(v);
  if (!outcome.Refused()) outcome.ScrollTo(into);
  return outcome;
}

std::int32_t SelectTargetCount(const ControlValues& values, const WorksheetView& worksheet) {
  const std::string& data = values.Text("txtData");
  if (!values.Ticked("chkTranspose")) return CountElements(data);
  const std::vector<std::string> names = ElementNames(data);
  // The first column alone decides: X1 with 8 rows needs 8 targets, X5-X12 for instance. No data
  // need none.
  return names.empty() ? 0 : WsGetElementLength(worksheet, kColumns, ElementNumber(names.front()));
}

bool TransposesTooLong(const ControlValues& values, const WorksheetView& worksheet) {
  return values.Ticked("chkTranspose") && SelectTargetCount(values, worksheet) > kMostTransposedRows;
}

}  // namespace tolvar::dialogues::manage
