#pragma once
// The plot dialogues' check of a column text that the user may have typed: it may not alter the
// command, and every reference in it must name a data column of the worksheet.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::graphics {

// The data column a reference or list item names (X4, X4(Dir), 'Dir'); 0 for none of the
// worksheet.
std::int32_t TypedColumn(const WorksheetView& ws, std::string_view text);

// TypedTextProblem's message, or "<what>, "<text>", names no column of the worksheet" when the
// text names nothing or one of its references names no column.
std::optional<std::string> TypedColumnsProblem(const WorksheetView& ws, std::string_view text, std::string_view what);

}  // namespace tolvar::dialogues::graphics
