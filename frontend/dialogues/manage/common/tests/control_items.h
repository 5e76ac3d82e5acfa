#pragma once
// The items a list box or combo box of a dialogue under test shows, in order.

#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::testing {

inline std::vector<std::string> ItemsOf(DialogueDriver& d, std::string_view name) {
  std::vector<std::string> items;
  if (auto* combo = dynamic_cast<ui::ComboBox*>(&d.Control(name))) {
    for (int i = 0; i < combo->ListCount(); ++i) items.push_back(combo->List(i));
  } else {
    auto& list = dynamic_cast<ui::ListBox&>(d.Control(name));
    for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  }
  return items;
}

}  // namespace tolvar::dialogues::testing
