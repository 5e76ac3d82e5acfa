/*
 * Copies the captions of the last dialogues into the numbered recall items, item 1 taking entry 0,
 * and hides the items left over.
 */
#include "frontend/shell/last_dialogues_menu.h"

#include "frontend/shell/recent_files.h"
#include "platform/ui/menus.h"

namespace tolvar::shell {

void RefreshLastDialogueMenu(ui::MenuBar& menus, const LastDialogues& list) {
  const auto& entries = list.Entries();
  for (std::size_t n = 1; n <= LastDialogues::kMaxEntries; ++n) {
    ui::MenuItem* item = menus.Find("mnuLastDialogItem", static_cast<int>(n));
    // An item the menu does not have is skipped.
    if (!item) continue;
    if (n <= entries.size()) {
      item->SetCaption(MenuCaptionOf(entries[n - 1].caption));
      item->SetVisible(true);
    } else {
      item->SetVisible(false);
    }
  }
}

}  // namespace tolvar::shell
