// The shift command from the form's values and the program's facts (the "Other" worksheet), under
// the C locale and a "," locale; what it refuses, and the question before writing into a file
// that exists.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/manage/common/tests/table_facts.h"
#include "frontend/dialogues/manage/shift/shift_command.h"
#include "frontend/dialogues/manage/shift/shift_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::HasSubstr;
using dialogues::testing::Changes;
using dialogues::testing::GoldenRow;

// X1-X30 into X31-X61 from January to July, unless the changes say otherwise.
Changes ShiftWith(Changes changes) {
  changes.insert({{"txtData", "X1-X30"}, {"txtInto", "X31-X61"}, {"cboOriginalMonth", "January"},
                  {"cboStartMonth", "July"}});
  return changes;
}
Changes ByDays(Changes changes) {
  changes.insert({{"optMonth", "0"}, {"optDays", "1"}});
  return ShiftWith(std::move(changes));
}
Changes Other(Changes changes) {
  changes.insert({{"optWs0", "0"}, {"optWs1", "1"}, {"txtInto", "X1-X31"}});
  return ShiftWith(std::move(changes));
}

TEST(ShiftCommand, Golden) {
  const GoldenRow rows[] = {
      {ShiftWith({}), "SHIft X1-X30;INTo X31-X61;MONth 7;FIRst;LASt"},
      {ShiftWith({{"cboStartMonth", "October"}, {"cboOriginalMonth", "April"}}),
       "SHIft X1-X30;INTo X31-X61;MONth 10;ORIg 4;FIRst;LASt"},
      {ByDays({{"txtDays", "10"}}), "SHIft X1-X30;INTo X31-X61;ROWs 10;FIRst;LASt"},
      // Days to the nearest whole number, halves to the even one, "," or "." typed.
      {ByDays({{"txtDays", "2,5"}}), "SHIft X1-X30;INTo X31-X61;ROWs 2;FIRst;LASt"},
      {ByDays({{"txtDays", "3.5"}, {"chkFirst", "0"}, {"chkLast", "0"}}), "SHIft X1-X30;INTo X31-X61;ROWs 4"},
      {ShiftWith({{"chkFirst", "0"}}), "SHIft X1-X30;INTo X31-X61;MONth 7;LASt"},
      // Another worksheet: a new file is created like the current one, titled after it.
      {Other({{"txtWorksheetName", " new.wor "}}),
       "CLO;KEEP\r\nCREate @new.wor;LIKe @Rain.wor;TITle \"Rain starting from July\"\r\nOPEn @Rain.wor:ded on\r\n"
       "SHIft X1-X30;INTo X1-X31;MONth 7;FIRst;LASt;FILe @new.wor\r\nOPEn @new.wor:DED on"},
      {Other({{"optMonth", "0"}, {"optDays", "1"}, {"txtWorksheetName", "new.wor"}, {"txtDays", "10"}}),
       "CLO;KEEP\r\nCREate @new.wor;LIKe @Rain.wor;TITle \"Rain shifted by 10 days\"\r\nOPEn @Rain.wor:ded on\r\n"
       "SHIft X1-X30;INTo X1-X31;ROWs 10;FIRst;LASt;FILe @new.wor\r\nOPEn @new.wor:DED on"},
      // A file that exists takes the result as it is.
      {Other({{"txtWorksheetName", "old.wor"}}),
       "SHIft X1-X30;INTo X1-X31;MONth 7;FIRst;LASt;FILe @old.wor\r\nOPEn @old.wor:DED on"},
      // Refused.
      {ShiftWith({{"txtInto", ""}}), "", std::string(kNoResultColumnsMessage)},
      {ByDays({{"txtDays", ""}}), "", std::string(kNoDaysMessage)},
      {ByDays({{"txtDays", "0,4"}}), "", std::string(kNoDaysMessage)},
      {ByDays({{"txtDays", "-3"}}), "", std::string(kNoDaysMessage)},
      {ByDays({{"txtDays", "ten"}}), "", std::string(kNoDaysMessage)},
      {ByDays({{"txtDays", "1e300"}}), "", std::string(kNoDaysMessage)},
      // A blank name under "Other" gets the message of the frame.
      {Other({{"txtWorksheetName", "   "}}), "", std::string(kNoNewWorksheetMessage)},
      {Other({{"txtWorksheetName", "gone/new.wor"}}), "",
       "The worksheet gone/new.wor cannot be created: its folder does not exist"},
      {Other({{"txtWorksheetName", "odd/new.wor"}}), "",
       "The worksheet odd/new.wor cannot be named in a command: no alias can be made"},
      {ShiftWith({{"txtData", "X1-X30:QUIt"}}), "",
       "The data to be shifted cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  dialogues::testing::ExpectGolden(kShiftForm, rows, dialogues::testing::NoWorksheet(), TableFacts());
}

TEST(ShiftCommand, ScrollsToTheTargetsAndAsksBeforeWritingIntoAFileThatExists) {
  const std::pair<Changes, std::string> cases[] = {
      {ShiftWith({}), ""},
      {Other({{"txtWorksheetName", "new.wor"}}), ""},
      {Other({{"txtWorksheetName", " old.wor"}}), OverwriteQuestion("old.wor")},
  };
  for (const auto& [changes, question] : cases) {
    const CommandOutcome outcome = dialogues::testing::BuildFrom(kShiftForm, changes, dialogues::testing::NoWorksheet(), TableFacts());
    EXPECT_EQ(outcome.question, question);
    ASSERT_TRUE(outcome.scrollTo);
    EXPECT_EQ(outcome.scrollTo->elements, changes.at("txtInto"));
  }
}

TEST(ShiftCommand, AFileNameACommandCannotCarryIsRefusedWhole) {
  for (const std::string name : {"new:QUIt.wor", "new;LIKe.wor", "folder/a b.wor"}) {
    const CommandOutcome outcome =
        dialogues::testing::BuildFrom(kShiftForm, Other({{"txtWorksheetName", name}}), dialogues::testing::NoWorksheet(), TableFacts());
    EXPECT_THAT(outcome.refusal, HasSubstr("cannot be used")) << name;
    EXPECT_EQ(outcome.text, "");
  }
}

TEST(ShiftCommand, ResultColumnsAndTheOkRule) {
  EXPECT_EQ(ShiftResultColumns(3, true, true), 4);
  EXPECT_EQ(ShiftResultColumns(3, false, false), 2);
  EXPECT_EQ(ShiftResultColumns(0, true, true), -1);
  const std::pair<Changes, bool> cases[] = {
      {ShiftWith({}), true},
      {ShiftWith({{"cboStartMonth", "January"}}), false},  // the same month twice
      {ByDays({{"cboStartMonth", "January"}}), true},  // days need no second month
      {ShiftWith({{"txtInto", ""}}), false},
  };
  for (const auto& [changes, ready] : cases) EXPECT_EQ(ShiftReady(dialogues::testing::ValuesFrom(kShiftForm, changes)), ready);
}

}  // namespace
}  // namespace tolvar::dialogues::manage
