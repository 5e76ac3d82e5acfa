#pragma once
// The form of the interactive table editor (a table window's Structure > Interactive...): the
// tree of the table's factors, levels and outer margins, and the buttons that each uncover a
// box for the margins, the weight and filter columns, the decimals, the scale and the colour
// priority; flood and reset of the colours. The editor: dlg_TablesInteractive.

#include <span>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

extern const DialogueForm kInteractiveForm;

// The controls whose values the table window keeps for the next opening, in the order they
// are restored.
std::span<const std::string_view> InteractiveKept();

}  // namespace tolvar::dialogues::tables
