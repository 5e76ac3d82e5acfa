// The duplicate check command: the form's values in, its lines out (under the C locale and a
// "," locale), and its two messages.

#include <gtest/gtest.h>

#include "frontend/dialogues/manage/check_duplication/duplicates_command.h"
#include "frontend/dialogues/manage/check_duplication/duplicates_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

TEST(DuplicatesCommand, GoldenCommands) {
  const GoldenRow cases[] = {
      {{{"txtData", "X1 X2"}}, "DUP X1\r\nDUP X2\r\n"},
      {{{"txtData", "X1 X2"}, {"chkSave", "1"}, {"txtInto", "X7 X8"}, {"chkCumulative", "1"}, {"chkGap", "1"},
        {"txtGapSize", "5"}},
       "DUP X1;FRE X7;CUM;GAP 5\r\nDUP X2;FRE X8;CUM;GAP 5\r\n"},
      {{{"txtData", "X1"}, {"chkGap", "1"}}, "DUP X1;GAP\r\n"},
      {{{"txtData", "X1"}, {"chkGap", "1"}, {"txtGapSize", "abc"}}, "", "The size of the gap must be a number"},
      {{{"txtData", "X1"}, {"chkGap", "1"}, {"txtGapSize", "-2"}}, "DUP X1;GAP\r\n"},
      {{{"txtData", "X1"}, {"chkGap", "1"}, {"txtGapSize", "2,5"}}, "DUP X1;GAP 2.5\r\n"},
      // The gap goes as typed, blanks and all; 1, written any way, and an empty box send no size.
      {{{"txtData", "X1"}, {"chkGap", "1"}, {"txtGapSize", " 5"}}, "DUP X1;GAP  5\r\n"},
      {{{"txtData", "X1"}, {"chkGap", "1"}, {"txtGapSize", "5.0"}}, "DUP X1;GAP 5.0\r\n"},
      {{{"txtData", "X1"}, {"chkGap", "1"}, {"txtGapSize", "1e1"}}, "DUP X1;GAP 1e1\r\n"},
      {{{"txtData", "X1"}, {"chkGap", "1"}, {"txtGapSize", "1.0"}}, "DUP X1;GAP\r\n"},
      {{{"txtData", "X1"}, {"chkGap", "1"}, {"txtGapSize", ""}}, "DUP X1;GAP\r\n"},
      {{{"txtData", "X1"}, {"txtGapSize", "5"}}, "DUP X1\r\n"},
      {{{"txtData", "X1-X3, 'Height'"}, {"chkSave", "1"}, {"txtInto", "X9-X12"}},
       "DUP X1;FRE X9\r\nDUP X2;FRE X10\r\nDUP X3;FRE X11\r\nDUP 'Height';FRE X12\r\n"},
      // Without "Save results" the Into box is not looked at.
      {{{"txtData", "X1 X2"}, {"txtInto", "X7"}}, "DUP X1\r\nDUP X2\r\n"},
      // Messages.
      {{{"txtData", "X1-X3"}, {"chkSave", "1"}, {"txtInto", "X7 X8"}}, {}, std::string(kOneFrequencyColumnEachMessage)},
      {{{"txtData", "abc"}}, {}, std::string(kColumnsNotRecognisedMessage)},
      {{{"txtData", "X1;FRE X2"}}, {}, "The data to be checked cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kDuplicatesForm, cases);
  EXPECT_EQ(BuildFrom(kDuplicatesForm, {{"txtData", "abc"}}).refusalStyle, BoxStyle::kInformation);
}

}  // namespace
}  // namespace tolvar::dialogues::manage
