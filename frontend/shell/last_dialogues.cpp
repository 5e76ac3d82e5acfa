/*
 * Maintains a bounded list of dialogues: Add drops a matching caption near the front, inserts the
 * new entry and trims the tail, and RefreshMenu copies the captions to the numbered menu items.
 */
#include "frontend/shell/last_dialogues.h"

#include <algorithm>

#include "frontend/shell/recent_files.h"
#include "platform/ui/menus.h"

namespace tolvar::shell {
namespace {

constexpr std::size_t kReplacedAmongFirst = 4;

bool SameCaption(const std::string& a, const std::string& b) {
  // Captions of different lengths never match. Only A to Z are folded; other bytes must be
  // identical.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

void LastDialogues::Add(ui::Form& dialogue, const std::string& caption) {
  const std::size_t look = std::min(kReplacedAmongFirst, entries_.size());
  for (std::size_t i = 0; i < look; ++i)
    if (SameCaption(entries_[i].caption, caption)) {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  entries_.insert(entries_.begin(), {&dialogue, caption});
  // The length test matters: resizing a shorter list would pad it with entries that have no
  // dialogue.
  if (entries_.size() > kMaxLastDialogues) entries_.resize(kMaxLastDialogues);
}

void LastDialogues::RefreshMenu(ui::MenuBar& menus) const {
  for (std::size_t n = 1; n <= kMaxLastDialogues; ++n) {
    ui::MenuItem* item = menus.Find("mnuLastDialogItem", static_cast<int>(n));
    if (!item) continue;
    if (n <= entries_.size()) {
      item->SetCaption(MenuCaptionOf(entries_[n - 1].caption));
      item->SetVisible(true);
    } else {
      item->SetVisible(false);
    }
  }
}

}  // namespace tolvar::shell
