// The interpolation dialogue's command from its values over a worksheet: the worked example
// and the edge cases of each type of data as golden rows, the month lengths against a leap-year
// calendar, and the refusals.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/interpolate/tests/interpolate_worksheet.h"
#include "frontend/dialogues/climatic/interpolate/interpolate_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::climatic {
namespace {

using climatic::testing::Crowded;
using climatic::testing::Summaries;
using climatic::testing::SheetView;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// The Into boxes as the example has them, with the changes.
Changes Into89(Changes changes) {
  changes.emplace("cboInto", "X8");
  changes.emplace("cboInto2", "X9");
  return changes;
}
Changes Average(Changes changes) {
  changes.emplace("optMonth0", "0");
  changes.emplace("optMonth2", "1");
  return Into89(std::move(changes));
}
Changes Specified(Changes changes) {
  changes.emplace("optMonth0", "0");
  changes.emplace("optMonth1", "1");
  return Into89(std::move(changes));
}

Changes With(Changes changes, const Changes& more) {
  for (const auto& [key, value] : more) changes[key] = value;
  return changes;
}

class InterpolateCommandTest : public ::testing::Test {
 protected:
  SheetView sheet{Summaries()};
  SheetView crowded{Crowded()};
};

TEST_F(InterpolateCommandTest, MonthlyValuesTakeTheirMonthLengthsFromTheTable) {
  const GoldenRow kRows[] = {
      // The worked example: March, four values in X5, working column X40.
      {Into89({{"cboData", "X5"}, {"cboMonths", "March"}, {"txtnmonths", "4"}}),
       "ent X40;data   31  30  31  30\r\nSET X40X5 X9 X8:REMove X40\r\n"},
      // From November the table runs into the next year; February has 29 days.
      {Into89({{"cboData", "X5"}, {"cboMonths", "November"}, {"txtnmonths", "4"}}),
       "ent X40;data   30  31  31  29\r\nSET X40X5 X9 X8:REMove X40\r\n"},
      // The blank item after December is January of the second year.
      {Into89({{"cboData", "X5"}, {"cboMonths", ""}, {"txtnmonths", "3"}}),
       "ent X40;data   31  29  31\r\nSET X40X5 X9 X8:REMove X40\r\n"},
      // 3 and 12 months are the limits; a typed "3,0" is three.
      {Into89({{"cboData", "X5"}, {"txtnmonths", "3,0"}}), "ent X40;data   31  29  31\r\nSET X40X5 X9 X8:REMove X40\r\n"},
      {Into89({{"cboData", "X5"}, {"cboMonths", "December"}}),
       "ent X40;data   31  31  29  31  30  31  30  31  31  30  31  30\r\nSET X40X5 X9 X8:REMove X40\r\n"},
      // A named column by its name; the targets of the interpolation.
      {Into89({{"cboData", "X6(dekads)"}, {"txtnmonths", "3"}, {"optPeriod0", "0"}, {"optPeriod1", "1"}}),
       "ent X40;data   31  29  31\r\nSET X40'dekads' X9 X8;PENtade:REMove X40\r\n"},
      {Into89({{"cboData", "X5"}, {"txtnmonths", "3"}, {"optPeriod0", "0"}, {"optPeriod2", "1"}}),
       "ent X40;data   31  29  31\r\nSET X40X5 X9 X8;DECade:REMove X40\r\n"},
      // Specified periods: an empty or zero length is ten days, a typed "7,5" goes as 7.5.
      {Into89({{"cboData", "X5"}, {"txtnmonths", "3"}, {"optPeriod0", "0"}, {"optPeriod3", "1"}, {"txtPeriod", ""}}),
       "ent X40;data   31  29  31\r\nSET X40X5 X9 X8;PERiod 10:REMove X40\r\n"},
      {Into89({{"cboData", "X5"}, {"txtnmonths", "3"}, {"optPeriod0", "0"}, {"optPeriod3", "1"}, {"txtPeriod", "0"}}),
       "ent X40;data   31  29  31\r\nSET X40X5 X9 X8;PERiod 10:REMove X40\r\n"},
      {Into89({{"cboData", "X5"}, {"txtnmonths", "3"}, {"optPeriod0", "0"}, {"optPeriod3", "1"}, {"txtPeriod", "7,5"}}),
       "ent X40;data   31  29  31\r\nSET X40X5 X9 X8;PERiod 7.5:REMove X40\r\n"},
      // Any other length goes as typed, blanks and a number's own writing included.
      {Into89({{"cboData", "X5"}, {"txtnmonths", "3"}, {"optPeriod0", "0"}, {"optPeriod3", "1"}, {"txtPeriod", " 7.0"}}),
       "ent X40;data   31  29  31\r\nSET X40X5 X9 X8;PERiod  7.0:REMove X40\r\n"},
      // Into boxes chosen from their lists go in as references, never as the item text.
      {{{"cboData", "X5"}, {"txtnmonths", "3"}, {"cboInto", "X11(daily)"}, {"cboInto2", "X12(dayno)"}},
       "ent X40;data   31  29  31\r\nSET X40X5 X12 X11:REMove X40\r\n"},
      // With the graph: the mid-points go into the highest free column after the working one.
      {Into89({{"cboData", "X6(dekads)"}, {"txtnmonths", "3"}, {"Chkgraph", "1"}}),
       "ent X40;data   31  29  31\r\nSET X40'dekads' X9 X8;mid X39\r\n"
       "line 'dekads' 1 1 67\r\nsym 'dekads' 1 1 67\r\nline X8 1 1 64\r\nplot X8X9;ove 'dekads'X39\r\n"
       ":REMove X39\r\n:REMove X40\r\n"},
  };
  ExpectGolden(kInterpolateForm, kRows, *sheet);
}

TEST_F(InterpolateCommandTest, AveragesAndSpecifiedPeriods) {
  const GoldenRow kRows[] = {
      {Average({{"cboData", "X6(dekads)"}}), "ent X40;data 36(10)\r\nSET X40'dekads' X9 X8:REMove X40\r\n"},
      // Without the graph only the server reads the days of each period: the box's text goes as
      // typed, without the blanks around it.
      {Average({{"cboData", "X6"}, {"TxtAverage", " 7,5 "}}), "ent X40;data 36(7,5)\r\nSET X40X6 X9 X8:REMove X40\r\n"},
      {Average({{"cboData", "X6"}, {"TxtAverage", "10.0"}}), "ent X40;data 36(10.0)\r\nSET X40X6 X9 X8:REMove X40\r\n"},
      // The 36 mid-points of 36 ten-day periods, 5.5 to 355.5 in steps of 10; of seven-day ones 4 to 249.
      {Average({{"cboData", "X6(dekads)"}, {"Chkgraph", "1"}}),
       "ent X40;data 36(10)\r\nSET X40'dekads' X9 X8;mid X39\r\nent X39;data (5.5]355.5!10)\r\n"
       "line 'dekads' 1 1 67\r\nsym 'dekads' 1 1 67\r\nline X8 1 1 64\r\nplot X8X9;ove 'dekads'X39\r\n"
       ":REMove X39\r\n:REMove X40\r\n"},
      {Average({{"cboData", "X6"}, {"TxtAverage", "7"}, {"Chkgraph", "1"}}),
       "ent X40;data 36(7)\r\nSET X40X6 X9 X8;mid X39\r\nent X39;data (4]249!7)\r\n"
       "line X6 1 1 67\r\nsym X6 1 1 67\r\nline X8 1 1 64\r\nplot X8X9;ove X6X39\r\n:REMove X39\r\n:REMove X40\r\n"},
      // Specified: the lengths come from a column, so there is no working column.
      {Specified({{"cboData", "X6(dekads)"}, {"cboPeriod", "X7(days)"}}), "SET X7 'dekads' X9 X8\r\n"},
      {Specified({{"cboData", "X6"}, {"cboPeriod", "X7"}, {"optPeriod0", "0"}, {"optPeriod2", "1"}}),
       "SET X7 X6 X9 X8;DECade\r\n"},
      {Specified({{"cboData", "X6"}, {"cboPeriod", "X7"}, {"Chkgraph", "1"}}),
       "SET X7 X6 X9 X8;mid X40\r\nline X6 1 1 67\r\nsym X6 1 1 67\r\nline X8 1 1 64\r\nplot X8X9;ove X6X40\r\n"
       ":REMove X40\r\n"},
  };
  ExpectGolden(kInterpolateForm, kRows, *sheet);
}

TEST_F(InterpolateCommandTest, RefusalsSendNothing) {
  const std::string noWork(kInterpolateNoWorkColumnMessage);
  const std::string kAverageDays(kInterpolateAverageDaysMessage);
  const GoldenRow kRows[] = {
      {Into89({{"cboData", "X5"}, {"txtnmonths", "2"}}), "", std::string(kInterpolateTooFewMonthsMessage)},
      {Into89({{"cboData", "X5"}, {"txtnmonths", "13"}}), "", std::string(kInterpolateTooManyMonthsMessage)},
      {Into89({{"cboData", "X5"}, {"txtnmonths", ""}}), "", std::string(kInterpolateTooFewMonthsMessage)},
      {Average({{"cboData", "'dekads'"}}), "", std::string(kInterpolateNoColumnMessage)},
      {Average({{"cboData", ""}}), "", std::string(kInterpolateNoColumnMessage)},
      // The graph's mid-points are computed from the days of each period: a number above 0.
      {Average({{"cboData", "X6"}, {"TxtAverage", "0"}, {"Chkgraph", "1"}}), "", kAverageDays},
      {Average({{"cboData", "X6"}, {"TxtAverage", "-7"}, {"Chkgraph", "1"}}), "", kAverageDays},
      // Letters are no number of days: refused naming the box, never a default period or month count.
      {Average({{"cboData", "X6"}, {"TxtAverage", "ten"}, {"Chkgraph", "1"}}), "", "The days of each period must be a number"},
      {Into89({{"cboData", "X5"}, {"txtnmonths", "3x"}}), "", "The number of months must be a whole number"},
      // Only whole months have a meaning: a fraction is refused, never rounded.
      {Into89({{"cboData", "X5"}, {"txtnmonths", "3.5"}}), "", "The number of months must be a whole number"},
      {Into89({{"cboData", "X5"}, {"txtnmonths", "3"}, {"optPeriod0", "0"}, {"optPeriod3", "1"}, {"txtPeriod", "abc"}}), "",
       "The days of each period must be a number"},
      // Typed text that would end the command.
      {Into89({{"cboData", "X5:REMove X1"}}), "",
       "The data column cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Specified({{"cboData", "X6"}, {"cboPeriod", "X7;X1"}}), "",
       "The column of the periods' days cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Average({{"cboData", "X6"}, {"TxtAverage", "10)\r\nREMove X1"}}), "",
       "The days of each period cannot contain a line break"},
  };
  ExpectGolden(kInterpolateForm, kRows, *sheet);

