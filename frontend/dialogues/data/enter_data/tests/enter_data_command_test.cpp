// The Enter data command: the rows filled in, the exact command text out, in the order strings,
// labels, constants, column; rows without a target or without values left out; typed text that
// could end the command refused; under the C locale and a locale with "," as decimal separator.

#include <gtest/gtest.h>

#include "frontend/dialogues/data/enter_data/enter_data_command.h"
#include "frontend/dialogues/data/enter_data/enter_data_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::data {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using dialogues::testing::ValuesFrom;

TEST(EnterDataCommand, GoldenCommands) {
  const GoldenRow cases[] = {
      // The worked example.
      {{{"txtS0", "North"}, {"cboS0", "S1"}, {"txtK0", "3.5"}, {"cboK0", "K2"}, {"txtFormula", "1 2 3 (1]5)"}, {"cboInto", "X4"}},
       "ENTer S1;DATa North\r\nENTer K2;DATa 3.5\r\nENTer X4;DATa 1 2 3 (1]5)"},
      // Kinds in the order strings, labels, constants, column; rows 0, 1, 2 within each.
      {{{"txtFormula", "2(1]3)"}, {"cboInto", "X1"}, {"txtK2", "7"}, {"cboK2", "K3"}, {"txtK0", "-1e3"}, {"cboK0", "K1"},
        {"txtL1", "north south"}, {"cboL1", "L2"}, {"txtS2", "Third"}, {"cboS2", "S3"}, {"txtS0", "First"}, {"cboS0", "S1"}},
       "ENTer S1;DATa First\r\nENTer S3;DATa Third\r\nENTer L2;DATa north south\r\nENTer K1;DATa -1e3\r\n"
       "ENTer K3;DATa 7\r\nENTer X1;DATa 2(1]3)"},
      // A row with a target but no values, or values but no target, is left out.
      {{{"txtS0", "North"}, {"cboS1", "S2"}, {"txtK0", "3"}, {"cboInto", "X4"}, {"txtL0", "a b"}, {"cboL0", "L1"}},
       "ENTer L1;DATa a b\r\n"},
      {{{"txtFormula", "1 2"}, {"cboInto", "X4"}}, "ENTer X4;DATa 1 2"},
      // Values go as typed: names in apostrophes may hold ":" and ";".
      {{{"txtFormula", "X1, 'Rain:mm' *"}, {"cboInto", "'Total'"}}, "ENTer 'Total';DATa X1, 'Rain:mm' *"},
      {{{"txtK1", "1,5"}, {"cboK1", "K2"}}, "ENTer K2;DATa 1,5\r\n"},
      // A column chosen from the list goes in by its reference.
      {{{"txtFormula", "%1"}, {"cboInto", "X4(Total)"}}, "ENTer X4;DATa %1"},
      // A row that is left out is not checked.
      {{{"txtS0", "a:b"}, {"txtK0", "1"}, {"cboK0", "K1"}}, "ENTer K1;DATa 1\r\n"},
      // Nothing to enter, or text that would end the command.
      {{}, {}, "You must specify the values to enter and where to enter them"},
      {{{"txtS0", "North"}, {"cboInto", "X4"}}, {}, "You must specify the values to enter and where to enter them"},
      {{{"txtS0", "North: south"}, {"cboS0", "S1"}}, {},
       "The entry for S1 cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtL0", "a b\r\nREMove X1"}, {"cboL0", "L1"}}, {}, "The entry for L1 cannot contain a line break"},
      {{{"txtK0", "3"}, {"cboK0", "K1;DATa 4"}}, {},
       "The element to enter into cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtFormula", "1 2 'Rain"}, {"cboInto", "X4"}}, {}, "The entry for X4 has a name without its closing apostrophe"},
      {{{"txtFormula", "1 2"}, {"cboInto", "X4\nQUIt"}}, {}, "The element to enter into cannot contain a line break"},
  };
  ExpectGolden(kEnterDataForm, cases);
}

TEST(EnterDataCommand, TheWorksheetScrollsToTheColumnAndOnlyAFilledColumnLineCounts) {
  EXPECT_EQ(BuildFrom(kEnterDataForm, {{"txtFormula", "1"}, {"cboInto", "X4(Total)"}}).scrollTo, (ScrollTarget{"X4", 1}));
  EXPECT_TRUE(EntersColumn(ValuesFrom(kEnterDataForm, {{"txtFormula", "1"}, {"cboInto", "X4"}})));
  EXPECT_FALSE(EntersColumn(ValuesFrom(kEnterDataForm, {{"txtFormula", "1"}})));
  EXPECT_FALSE(EntersColumn(ValuesFrom(kEnterDataForm, {{"cboInto", "X4"}})));
}

}  // namespace
}  // namespace tolvar::dialogues::data
