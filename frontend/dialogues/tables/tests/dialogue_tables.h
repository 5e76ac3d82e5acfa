#pragma once
// Helpers of the table dialogues' tests that open a dialogue: control values from a dialogue's
// design values with changes, OK refused over the bench, and the table windows without a window
// of table_fixtures.h.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/tables/tests/table_fixtures.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables::testing {

// The values with the changes made; a change of a control the values lack fails the test.
inline ControlValues Changed(ControlValues values, const std::map<std::string, std::string>& changes) {
  for (const auto& [key, value] : changes) {
    if (!values.Find(key)) ADD_FAILURE() << "the dialogue has no control " << key;
    values.Set(key, value);
  }
  return values;
}

// The dialogue's grid "fg" (a form with no class of its own).
inline ui::FlexGrid& FormGrid(const ui::Form& dialogue, std::string_view name = "fg") {
  auto* grid = dynamic_cast<ui::FlexGrid*>(dialogue.FindControl(name));
  if (!grid) throw std::logic_error("the dialogue has no grid " + std::string(name));
  return *grid;
}

// OK refused with the message answered: the dialogue stays open, no window is kept, and
// `dropped` windows were made and dropped again in all.
inline void ExpectRefusedOk(dialogues::testing::DialogueDriver& d, dialogues::testing::DialogueBench& bench,
                            const StandInWindows& windows, const std::string& message, int dropped) {
  bench.prompts.Answer(ui::Reply::Ok, message);
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_TRUE(windows.windows.empty());
  EXPECT_EQ(windows.dropped, dropped);
}

}  // namespace tolvar::dialogues::tables::testing
