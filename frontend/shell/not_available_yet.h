#pragma once
// What the program cannot do yet: the dialogues and menu items whose work comes with later
// parts of the program. Each of them shows a box that says so instead of doing anything. The
// dialogues not available yet are those of the menus that no area's catalogue registers
// (dialogue_catalogue.h); the menu items without a dialogue that still wait for their handler
// are one small list here, so that its length can be watched falling to zero.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvar::shell {

class DialogueRegistry;

// The dialogues that the main window's handlers open by name, besides those of the menu map.
std::span<const std::string_view> DialoguesOpenedByHandlers();
// The dialogues of the menus and the handlers that are not registered, by name.
std::vector<std::string> DialoguesNotAvailableYet(const DialogueRegistry& registry);
// Menu items (name and index; -1 for an item that is not a member of a menu array).
std::span<const std::pair<std::string_view, int>> MenuItemsNotAvailableYet();

bool IsMenuItemNotAvailableYet(std::string_view name, int index);

// The box's text for a menu item ("Statistics > Regression > Simple").
std::string NotAvailableText(std::string_view menuPath);

}  // namespace tolvar::shell
