// The Sort command: control values in, the exact command text and the columns the worksheet
// scrolls to out, under the C locale and under a locale with "," as the decimal separator.

#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogues/data/sort/dlg_sort.h"
#include "frontend/dialogues/data/sort/sort_command.h"
#include "frontend/dialogues/data/tests/form_values.h"
#include "frontend/dialogues/support/tests/comma_locale.h"

namespace tolvar::dialogues::data {
namespace {

ControlValues Values(const testing::Changes& changes) {
  return testing::FormValues(dlg_Sort::kForm, changes, {{"txtInto", ""}});
}

TEST(SortCommand, GoldenCommands) {
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {{{"txtData", "X1-X3"}, {"txtInto", "X7-X9"}}, "SORt X1-X3 X7-X9"},
      {{{"txtData", "X1"}, {"txtInto", "X4"}, {"optAscending", "0"}, {"optDescending", "1"}}, "SORt X1 X4;DES"},
      // In place; by name; lists of other lengths go as typed for the server to judge.
      {{{"txtData", "X1-X3"}, {"txtInto", "X1-X3"}}, "SORt X1-X3 X1-X3"},
      {{{"txtData", "'Rain', X2"}, {"txtInto", "X8, X9"}}, "SORt 'Rain', X2 X8, X9"},
      {{{"txtData", "X1-X3"}, {"txtInto", "X9"}}, "SORt X1-X3 X9"},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const auto& [changes, command] : cases) {
      const CommandOutcome outcome = SortCommand(Values(changes));
      EXPECT_EQ(outcome.refusal, "") << command;
      EXPECT_EQ(outcome.text, command);
      ASSERT_TRUE(outcome.scrollTo.has_value());
      EXPECT_EQ(*outcome.scrollTo, (ScrollTarget{changes.at("txtInto"), 1}));
    }
  });
}

TEST(SortCommand, EmptyOrCommandBreakingListsAreRefused) {
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {{{"txtData", "X1"}}, "You must specify the columns to receive the sorted data"},
      {{{"txtInto", "X4"}}, "You must specify the columns to be sorted"},
      {{{"txtData", "X1;DES"}, {"txtInto", "X4"}},
       "The columns to be sorted cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtData", "X1"}, {"txtInto", "X4:REMove X1"}},
       "The columns to receive the sorted data cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  for (const auto& [changes, message] : cases) {
    const CommandOutcome outcome = SortCommand(Values(changes));
    EXPECT_EQ(outcome.refusal, message);
    EXPECT_EQ(outcome.text, "");
  }
}

}  // namespace
}  // namespace tolvar::dialogues::data
