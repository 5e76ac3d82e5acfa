/*
 * Works out the month boundaries and helper columns that graphs of daily values need, and phrases
 * them as command text. Nothing here changes the worksheet: the functions read a view of it and
 * return text, a column number or a refusal. The line from IndexColumnLine is made first and
 * handed to NoRoomForIndexColumn and WithIndexColumn, where an empty line means that the index
 * column already exists and needs no room.
 */
#include "frontend/dialogues/climatic/common/climatic_year.h"

#include "frontend/dialogues/support/model/calendar_days.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {

int MonthStart(int entry) { return CumulativeDays(entry + 1); }

std::optional<std::string> MonthEndList(int startMonth, int months) {
  // The loop reads table entries up to startMonth + months - 1, so this bound keeps it within
  // entry 24.
  if (startMonth < 1 || startMonth > 12 || months < 1 || startMonth + months - 1 > 24) return std::nullopt;
  std::string list;
  // Subtracting the days before the start month makes each end count from its first day: from
  // March for 2 months, 91 - 60 and 121 - 60 give 31 and 61.
  for (int i = 0; i < months; ++i) list += conv::Str(MonthStart(startMonth + i) - MonthStart(startMonth - 1)) + " ";
  return list;
}

std::int32_t MonthBoundaryColumn(const WorksheetView& ws, std::string_view named) {
  return ElementNumber(WorkingColumn(ws, named, Turn::kHighestFirst));
}

std::string IndexColumnLine(const WorksheetView& ws, std::string_view name, std::int32_t length) {
  if (WsGetColumnNoFromName(ws, name) != 0) return {};
  return "ENTer '" + std::string(name) + "';data (1]" + std::to_string(length) + ")\r\n";
}

bool NoRoomForIndexColumn(const WorksheetView& ws, std::string_view line, std::string_view named) {
  return !line.empty() && ColumnForNewName(ws, named).empty();
}

std::string WithIndexColumn(const WorksheetView& ws, std::string_view name, std::string_view line,
                            std::string_view named) {
  // A column still to be made bears no name yet, so its future number is added beside the name:
  // "X1-X3" becomes "X1-X3 'Day' X31" if X31 is the one it will get.
  const std::string made = line.empty() ? std::string() : " " + ColumnForNewName(ws, named);
  return std::string(named) + " '" + std::string(name) + "'" + made;
}

std::optional<CommandOutcome> IndexColumnRefusal(const WorksheetView& ws, std::string_view into, std::string_view name,
                                                 std::string_view box) {
  bool named = false;
  // Quoted names are compared first, without outer blanks or letter case, which also catches a
  // name that no column bears yet.
  for (const QuotedName& quoted : QuotedNames(into))
    named = named || conv::EqualsIgnoreCase(conv::TrimBlanks(quoted.name), name);
  // A reference to the column that bears the name, as LeavingOut reads the box.
  if (const std::int32_t column = WsGetColumnNoFromName(ws, name); column > 0 && !named)
    named = IsElementInList(LeavingOut(ws, {}, into).exclude, "X" + std::to_string(column));
  if (!named) return std::nullopt;
  return CommandOutcome::Refuse(IndexColumnMessage(name)).FocusOn(std::string(box));
}

std::string IndexColumnMessage(std::string_view name) {
  const std::string quoted = "'" + std::string(name) + "'";
  return "The graphs are drawn against " + quoted + ", so the results cannot be saved into " + quoted +
         ": save them into another column, or draw no graphs";
}

}  // namespace tolvar::dialogues::climatic
