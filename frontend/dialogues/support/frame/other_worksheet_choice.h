#pragma once
// The dialogue side of the "Other" worksheet of the shift, join and split dialogues: the Browse
// box and whether the chosen file exists.

#include <string>
#include <string_view>

#include "frontend/dialogues/support/frame/dialogue_services.h"

namespace tolvar::dialogues {

// The open box for the other worksheet (worksheet files, starting in the working folder,
// asking before a new name is accepted); "" when cancelled.
std::string BrowseForWorksheet(DialogueServices& services, const std::string& title);

// Whether a file of the typed name exists (a relative name in the working folder).
bool OtherWorksheetExists(const DialogueServices& services, std::string_view typed);

}  // namespace tolvar::dialogues
