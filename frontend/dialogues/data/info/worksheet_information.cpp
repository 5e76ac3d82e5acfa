/*
 * Turns the worksheet accessors' numbers into the display text of the information dialogue. One
 * path builds the general page with a row per element kind, the other a table of one kind's used
 * or free elements, with lock values and type letters put into words on the way. Nothing is kept
 * between calls, so each result reflects the view passed in.
 */
#include "frontend/dialogues/data/info/worksheet_information.h"

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::data {
namespace {

// A matrix column of the selected columns list ("x1 x3 x7 ", each followed by a blank).
bool InSelectedColumns(const WorksheetView& ws, std::int32_t column) {
  // The blank after the number ends the match, so column 1 finds "x1 " but not "x12 ". Lowering
  // the case lets the search use a small x.
  const std::string list = conv::AsciiLower(SelectedColumnsList(ws));
  return list.find("x" + std::to_string(column) + " ") != std::string::npos;
}

}  // namespace

GeneralPage WorksheetGeneralPage(const WorksheetView& ws) {
  GeneralPage page;
  page.fileName = CurrentWorksheetName(ws);
  page.title = WsGetTitle(ws);
  for (int kind = kStrings; kind <= kMatrix; ++kind) {
    std::int32_t number = WsGetElementCapacity(ws, kind);
    std::int32_t inUse = WsGetElementsInUse(ws, kind);
    // Both counts are reduced before the subtraction below: sizes of 4 and 3 become 1 and 1, so
    // unused is 0 and not 1.
    if (kind == kMatrix) {  // one matrix at most: whether its area exists, whether it is in use
      number = number != 0 ? 1 : 0;
      inUse = inUse != 0 ? 1 : 0;
    }
    KindRow& row = page.kinds[static_cast<std::size_t>(kind)];
    row.number = std::to_string(number);
    row.length = kind == kConstants ? std::string() : std::to_string(WsGetKindLength(ws, kind));
    row.inUse = std::to_string(inUse);
    // Widened to 64 bits first, so the difference of two 32-bit counts cannot overflow.
    row.unused = std::to_string(static_cast<std::int64_t>(number) - inUse);
  }
  for (int i = 0; i < 3; ++i)
    page.missing[static_cast<std::size_t>(i)] = conv::CStrSingle(static_cast<float>(WsGetMissingValue(ws, i)));
  return page;
}

std::string LockStatus(std::int32_t lock) {
  if (lock == 0) return "Unlocked";
  if (lock == 1) return "User locked";
  return lock % 2 == 0 ? "Locked by system" : "Both";
}

std::string ColumnTypeName(std::string_view type) {
  if (type == "V") return "Variate";
  if (type == "F") return "Factor";
  if (type == "I") return "Interaction";
  if (type == "i") return "Indicator";
  if (type == "T") return "Table";
  return std::string(type);
}

ElementTable ElementTableOf(const WorksheetView& ws, int kind, bool used) {
  ElementTable table;
  switch (kind) {
    case kStrings: table.columns = {{"String", 900}, {"Status", 1800}}; break;
    case kLabelColumns: table.columns = {{"Label", 900}, {"Length", 900}, {"Status", 1800}}; break;
    case kConstants: table.columns = {{"Constant", 1000}, {"Status", 1800}}; break;
    default:
      table.columns = {{"Column", 800}, {"Name", 1100},   {"Type", 1000},
                       {"Length", 800}, {"Status", 1500}, {"Points to", 900}};
      break;
  }
  const std::int32_t number = WsGetElementCapacity(ws, kind);
  const std::int32_t inUse = WsGetElementsInUse(ws, kind);
  const char letter = kKindLetters[static_cast<std::size_t>(kind)];
  const bool matrixInUse = WsGetElementsInUse(ws, kMatrix) != 0;
  // Message rows have one cell, fewer than the headings. A kind with no room at all gives "None
  // used" or "All used", depending on the list asked for.
  if (used && inUse == 0) {
    table.rows.push_back({"None used"});
    return table;
  }
  if (!used && inUse == number) {
    table.rows.push_back({"All used"});
    return table;
  }
  for (std::int32_t n = 1; n <= number; ++n) {
    const std::int32_t length = WsGetElementLength(ws, kind, n);
    // A length above 0 is what makes an element used, so each element falls into exactly one of
    // the two lists.
    if ((length > 0) != used) continue;
    std::vector<std::string> row{letter + std::to_string(n)};
    if (!used) {
      if (kind == kColumns) row.push_back(WsGetColumnName(ws, n));
      table.rows.push_back(std::move(row));
      continue;
    }
    const std::int32_t lock = WsGetElementLock(ws, kind, n);
    std::string status = LockStatus(lock);
    switch (kind) {
      case kLabelColumns: row.push_back(std::to_string(length)); break;
      case kColumns:
        // The star needs a lock of exactly 2, a matrix in use and the column among the matrix's
        // columns.
        if (lock == 2 && matrixInUse && InSelectedColumns(ws, n)) status += "*";
        row.push_back(WsGetColumnName(ws, n));
        row.push_back(ColumnTypeName(WsGetElementType(ws, kind, n)));
        row.push_back(std::to_string(length));
        break;
      default: break;
    }
    // Cells are matched to headings by position, so the status must follow the length and the
    // pointers come last.
    row.push_back(status);
    if (kind == kColumns) row.push_back(WsGetElementPointers(ws, kind, n));
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace tolvar::dialogues::data
