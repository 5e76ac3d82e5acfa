// The climatic columns "MAKe" line from the form's values and a real worksheet, under the C
// locale and a "," locale, with the worked examples; its refusals and what each period shows.

#include <gtest/gtest.h>

#include "frontend/dialogues/manage/add_factor/make_command.h"
#include "frontend/dialogues/manage/add_factor/make_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::GoldenRow;

Changes Period(int index, Changes more = {}) {
  for (int i = 0; i <= 6; ++i) more["optPeriod" + std::to_string(i)] = i == index ? "1" : "0";
  return more;
}
Changes FromDates(Changes changes) {
  changes.insert({{"optMethod0", "0"}, {"optMethod1", "1"}, {"cboDate", "X1(Date)"}});
  return changes;
}

class MakeCommandTest : public ::testing::Test {
 protected:
  // X1 dates, X2 data, X3 onwards free; two label columns of 20 rows.
  void SetUp() override {
    files.Open(view, dialogues::testing::WorksheetWithColumns({{"Date", 366}, {"", 366}, {"", 0}, {"", 0}}));
  }
  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
};

TEST_F(MakeCommandTest, Golden) {
  const GoldenRow rows[] = {
      {{}, "MAKe 'Month';MON"},
      {{{"chkLabel", "1"}, {"cboLabel", "L1"}}, "MAKe 'Month' L1;MON"},
      {{{"cboMonths", "July"}}, "MAKe 'Month';STArt 7;MON 12"},
      {Period(1, {{"cboInto", "'Dekad'"}, {"txtPeriod", "36"}}), "MAKe 'Dekad';DEC"},
      {Period(1, {{"cboInto", "'Dekad'"}, {"txtPeriod", "18"}}), "MAKe 'Dekad';DEC 18"},
      {Period(2, {{"cboInto", "'Week'"}, {"txtPeriod", "52"}, {"cboMonths", "March"}}), "MAKe 'Week';STArt 3;WEE 52"},
      {Period(3, {{"cboInto", "'Pentad'"}, {"txtPeriod", "73"}}), "MAKe 'Pentad';PEN"},
      {Period(4, {{"cboInto", "'Day'"}, {"txtPeriod", "6"}}), "MAKe 'Day';DOY 6"},
      {Period(5, {{"cboInto", "'Daymon'"}}), "MAKe 'Daymon';DOM"},
      // The count goes as typed, blanks included; one typed with "," goes with its number.
      {Period(1, {{"cboInto", "'Dekad'"}, {"txtPeriod", "18,0"}}), "MAKe 'Dekad';DEC 18"},
      {Period(1, {{"cboInto", "'Dekad'"}, {"txtPeriod", "18.0"}}), "MAKe 'Dekad';DEC 18.0"},
      {Period(1, {{"cboInto", "'Dekad'"}, {"txtPeriod", " 18"}}), "MAKe 'Dekad';DEC  18"},
      {Period(1, {{"cboInto", "'Dekad'"}, {"txtPeriod", "36.0"}}), "MAKe 'Dekad';DEC"},
      // An empty count sends none, also for a year that starts later.
      {Period(1, {{"cboInto", "'Dekad'"}, {"txtPeriod", ""}}), "MAKe 'Dekad';DEC"},
      {{{"cboMonths", "July"}, {"txtPeriod", ""}}, "MAKe 'Month';STArt 7;MON"},
      {Period(1, FromDates({{"cboInto", "'Dekad'"}})), "MAKe 'Dekad';DEC;DATe X1"},
      {Period(6, FromDates({{"cboInto", "X3"}, {"txtPeriod", "0"}})), "MAKe X3;YEA;DATe X1"},
      {{{"cboInto", "'Mon;th'"}}, "MAKe 'Mon;th';MON"},  // inside apostrophes
      // Refused.
      {{{"chkLabel", "1"}, {"cboLabel", "L1"}, {"txtPeriod", "51"}}, "", std::string(kLabelsTooShortMessage)},
      {{{"optMethod0", "0"}, {"optMethod1", "1"}, {"cboDate", " "}}, "", std::string(kNoDateColumnMessage)},
      {{{"txtPeriod", "twelve"}}, "", "The number of periods must be a whole number from -2147483648 to 2147483647"},
      {{{"txtPeriod", "11.5"}}, "", "The number of periods must be a whole number from -2147483648 to 2147483647"},
      {{{"cboInto", "X5:QUIt"}}, "", "The column to save into cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  dialogues::testing::ExpectGolden(kMakeForm, rows, view);
  // The worksheet shows the lower of the named column and the first free one.
  EXPECT_EQ(dialogues::testing::BuildFrom(kMakeForm, {}, view).scrollTo->elements, "X3");
  EXPECT_EQ(dialogues::testing::BuildFrom(kMakeForm, {{"cboInto", "X4"}}, view).scrollTo->elements, "X3");
}

TEST(MakeForm, TheCountAndTheLabelColumnShowForTheirPeriods) {
  struct Case {
    Changes changes;
    bool periods, months, label;
  };
  const Case cases[] = {
      {{}, true, false, false},
      {{{"chkLabel", "1"}}, true, false, true},
      {Period(3, {{"chkLabel", "1"}}), true, false, true},
      {Period(4, {{"chkLabel", "1"}}), false, true, false},
      {Period(5), false, true, false},
      {FromDates({}), false, false, false},
      {Period(6, FromDates({{"chkLabel", "1"}})), false, false, true},
  };
  for (const Case& c : cases) {
    const ControlValues values = dialogues::testing::ValuesFrom(kMakeForm, c.changes);
    EXPECT_EQ(ShowsNumberOfPeriods(values), c.periods);
    EXPECT_EQ(ShowsNumberOfMonths(values), c.months);
    EXPECT_EQ(ShowsLabelColumn(values), c.label);
  }
}

}  // namespace
}  // namespace tolvar::dialogues::manage
