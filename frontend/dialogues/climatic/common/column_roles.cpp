/*
 * Links column names and worksheet columns in both directions: one function turns a name into a
 * list item, the other judges a chosen entry by the name its column bears.
 */
#include "frontend/dialogues/climatic/common/column_roles.h"

#include "frontend/dialogues/support/model/outside_names.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::climatic {

std::string NamedColumnItem(const WorksheetView& ws, std::string_view name) {
  const std::int32_t n = WsGetColumnNoFromName(ws, name);
  if (n < 1) return {};
  return "X" + std::to_string(n) + "(" + std::string(name) + ")";
}

// The tests run from blank to wrongly named, and the first that applies decides; an unnamed column
// is therefore kUnnamed even when a name was expected.
ColumnRole RoleOfColumnEntry(const WorksheetView& ws, std::string_view entry, std::string_view expected) {
  if (conv::TrimBlanks(entry).empty()) return ColumnRole::kBlank;
  const std::int32_t n = ElementNumber(entry);
  if (n == 0) return ColumnRole::kNotAColumn;
  const std::string name = WsGetColumnName(ws, n);
  if (name.empty()) return ColumnRole::kUnnamed;
  if (!expected.empty() && !conv::EqualsIgnoreCase(name, expected)) return ColumnRole::kNamedOtherwise;
  return ColumnRole::kNamedAsExpected;
}

}  // namespace tolvar::dialogues::climatic
