#pragma once
// The one place where the program's dialogue areas are made known to the main window's menus.
// Each area lists its dialogues in its own catalogue file (frontend/dialogues/<area>/catalogue.cpp);
// a dialogue of the menus that no area lists is "not available yet" (not_available_yet.h).

#include <span>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/frame/catalogue.h"

namespace tolvar::shell {

class DialogueRegistry;
class frmMain;

// The catalogues of the areas, one span per area (the table windows' own dialogues are made by
// the windows, ShowWindowDialogue).
std::vector<std::span<const dialogues::CatalogueEntry>> DialogueAreas();

// Registers every dialogue of every area; each is made on its first use, once start-up has made
// the services.
void RegisterProgramDialogues(DialogueRegistry& registry, frmMain& main);

// The name under which a dialogue that makes tables opens from the main menu: the dialogue the
// menu map gives its menu item, or its form's name when the map has no such item.
std::string_view TableDialogueName(const dialogues::CatalogueEntry& entry);

}  // namespace tolvar::shell
