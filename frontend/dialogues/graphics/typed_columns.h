#pragma once
// The plot dialogues' check of a column text that the user may have typed: it may not alter the
// command, and every reference in it must name a data column of the worksheet. Also the symbol
// size that the line and symbol settings carry as it was typed.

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

// A typed symbol size as a SYMbol line carries it, between the type and the colour: as typed,
// blanks included, with "," read as the decimal point ("2,5" gives "2.5"); an empty or blank
// size goes as it is, so that nothing stands between the two ("SYMbol X1 1  9"). Nothing for a
// text that is no number.
std::optional<std::string> SymbolSizeText(std::string_view typed);

}  // namespace tolvar::dialogues::graphics
