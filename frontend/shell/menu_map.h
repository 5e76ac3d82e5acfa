#pragma once
// The menu bar of the main window: every menu and item with its control name (and index for
// the members of a menu array), its caption ("&" marks the access key, "-" makes a separator),
// its shortcut and its state when the window loads. An item that shows one dialogue and does
// nothing else names that dialogue; every other item has a handler in the main window.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/ui/control.h"

namespace tolvar::ui {
class MenuBar;
class MenuItem;
}  // namespace tolvar::ui

namespace tolvar::shell {

enum class StartState : std::uint8_t { kNormal, kDisabled, kHidden, kChecked };

struct MenuMapEntry {
  int level;  // 0: a menu of the bar; 1: an item of it; 2: an item of a submenu of it; ...
  std::string_view name;
  int index;  // ui::kNoIndex, or the member's index in its menu array
  std::string_view caption;
  std::string_view shortcut;
  StartState state;
  std::string_view dialogue;  // the dialogue a standard item shows; "" for every other item
};

// The whole map, menus before their items, in their order on screen.
std::span<const MenuMapEntry> MainMenuMap();

// Builds the map into an empty menu bar; an entry followed by deeper entries becomes a menu.
void BuildMainMenus(ui::MenuBar& menus);

// The items whose Enabled follows the current worksheet, in the order they are switched.
std::span<const std::pair<std::string_view, int>> WorksheetMenuItems();

// "Statistics > Regression > Simple": the captions down to the item, without access keys or "...".
std::string MenuPathOf(const ui::MenuItem& item);

}  // namespace tolvar::shell
