// The grouping command: the form's values in, its lines out (under the C locale and a ","
// locale), and its two messages.

#include <gtest/gtest.h>

#include "frontend/dialogues/manage/grouping/grouping_command.h"
#include "frontend/dialogues/manage/grouping/grouping_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

TEST(GroupingCommand, GoldenCommands) {
  const GoldenRow cases[] = {
      // The worked example.
      {{{"txtData", "X1 X2"}, {"chkSave", "1"}, {"txtInto", "X10 X11"}, {"chkBound", "1"}, {"cboBound", "X9"},
        {"chkDisplay", "1"}},
       "GROup X1 X10;BOU X9;PER\r\nGROup X2 X11;BOU X9;PER\r\n"},
      {{{"txtData", "X1-X3"}, {"chkSave", "1"}, {"txtInto", "X10-X12"}, {"chkSaveLevels", "1"},
        {"txtLevelsInto", "X13-X15"}, {"chkDifferences", "1"}},
       "GROup X1 X10 X13;DIF\r\nGROup X2 X11 X14;DIF\r\nGROup X3 X12 X15;DIF\r\n"},
      // Boundaries or values without a source send neither.
      {{{"txtData", "X1"}, {"chkBound", "1"}}, "GROup X1\r\n"},
      {{{"txtData", "X1"}, {"chkValue", "1"}, {"optWhere0", "0"}, {"optWhere1", "1"}}, "GROup X1\r\n"},
      {{{"txtData", "X1"}, {"chkValue", "1"}, {"optWhere0", "0"}, {"optWhere1", "1"}, {"txtBound", "0 10 20,5"}},
       "GROup X1;VAL 0 10 20,5\r\n"},
      {{{"txtData", "X1"}, {"chkValue", "1"}, {"cboBound", "X9(Limits)"}}, "GROup X1;VAL 'Limits'\r\n"},
      // Omitting groups: 0, negative and non-numbers send nothing; "," numbers go with ".".
      {{{"txtData", "X1"}, {"chkOmitGroups", "1"}}, "GROup X1\r\n"},
      {{{"txtData", "X1"}, {"chkOmitGroups", "1"}, {"txtOmitGroups", "-2"}}, "GROup X1\r\n"},
      {{{"txtData", "X1"}, {"chkOmitGroups", "1"}, {"txtOmitGroups", "abc"}}, "", "The size of the groups to omit must be a number"},
      {{{"txtData", "X1"}, {"chkOmitGroups", "1"}, {"txtOmitGroups", "3;DIF"}}, "",
       "The size of the groups to omit cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtData", "X1"}, {"chkOmitGroups", "1"}, {"txtOmitGroups", "3"}}, "GROup X1;OMIt 3\r\n"},
      {{{"txtData", "X1"}, {"chkOmitGroups", "1"}, {"txtOmitGroups", "2,5"}}, "GROup X1;OMIt 2.5\r\n"},
      // The limit goes as typed, blanks included; an empty box sends nothing.
      {{{"txtData", "X1"}, {"chkOmitGroups", "1"}, {"txtOmitGroups", " 3"}}, "GROup X1;OMIt  3\r\n"},
      {{{"txtData", "X1"}, {"chkOmitGroups", "1"}, {"txtOmitGroups", "3.0"}}, "GROup X1;OMIt 3.0\r\n"},
      {{{"txtData", "X1"}, {"chkOmitGroups", "1"}, {"txtOmitGroups", ""}}, "GROup X1\r\n"},
      // "Omit cumulative" only with percentages.
      {{{"txtData", "X1"}, {"chkOmit", "1"}}, "GROup X1\r\n"},
      {{{"txtData", "X1"}, {"chkDisplay", "1"}, {"chkOmit", "1"}}, "GROup X1;PER;NOC\r\n"},
      // Without "Save groups" the columns are neither counted nor sent.
      {{{"txtData", "X1 X2"}, {"txtInto", "X10"}, {"chkSaveLevels", "1"}, {"txtLevelsInto", "X13"}},
       "GROup X1\r\nGROup X2\r\n"},
  };
  ExpectGolden(kGroupingForm, cases);
}

TEST(GroupingCommand, MessagesSendNothing) {
  const std::vector<std::pair<Changes, std::string>> cases = {
      {{{"txtData", "abc"}}, std::string(kGroupsNotRecognisedMessage)},
      {{{"txtData", "X1 X2"}, {"chkSave", "1"}, {"txtInto", "X10"}}, std::string(kOneGroupColumnEachMessage)},
      {{{"txtData", "X1"}, {"chkBound", "1"}, {"optWhere0", "0"}, {"optWhere1", "1"}, {"txtBound", "1 2:QUIt"}},
       "The boundaries or values cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  for (const auto& [changes, message] : cases) {
    const CommandOutcome outcome = BuildFrom(kGroupingForm, changes);
    EXPECT_EQ(outcome.refusal, message);
    EXPECT_EQ(outcome.text, "");
  }
}

}  // namespace
}  // namespace tolvar::dialogues::manage
