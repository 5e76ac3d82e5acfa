// The split dates "SPLit" command from the form's values, a real worksheet and the program's
// facts, under the C locale and a "," locale, with the worked example and the new-worksheet
// frame; the count of result columns.

#include <gtest/gtest.h>

#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/manage/common/tests/table_facts.h"
#include "frontend/dialogues/manage/split_dates/split_dates_command.h"
#include "frontend/dialogues/manage/split_dates/split_dates_form.h"
#include "frontend/dialogues/manage/split_dates/tests/daily_columns.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::GoldenRow;

TEST(SplitColumnCount, TypedOrWorkedOut) {
  EXPECT_EQ(SplitColumnCount("", 3653), 11);
  EXPECT_EQ(SplitColumnCount("", 366), 2);
  EXPECT_EQ(SplitColumnCount("0", 367), 3);
  EXPECT_EQ(SplitColumnCount("", 0), 0);
  EXPECT_EQ(SplitColumnCount("4", 3653), 4);
  EXPECT_EQ(SplitColumnCount("4,5", 3653), 4);
  EXPECT_EQ(SplitColumnCount("many", 366), 2);
  EXPECT_EQ(SplitColumnCount("1e300", 366), 2);
}

// Rain by its dates from July into X3-X13, unless the changes say otherwise.
Changes SplitDatesWith(Changes changes) {
  changes.insert({{"cboValues", "X1(Rain)"}, {"cboDate", "X2(Date)"}, {"cboMonth", "July"}, {"txtInto", "X3-X13"}});
  return changes;
}
Changes SplitDatesOther(Changes changes) {
  changes.insert({{"optWs0", "0"}, {"optWs1", "1"}, {"txtInto", "X1-X11"}});
  return SplitDatesWith(std::move(changes));
}

TEST(SplitDatesCommand, Golden) {
  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
  files.Open(view, Daily(3653, 12));
  const GoldenRow rows[] = {
      {SplitDatesWith({}), "SPLit 'Rain';INTo X3-X13;DATe 'Date' 7"},
      {SplitDatesWith({{"cboMonth", "January"}}), "SPLit 'Rain';INTo X3-X13;DATe 'Date'"},
      {SplitDatesWith({{"cboValues", "X1"}, {"cboDate", "X2"}}), "SPLit X1;INTo X3-X13;DATe X2 7"},
      // A new worksheet: the worked-out (or typed) count of columns of 366 rows.
      {SplitDatesOther({{"txtWsName", "new.wor"}}),
       "CLO;KEEP\r\nCREate @new.wor;LIKe @Rain.wor;COL 11 366\r\n\r\nOPEn @Rain.wor:ded on\r\n"
       "SPLit 'Rain';INTo X1-X11;DATe 'Date' 7;File @new.wor\r\nOPEn @new.wor:DED on\r\n"},
      {SplitDatesOther({{"txtWsName", "new.wor"}, {"txtColumns", "4"}}),
       "CLO;KEEP\r\nCREate @new.wor;LIKe @Rain.wor;COL 4 366\r\n\r\nOPEn @Rain.wor:ded on\r\n"
       "SPLit 'Rain';INTo X1-X11;DATe 'Date' 7;File @new.wor\r\nOPEn @new.wor:DED on\r\n"},
      // Empty or 0 means worked out; a count goes to its nearest whole number; letters are refused.
      {SplitDatesOther({{"txtWsName", "new.wor"}, {"txtColumns", "0"}}),
       "CLO;KEEP\r\nCREate @new.wor;LIKe @Rain.wor;COL 11 366\r\n\r\nOPEn @Rain.wor:ded on\r\n"
       "SPLit 'Rain';INTo X1-X11;DATe 'Date' 7;File @new.wor\r\nOPEn @new.wor:DED on\r\n"},
      {SplitDatesOther({{"txtWsName", "new.wor"}, {"txtColumns", " 4,4 "}}),
       "CLO;KEEP\r\nCREate @new.wor;LIKe @Rain.wor;COL 4 366\r\n\r\nOPEn @Rain.wor:ded on\r\n"
       "SPLit 'Rain';INTo X1-X11;DATe 'Date' 7;File @new.wor\r\nOPEn @new.wor:DED on\r\n"},
      {SplitDatesOther({{"txtWsName", "new.wor"}, {"txtColumns", "4x"}}), "", "The number of output columns must be a number"},
      {SplitDatesOther({{"txtWsName", "old.wor"}}), "SPLit 'Rain';INTo X1-X11;DATe 'Date' 7;File @old.wor\r\nOPEn @old.wor:DED on\r\n"},
      // A blank name gets the shift dialogue's message.
      {SplitDatesOther({{"txtWsName", ""}}), "", std::string(kNoNewWorksheetMessage)},
  };
  dialogues::testing::ExpectGolden(kSplitDatesForm, rows, view, TableFacts());
  // A name holding ":" is refused.
  EXPECT_NE(dialogues::testing::BuildFrom(kSplitDatesForm, SplitDatesOther({{"txtWsName", "new:OPEn.wor"}}), view, TableFacts()).refusal,
            "");
}

}  // namespace
}  // namespace tolvar::dialogues::manage
