#pragma once
// What the program cannot do yet: the dialogues and menu items whose work comes with later
// parts of the program. Each of them shows a box that says so instead of doing anything. The
// two lists live here, in one place, so that their length can be watched falling to zero as the
// parts arrive (a part that arrives registers its dialogue in dialogue_catalogue.cpp or gives
// its item a handler in the main window, and takes the name off its list).

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tolvar::shell {

std::span<const std::string_view> DialoguesNotAvailableYet();
// Menu items (name and index; -1 for an item that is not a member of a menu array).
std::span<const std::pair<std::string_view, int>> MenuItemsNotAvailableYet();

bool IsDialogueNotAvailableYet(std::string_view dialogue);
bool IsMenuItemNotAvailableYet(std::string_view name, int index);

// The box's text for a menu item ("Statistics > Regression > Simple").
std::string NotAvailableText(std::string_view menuPath);

}  // namespace tolvar::shell
