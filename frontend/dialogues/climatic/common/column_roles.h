#pragma once
// The columns the evaporation dialogues expect by name (Const, Date, suh, msc, tmean, ed, ...):
// the list item that offers a column of a given name, and what a chosen entry is with respect
// to the name it should carry.

#include <string>
#include <string_view>

#include "frontend/worksheet/view/worksheet_view.h"

namespace tolvar::dialogues::climatic {

using worksheet::WorksheetView;

// "X7(Date)" when the worksheet has a data column called `name` (case ignored; the name is
// written as passed), else the empty text.
std::string NamedColumnItem(const WorksheetView& ws, std::string_view name);

// What an entry of a column box is for a column that should be called `expected`.
enum class ColumnRole {
  kBlank,            // nothing but blanks
  kNotAColumn,       // no element reference
  kUnnamed,          // a column without a name
  kNamedAsExpected,  // a column called `expected` (case ignored), or any named column when
                     // `expected` is empty
  kNamedOtherwise,   // a column with another name
};
ColumnRole RoleOfColumnEntry(const WorksheetView& ws, std::string_view entry, std::string_view expected);

}  // namespace tolvar::dialogues::climatic
