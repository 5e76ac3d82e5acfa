// The join dates "JOIn" command from the form's values, a real worksheet and the program's facts,
// under the C locale and a "," locale: the starting date, the missing-value code and the
// new-worksheet frame.

#include <gtest/gtest.h>

#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/manage/common/tests/table_facts.h"
#include "frontend/dialogues/manage/join_dates/join_dates_command.h"
#include "frontend/dialogues/manage/join_dates/join_dates_form.h"
#include "frontend/dialogues/manage/join_dates/tests/join_years.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::GoldenRow;

// X1-X30 into X31 (dates into X32), unless the changes say otherwise.
Changes WithDates(Changes changes) {
  changes.insert({{"txtData", "X1-X30"}, {"cboInto", "X31"}, {"cboDate", "X32"}});
  return changes;
}
Changes OtherWorksheet(Changes changes) {
  changes.insert({{"optWs0", "0"}, {"optWs1", "1"}, {"cboInto", "X1"}, {"cboDate", "X2"}});
  return WithDates(std::move(changes));
}

TEST(JoinDatesCommand, Golden) {
  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
  files.Open(view, Years(30, 4));
  std::vector<GoldenRow> rows = {
      {WithDates({}), "JOIn X1-X30;INTo X31;OMIt -99.5"},
      {WithDates({{"chkDate", "1"}, {"dtFrom", "1961-03-01"}}), "JOIn X1-X30;INTo X31;OMIt -99.5;DATe X32 1961 3"},
      {WithDates({{"chkDate", "1"}, {"dtFrom", "1961-01-01"}}), "JOIn X1-X30;INTo X31;OMIt -99.5;DATe X32 1961"},
      {WithDates({{"chkDate", "1"}, {"dtFrom", "1961-03-15"}}), "JOIn X1-X30;INTo X31;OMIt -99.5;DATe X32 1961 3 15"},
      // A day in January needs its month before it: 15 January is not 1 January.
      {WithDates({{"chkDate", "1"}, {"dtFrom", "1961-01-15"}}), "JOIn X1-X30;INTo X31;OMIt -99.5;DATe X32 1961 1 15"},
      // Dates asked for but no column named: no ";DATe".
      {WithDates({{"chkDate", "1"}, {"cboDate", ""}}), "JOIn X1-X30;INTo X31;OMIt -99.5"},
      {OtherWorksheet({{"txtWsName", "new.wor"}, {"chkDate", "1"}}),
       "CLO;KEEP\r\nCREate @new.wor;LIKe @Rain.wor;COL 5 10980\r\n\r\nOPEn @Rain.wor:ded on\r\n"
       "JOIn X1-X30;INTo X1;OMIt -99.5;DATe X2 2000;File @new.wor\r\nOPEn @new.wor:DED on\r\n"},
      {OtherWorksheet({{"txtWsName", "new.wor"}, {"txtData", "X1, X3"}, {"txtColumns", "2"}}),
       "CLO;KEEP\r\nCREate @new.wor;LIKe @Rain.wor;COL 2 732\r\n\r\nOPEn @Rain.wor:ded on\r\n"
       "JOIn X1, X3;INTo X1;OMIt -99.5;File @new.wor\r\nOPEn @new.wor:DED on\r\n"},
      // The number of columns goes as typed, blanks included.
      {OtherWorksheet({{"txtWsName", "new.wor"}, {"txtData", "X1, X3"}, {"txtColumns", " 2.0"}}),
       "CLO;KEEP\r\nCREate @new.wor;LIKe @Rain.wor;COL  2.0 732\r\n\r\nOPEn @Rain.wor:ded on\r\n"
       "JOIn X1, X3;INTo X1;OMIt -99.5;File @new.wor\r\nOPEn @new.wor:DED on\r\n"},
      {OtherWorksheet({{"txtWsName", "new.wor"}, {"txtData", "X1, X3"}, {"txtColumns", "2,0"}}),
       "CLO;KEEP\r\nCREate @new.wor;LIKe @Rain.wor;COL 2 732\r\n\r\nOPEn @Rain.wor:ded on\r\n"
       "JOIn X1, X3;INTo X1;OMIt -99.5;File @new.wor\r\nOPEn @new.wor:DED on\r\n"},
      {OtherWorksheet({{"txtWsName", "old.wor"}}), "JOIn X1-X30;INTo X1;OMIt -99.5;File @old.wor\r\nOPEn @old.wor:DED on\r\n"},
      // Refused.
      {OtherWorksheet({{"txtWsName", " "}}), "", std::string(kNoNewWorksheetMessage)},
  };
  // The columns of a new worksheet: a whole number from 1 to 127.
  for (const std::string columns : {"", "0", "128", "2.5", "5;QUIt"})
    rows.push_back({OtherWorksheet({{"txtWsName", "new.wor"}, {"txtColumns", columns}}), "",
                    std::string(kNewWorksheetColumnsMessage)});
  dialogues::testing::ExpectGolden(kJoinDatesForm, rows, view, TableFacts());
  EXPECT_EQ(dialogues::testing::BuildFrom(kJoinDatesForm, OtherWorksheet({{"txtWsName", "a;b.wor"}}), view, TableFacts())
                .refusal.substr(0, 23),
            "The worksheet name a;b.");
}

}  // namespace
}  // namespace tolvar::dialogues::manage
