#pragma once
// The last ten dialogues completed, newest first, shown as Edit > Recall > Last 10 Dialogues
// and as the toolbar's pop-up. A dialogue enters at the front when its OK saves its state; an
// entry of the same caption among the first four is removed first (further down a caption may
// stand twice). The list starts empty at every run.

#include <string>
#include <vector>

namespace tolvar::ui {
class Form;
class MenuBar;
}  // namespace tolvar::ui

namespace tolvar::shell {

inline constexpr std::size_t kMaxLastDialogues = 10;

struct LastDialogueEntry {
  ui::Form* dialogue = nullptr;
  std::string caption;
};

class LastDialogues {
 public:
  void Add(ui::Form& dialogue, const std::string& caption);
  void Clear() { entries_.clear(); }
  const std::vector<LastDialogueEntry>& Entries() const { return entries_; }
  // Items mnuLastDialogItem(1..10) show the captions of the entries; the rest are hidden.
  void RefreshMenu(ui::MenuBar& menus) const;

 private:
  std::vector<LastDialogueEntry> entries_;
};

}  // namespace tolvar::shell