  // Only X8 and X9 free, both taken by the results: no working column for monthly or average
  // data, nor a mid-point column for a graph; specified periods without a graph need none.
  const GoldenRow kCrowded[] = {
      {Into89({{"cboData", "X5"}, {"txtnmonths", "3"}}), "", noWork},
      {Average({{"cboData", "X5"}}), "", noWork},
      {Specified({{"cboData", "X5"}, {"cboPeriod", "X6"}, {"Chkgraph", "1"}}), "", noWork},
      {Specified({{"cboData", "X5"}, {"cboPeriod", "X6"}}), "SET X6 X5 X9 X8\r\n"},
  };
  ExpectGolden(kInterpolateForm, kCrowded, *crowded);

  // The same two free columns named and given by their names: neither is a working column (the
  // names were run together into one, which named neither, and the day numbers' column was
  // filled with month lengths and removed).
  worksheet::Worksheet named = Crowded();
  named.columns[7].name = "res";
  named.columns[8].name = "day";
  const GoldenRow kNamed[] = {
      {{{"cboData", "X5"}, {"txtnmonths", "3"}, {"cboInto", "'res'"}, {"cboInto2", "'day'"}}, "", noWork},
      {{{"cboData", "X5"}, {"txtnmonths", "3"}, {"cboInto", "'res'"}, {"cboInto2", "X9"}}, "", noWork},
  };
  const SheetView namedSheet{named};
  ExpectGolden(kInterpolateForm, kNamed, *namedSheet);
}

