// The Sort command: control values in, the exact command text and the columns the worksheet
// scrolls to out, under the C locale and under a locale with "," as the decimal separator.

#include <gtest/gtest.h>

#include "frontend/dialogues/data/sort/sort_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::data {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

TEST(SortCommand, GoldenCommands) {
  const GoldenRow cases[] = {
      {{{"txtData", "X1-X3"}, {"txtInto", "X7-X9"}}, "SORt X1-X3 X7-X9"},
      {{{"txtData", "X1"}, {"txtInto", "X4"}, {"optAscending", "0"}, {"optDescending", "1"}}, "SORt X1 X4;DES"},
      // In place; by name; lists of other lengths go as typed for the server to judge.
      {{{"txtData", "X1-X3"}, {"txtInto", "X1-X3"}}, "SORt X1-X3 X1-X3"},
      {{{"txtData", "'Rain', X2"}, {"txtInto", "X8, X9"}}, "SORt 'Rain', X2 X8, X9"},
      {{{"txtData", "X1-X3"}, {"txtInto", "X9"}}, "SORt X1-X3 X9"},
      // Empty or command-breaking lists are refused.
      {{{"txtData", "X1"}}, {}, "You must specify the columns to receive the sorted data"},
      {{{"txtInto", "X4"}}, {}, "You must specify the columns to be sorted"},
      {{{"txtData", "X1;DES"}, {"txtInto", "X4"}}, {},
       "The columns to be sorted cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtData", "X1"}, {"txtInto", "X4:REMove X1"}}, {},
       "The columns to receive the sorted data cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kSortForm, cases);

  // A sent command scrolls the worksheet to the columns that receive the result, at row 1.
  for (const GoldenRow& row : cases) {
    if (!row.refusal.empty()) continue;
    const CommandOutcome outcome = BuildFrom(kSortForm, row.changes);
    ASSERT_TRUE(outcome.scrollTo.has_value()) << row.command;
    EXPECT_EQ(*outcome.scrollTo, (ScrollTarget{row.changes.at("txtInto"), 1}));
  }
}

}  // namespace
}  // namespace tolvar::dialogues::data
