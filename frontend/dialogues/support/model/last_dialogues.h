#pragma once
// The list of the last ten dialogues completed with OK, most recent first, which the main
// window offers in its last-dialogues menu and toolbar button. A dialogue is known by its
// caption, compared without regard to case: using it again moves it to the front.
//
// The list holds the dialogue objects without owning them; whoever owns the dialogues (the
// main window's registry) keeps them alive while they are listed, or removes them first.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/conventions/ascii_case.h"

namespace tolvar::dialogues {

template <class Dialogue>
class LastDialoguesList {
 public:
  static constexpr std::size_t kMaxEntries = 10;

  struct Entry {
    Dialogue* dialogue = nullptr;
    std::string caption;
    std::string tag;  // the dialogue's Tag when it was added: not empty means it may be recalled without a worksheet
  };

  void Add(Dialogue& dialogue, std::string caption, std::string tag = {}) {
    const auto same = std::find_if(entries_.begin(), entries_.end(),
                                   [&](const Entry& e) { return conv::EqualsIgnoreCase(e.caption, caption); });
    if (same != entries_.end()) entries_.erase(same);
    entries_.insert(entries_.begin(), Entry{&dialogue, std::move(caption), std::move(tag)});
    if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
    Changed();
  }

  // Drops the dialogue's entry (a dialogue object that is going away).
  void Remove(const Dialogue& dialogue) {
    const auto before = entries_.size();
    std::erase_if(entries_, [&](const Entry& e) { return e.dialogue == &dialogue; });
    if (entries_.size() != before) Changed();
  }

  void Clear() {
    entries_.clear();
    Changed();
  }

  const std::vector<Entry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }
  // The most recent entry; the list must not be empty.
  const Entry& Front() const { return entries_.front(); }

  // Runs after every change: the main window shows the captions as its menu items 1 to 10.
  std::function<void()> OnChanged;

 private:
  void Changed() {
    if (OnChanged) OnChanged();
  }

  std::vector<Entry> entries_;
};

}  // namespace tolvar::dialogues
