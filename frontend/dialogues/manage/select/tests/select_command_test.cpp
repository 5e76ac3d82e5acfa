// The Select command from the form's values and a real worksheet, under the C locale and a ","
// locale: by condition (one line per column for "col"), by factor levels, and its messages.

#include <gtest/gtest.h>

#include "frontend/dialogues/manage/select/select_command.h"
#include "frontend/dialogues/manage/select/select_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/manage/select/tests/select_sample.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::GoldenRow;

Changes ByFactor(Changes changes) {
  changes.insert({{"optMethod0", "0"}, {"optMethod1", "1"}});
  return changes;
}

class SelectCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { files.Open(view, SelectSample()); }
  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
};

TEST_F(SelectCommandTest, Golden) {
  const GoldenRow rows[] = {
      // The worked examples.
      {{{"txtData", "X1-X2"}, {"txtInto", "X5-X6"}, {"txtFormula", "x1>0"}, {"chkAppend", "1"}},
       "SELect X1-X2;INTo X5-X6;IF x1>0;APP"},
      {{{"txtData", "X1 X2"}, {"txtInto", "X5 X6"}, {"txtFormula", "col>0"}},
       "SELect X1;INTo X5;IF X1>0\r\nSELect X2;INTo X6;IF X2>0\r\n"},
      // "col" as a word in any case; never inside a longer word or a name.
      {{{"txtData", "X1-X2"}, {"txtInto", "X5-X6"}, {"txtFormula", "COL>0.5"}, {"chkAppend", "1"}},
       "SELect X1;INTo X5;IF X1>0.5;APP\r\nSELect X2;INTo X6;IF X2>0.5;APP\r\n"},
      {{{"txtData", "X1"}, {"txtInto", "X5"}, {"txtFormula", "'Colour'>1"}}, "SELect X1;INTo X5;IF 'Colour'>1"},
      // Three data columns and two targets: two lines.
      {{{"txtData", "X1-X3"}, {"txtInto", "X5-X6"}, {"txtFormula", "col>0"}},
       "SELect X1;INTo X5;IF X1>0\r\nSELect X2;INTo X6;IF X2>0\r\n"},
      // Transposing without a condition has no ";IF ".
      {{{"txtData", "X1"}, {"txtInto", "X5-X12"}, {"chkTranspose", "1"}}, "SELect X1;INTo X5-X12;TRA"},
      // By factor levels: the scratch column is the highest free one the targets do not name; the
      // factor goes in by its column reference, not as the list item the box shows.
      {ByFactor({{"txtData", "X1-X2"}, {"txtInto", "X5-X6"}, {"cboFactor", "X3(Site)"}, {"txtFactorValue", " 1  3 "},
                 {"chkAppend", "1"}}),
       "RECode X3 X14\r\n1 0\r\n3 0\r\n\r\nNAMe X14 'X14'\r\nSELect X1-X2;INTo X5-X6;IF X14=0;APP\r\nREMove X14"},
      // Refused.
      {{{"txtData", "X1 X4"}, {"txtInto", "X5-X6"}, {"txtFormula", "x1>0"}}, "", std::string(kSameLengthMessage)},
      {{{"txtData", "X1"}, {"txtInto", "X5"}}, "", std::string(kNoConditionMessage)},
      {{{"txtData", "X1"}, {"txtInto", "X5"}, {"txtFormula", "col>0"}, {"chkTranspose", "1"}}, "",
       std::string(kColAndTransposeMessage)},
      {ByFactor({{"txtData", "X1"}, {"txtInto", "X5"}, {"cboFactor", "X3"}, {"txtFactorValue", "  "}}), "",
       std::string(kNoFactorValueMessage)},
      {{{"txtData", "X1"}, {"txtInto", "X5"}, {"txtFormula", "x1>0;QUIt"}}, "",
       "The condition cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtData", "X1"}, {"txtInto", "X5:REMove X1"}, {"txtFormula", "x1>0"}}, "",
       "The columns to select into cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  dialogues::testing::ExpectGolden(kSelectForm, rows, view);
}

TEST_F(SelectCommandTest, DataOfDifferentLengthsAreEmptied) {
  const CommandOutcome outcome =
      dialogues::testing::BuildFrom(kSelectForm, {{"txtData", "X1 X4"}, {"txtInto", "X5-X6"}, {"txtFormula", "x1>0"}}, view);
  EXPECT_EQ(outcome.focus, "txtData");
  EXPECT_TRUE(outcome.clearFocus);
}

TEST(SelectCommand, WithoutAFreeColumnToMarkTheLevelsNothingIsSent) {
  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
  files.Open(view, dialogues::testing::WorksheetWithColumns(std::vector<dialogues::testing::ColumnSpec>(12, {"", 10})));
  EXPECT_EQ(dialogues::testing::BuildFrom(kSelectForm,
                               ByFactor({{"txtData", "X1"}, {"txtInto", "X5"}, {"cboFactor", "X3"},
                                         {"txtFactorValue", "1"}}),
                               view)
                .refusal,
            kNoScratchColumnMessage);
}

// The highest free column X14 bears the user's name 'Later': the scratch column is X13 while it is
// free ("NAMe X14 'X14'" renamed it and REMove X14 emptied it), and X14 only when no other is,
// whose name comes back after the removal (REMove X14 used to wipe it).
TEST(SelectCommand, TheScratchColumnKeepsOffAUsersNameWhileAnotherColumnIsFree) {
  worksheet::Worksheet ws = SelectSample();
  ws.columns[13].name = "Later";
  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
  files.Open(view, ws);
  const Changes levels = ByFactor({{"txtData", "X1"}, {"cboFactor", "X3"}, {"txtFactorValue", "2"}});
  Changes intoFive = levels, intoAll = levels;
  intoFive.emplace("txtInto", "X5");
  intoAll.emplace("txtInto", "X5-X13");
  const GoldenRow rows[] = {
      {intoFive, "RECode X3 X13\r\n2 0\r\n\r\nNAMe X13 'X13'\r\nSELect X1;INTo X5;IF X13=0\r\nREMove X13"},
      {intoAll,
       "RECode X3 X14\r\n2 0\r\n\r\nNAMe X14 'X14'\r\nSELect X1;INTo X5-X13;IF X14=0\r\nREMove X14\r\n"
       "NAMe X14 'Later'"},
  };
  dialogues::testing::ExpectGolden(kSelectForm, rows, view);

  // X5 the only free column, which the new name 'sel' will take: no scratch column is left (X5 was
  // filled with the marks first, and the server then had no column for 'sel').
  for (std::size_t i = 5; i < ws.columns.size(); ++i) ws.columns[i].values = {1};
  files.Open(view, ws);
  Changes intoNew = levels;
  intoNew.emplace("txtInto", "'sel'");
  EXPECT_EQ(dialogues::testing::BuildFrom(kSelectForm, intoNew, view).refusal, kNoScratchColumnMessage);
}

}  // namespace
}  // namespace tolvar::dialogues::manage