// A new name in a result box takes the lowest free column without a name, as the server gives it:
// that column is never a working column. 51 columns in use but X8 (empty, named 'res'), X9 and
// X51, and in the second worksheet X50.
TEST_F(InterpolateCommandTest, TheColumnOfANewResultNameIsNoWorkingColumn) {
  worksheet::Worksheet ws = climatic::testing::RainWorksheet({.years = 51, .columns = 51});
  for (const std::size_t free : {7, 8, 50}) ws.columns[free].values.clear();
  ws.columns[7].name = "res";
  const Changes kNewDay = {{"cboData", "X1"}, {"txtnmonths", "12"}, {"cboInto", "'res'"}, {"cboInto2", "'day'"}};
  const std::string kMonths = "ent X51;data   31  29  31  30  31  30  31  31  30  31  30  31\r\n";
  const std::string noWork(kInterpolateNoWorkColumnMessage);
  const GoldenRow kThreeFree[] = {
      {kNewDay, kMonths + "SET X51X1 'day' 'res':REMove X51\r\n"},
      // 'day' takes X9: no column is left for the mid-points.
      {With(kNewDay, {{"Chkgraph", "1"}}), "", noWork},
  };
  const SheetView three{ws};
  ExpectGolden(kInterpolateForm, kThreeFree, *three);

  // X51 is empty and named 'keep' by the user, the only column left for the month lengths: their
  // removal gives 'keep' back (":REMove X51" used to wipe it).
  ws.columns[50].name = "keep";
  const GoldenRow kKeep[] = {{kNewDay, kMonths + "SET X51X1 'day' 'res':REMove X51:NAMe X51 'keep'\r\n"}};
  const SheetView keep{ws};
  ExpectGolden(kInterpolateForm, kKeep, *keep);
  ws.columns[50].name.clear();

  ws.columns[49].values.clear();
  const GoldenRow kFourFree[] = {
      {With(kNewDay, {{"Chkgraph", "1"}}),
       kMonths +
           "SET X51X1 'day' 'res';mid X50\r\nline X1 1 1 67\r\nsym X1 1 1 67\r\nline 'res' 1 1 64\r\n"
           "plot 'res''day';ove X1X50\r\n:REMove X50\r\n:REMove X51\r\n"},
  };
  const SheetView four{ws};
  ExpectGolden(kInterpolateForm, kFourFree, *four);
}

