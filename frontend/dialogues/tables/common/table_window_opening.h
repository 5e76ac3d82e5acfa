#pragma once
// The opening of a dialogue that changes its table window's table (margins, missing data,
// scale, weights): OK and Apply as ChangesOfferedFor says, after its message; and where its
// kept values live, since the window makes the dialogue anew at each opening.

#include "frontend/dialogues/support/frame/dialogue_services.h"
#include "frontend/dialogues/tables/common/table_window_change.h"

namespace tolvar::ui {
class TableForm;
}

namespace tolvar::dialogues::tables {

// The window's state for the form where it keeps one, else `own`.
DialogueState& KeptByWindow(TableHost& window, std::string_view form, DialogueState& own);

void OfferChanges(ui::TableForm& dialogue, DialogueServices& services, TableHost& window, FailedTable failed);

}  // namespace tolvar::dialogues::tables
