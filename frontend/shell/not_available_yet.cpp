#include "frontend/shell/not_available_yet.h"

#include <algorithm>
#include <array>
#include <set>

#include "frontend/shell/dialogue_registry.h"
#include "frontend/shell/menu_map.h"

namespace tolvar::shell {
namespace {

// The dialogues that the main window's handlers open by name, besides those of the menu map, and
// those that other dialogues show (the climatic dialogues' calendar picker).
constexpr std::string_view kDialoguesOpenedByHandlers[] = {"dlg_About", "dlg_Import", "dlg_Info", "dlg_Resize",
                                                           "dlg_Calendar"};

// Every menu item without a dialogue has its handler now.
constexpr std::array<std::pair<std::string_view, int>, 0> kMenuItems{};

}  // namespace

std::span<const std::string_view> DialoguesOpenedByHandlers() { return kDialoguesOpenedByHandlers; }

std::vector<std::string> DialoguesNotAvailableYet(const DialogueRegistry& registry) {
  std::set<std::string> missing;
  for (const MenuMapEntry& entry : MainMenuMap())
    if (!entry.dialogue.empty() && !registry.Has(entry.dialogue)) missing.emplace(entry.dialogue);
  for (const std::string_view dialogue : kDialoguesOpenedByHandlers)
    if (!registry.Has(dialogue)) missing.emplace(dialogue);
  return {missing.begin(), missing.end()};
}

std::span<const std::pair<std::string_view, int>> MenuItemsNotAvailableYet() { return kMenuItems; }

bool IsMenuItemNotAvailableYet(std::string_view name, int index) {
  // The user-macro arrays are listed as a whole.
  return std::any_of(kMenuItems.begin(), kMenuItems.end(), [&](const auto& item) {
    return item.first == name && (item.second == index || (item.second == -1 && index > 0));
  });
}

std::string NotAvailableText(std::string_view menuPath) {
  return "\"" + std::string(menuPath) + "\" is not available yet.\r\n\r\n"
         "This part of Tolvar+ is still being built and comes with a later version.";
}

}  // namespace tolvar::shell