// The lengths of twelve months from each first month equal a leap-year calendar's
// (common/tests/leap_calendar.py printed them).
TEST_F(InterpolateCommandTest, TwelveMonthsFromAnyMonthFollowALeapYearCalendar) {
  constexpr int kLeapMonthLengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  constexpr const char* kMonths[13] = {"January", "February", "March",     "April",   "May",      "June",    "July",
                                       "August",  "September", "October", "November", "December", ""};
  for (int first = 1; first <= 13; ++first) {
    std::string expected = "ent X40;data ";
    for (int i = 0; i < 12; ++i) expected += "  " + std::to_string(kLeapMonthLengths[(first - 1 + i) % 12]);
    expected += "\r\nSET X40X5 X9 X8:REMove X40\r\n";
    const CommandOutcome outcome = BuildFrom(kInterpolateForm, Into89({{"cboData", "X5"}, {"cboMonths", kMonths[first - 1]}}), *sheet);
    EXPECT_EQ(outcome.text, expected) << kMonths[first - 1];
  }
}

TEST_F(InterpolateCommandTest, TheWorksheetShowsTheLowestResultColumn) {
  const CommandOutcome outcome = BuildFrom(kInterpolateForm, Into89({{"cboData", "X5"}, {"txtnmonths", "4"}}), *sheet);
  ASSERT_TRUE(outcome.scrollTo);
  EXPECT_EQ(outcome.scrollTo->elements, "X8X9");
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
