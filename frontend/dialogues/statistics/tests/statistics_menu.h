#pragma once
// The dialogue a Statistics menu item makes, as the area's catalogue gives it, for the tests
// that run a dialogue as the user opens it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "frontend/dialogues/statistics/catalogue.h"

namespace tolvar::dialogues::statistics {

inline std::unique_ptr<ui::Form> MenuDialogue(DialogueServices& services, std::string_view menuItem,
                                              std::string_view form) {
  const auto entries = StatisticsDialogues();
  const auto entry = std::find_if(entries.begin(), entries.end(),
                                  [menuItem](const CatalogueEntry& e) { return e.menuItem == menuItem; });
  if (entry == entries.end()) {
    ADD_FAILURE() << "no dialogue for " << menuItem;
    return nullptr;
  }
  EXPECT_EQ(entry->form, form);
  return entry->make(services);
}

}  // namespace tolvar::dialogues::statistics
