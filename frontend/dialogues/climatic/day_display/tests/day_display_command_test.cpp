// The daily display's command from its values over a climatic worksheet of 30 years (X1-X30,
// 366 days each, X31-X100 empty): the worked example and the edge cases of the tables, the
// graph lines with the day numbers and the month boundaries, and the refusals.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/day_display/day_display_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using testing::RainWorksheet;
using testing::SheetView;

// The data with the changes; Tables ticked unless the changes say otherwise.
Changes Show(std::string data, Changes changes = {}) {
  changes.emplace("txtData", std::move(data));
  return changes;
}
// Graphs only, of the data.
Changes Graph(std::string data, Changes changes = {}) {
  changes.emplace("chkday", "0");
  changes.emplace("chkplot", "1");
  return Show(std::move(data), std::move(changes));
}
// The starting months: data from `m`, the table from `d`, and the number of months.
Changes Starting(const char* m, const char* d, const char* months, Changes changes = {}) {
  changes.emplace("chkLayout", "1");
  changes.emplace("cboMonths", m);
  changes.emplace("cboDisplay", d);
  changes.emplace("txtPeriod", months);
  return changes;
}

constexpr char kDay[] = "ENTer 'Day';data (1]366)\r\n";
// The month boundaries of a year from January, in X100.
constexpr char kJanuaryBoundaries[] =
    "REM X100\r\nENTer X100;data  31  60  91  121  152  182  213  244  274  305  335  366 \r\n";

worksheet::Worksheet WithColumn(worksheet::Worksheet ws, std::size_t column, std::string name, std::int32_t values) {
  worksheet::Column& c = ws.columns[column - 1];
  c.name = std::move(name);
  c.type = worksheet::kVariate;
  c.values.clear();
  for (std::int32_t i = 1; i <= values; ++i) c.values.push_back(i);
  return ws;
}

class DayDisplayCommandTest : public ::testing::Test {
 protected:
  SheetView rain{RainWorksheet()};
};

TEST_F(DayDisplayCommandTest, TablesAsTheExampleAndTheEdgeCasesWriteThem) {
  const GoldenRow kRows[] = {
      // The worked example: Maximum and Mean, data from January, the table from April for 12
      // months, which the rest of the year cuts to 9; the low code 0 as the box starts.
      {Show("X1-X3", Starting("January", "April", "12", {{"chkSummary", "1"}, {"chkMax", "1"}, {"chkMean", "1"}})),
       "day X1-X3;max ;mea ;fro  4;mon  9;cod 0"},
      {Show("X1", {{"txtLo", ""}}), "day X1"},
      {Show("X1"), "day X1;cod 0"},
      {Show("X1", Starting("January", "January", "12")), "day X1;cod 0"},
      {Show("X1", Starting("March", "March", "12")), "day X1;fir  3;fro  3;mon  12;cod 0"},
      {Show("X1", Starting("January", "April", "")), "day X1;fro  4;mon  9;cod 0"},
      {Show("X1", Starting("January", "April", "5")), "day X1;fro  4;mon  5;cod 0"},
      {Show("X1", Starting("March", "January", "12")), "day X1;fir  3;fro  1;mon  12;cod 0"},
      {Show("X1", Starting("January", "March", "0")), "day X1;fro  3;mon  10;cod 0"},
      // The blank item after December stands for the start month (January here).
      {Show("X1", Starting(" ", "April", "12")), "day X1;fro  4;mon  9;cod 0"},
      // The month boxes count only with Starting month ticked.
      {Show("X1", {{"cboMonths", "March"}, {"cboDisplay", "May"}}), "day X1;cod 0"},
      // Summaries in their fixed order, only with Summaries ticked; a count needs its box.
      {Show("X1", {{"chkSummary", "1"}, {"chkSum", "1"}, {"chkMin", "1"}, {"chkMean", "1"}, {"chkMax", "1"},
                   {"chkCount", "1"}, {"txtCount", "10"}}),
       "day X1;cou 10;max ;mea ;min ;sum ;cod 0"},
      {Show("X1", {{"chkSummary", "1"}, {"chkCount", "1"}, {"txtCount", ""}}), "day X1;cod 0"},
      {Show("X1", {{"chkSummary", "0"}, {"chkMax", "1"}, {"chkCount", "1"}, {"txtCount", "5:QUIt"}}), "day X1;cod 0"},
      // Coding: the high code only after a low one; the codes as typed, for the server to read
      // (a decimal comma included: only the server reads them).
      {Show("X1", {{"txtLo", "0"}, {"txtHi", "50"}}), "day X1;cod 0 50"},
      {Show("X1", {{"txtLo", ""}, {"txtHi", "50"}}), "day X1"},
      {Show("X1", {{"txtLo", "0,5"}, {"txtHi", "99,9"}}), "day X1;cod 0,5 99,9"},
      {Show("X1", {{"txtLo", "0.0"}, {"txtHi", " 1E2"}}), "day X1;cod 0.0  1E2"},
      {Show("X1", {{"chkSummary", "1"}, {"chkCount", "1"}, {"txtCount", "2.50"}}), "day X1;cou 2.50;cod 0"},
      // Decimals and the conversion factor count by their value: 1 adds nothing; other values go
      // as typed, a decimal comma as a point since their value is read.
      {Show("X1", {{"txtFixed", "1"}, {"txtTimes", "1.0"}}), "day X1;cod 0"},
      {Show("X1", {{"txtFixed", "1,0"}, {"txtTimes", ""}}), "day X1;cod 0"},
      {Show("X1", {{"txtFixed", "2"}, {"txtTimes", "25,4"}}), "day X1;cod 0;fix 2;times 25.4"},
      {Show("X1", {{"txtFixed", "0"}, {"txtTimes", "0.0394"}}), "day X1;cod 0;fix 0;times 0.0394"},
      {Show("X1", {{"txtFixed", " 2"}, {"txtTimes", "25.40"}}), "day X1;cod 0;fix  2;times 25.40"},
  };
  ExpectGolden(kDayDisplayForm, kRows, *rain);
}

TEST_F(DayDisplayCommandTest, GraphsMakeTheDayColumnOnceAndDrawTheMonthBoundaries) {
  const std::string kIndividual = std::string("\r\n") + kDay + kJanuaryBoundaries +
                                  "LINe X1  2 1 1\r\nPLOt X1 'Day' ;nol;vref x100\r\n"
                                  "LINe X2  2 1 1\r\nPLOt X2 'Day' ;nol;vref x100\r\n"
                                  "LINe X3  2 1 1\r\nPLOt X3 'Day' ;nol;vref x100\r\nREMove X100";
  const GoldenRow kRows[] = {
      {Graph("X1-X3"), kIndividual},
      {Graph("X1-X3", {{"optSingle0", "0"}, {"optSingle1", "1"}}),
       std::string("\r\n") + kDay + kJanuaryBoundaries +
           "LINe X1  2 1  1\r\nLINe X2  2 1  2\r\nLINe X3  2 1  3\r\nPLOt X1-X3 'Day' ;vref x100\r\nREMove X100"},
      // Tables and graphs in one submission.
      {Show("X1-X3", {{"chkplot", "1"}}), "day X1-X3;cod 0" + kIndividual},
      // Line type by the chosen button's index; the y axis when both ends are given; the
      // reference lines as typed; the month lines from the month the data start in.
      {Graph("X2", {{"optPoints2", "0"}, {"optPoints0", "1"}, {"optY0", "0"}, {"optY1", "1"}, {"txtYlo", "0"},
                    {"txtYhi", "120,5"}, {"cboHref", "20 40 60 80 100"}}),
       std::string("\r\n") + kDay + kJanuaryBoundaries +
           "LINe X2  0 1 1\r\nPLOt X2 'Day' ;nol;YAXis 0 120,5;href 20 40 60 80 100;vref x100\r\nREMove X100"},
      {Graph("X2", {{"optPoints2", "0"}, {"optPoints0", "1"}, {"optY0", "0"}, {"optY1", "1"}, {"txtYlo", "-5.0"},
                    {"txtYhi", " 120"}}),
       std::string("\r\n") + kDay + kJanuaryBoundaries +
           "LINe X2  0 1 1\r\nPLOt X2 'Day' ;nol;YAXis -5.0  120;vref x100\r\nREMove X100"},
      {Graph("X2", {{"optPoints2", "0"}, {"optPoints1", "1"}, {"optY0", "0"}, {"optY1", "1"}, {"txtYlo", "0"},
                    {"txtYhi", ""}, {"cboHref", "  "}}),
       std::string("\r\n") + kDay + kJanuaryBoundaries + "LINe X2  1 1 1\r\nPLOt X2 'Day' ;nol;vref x100\r\nREMove X100"},
      {Graph("X1", {{"cboMonths", "March"}}),
       std::string("\r\n") + kDay +
           "REM X100\r\nENTer X100;data  31  61  92  122  153  184  214  245  275  306  337  366 \r\n"
           "LINe X1  2 1 1\r\nPLOt X1 'Day' ;nol;vref x100\r\nREMove X100"},
  };
  ExpectGolden(kDayDisplayForm, kRows, *rain);
}

// Worksheets other than the plain 30 years: a 'Day' column already there, a first column given
// by name or short, the last column holding data, no free column for the boundaries.
TEST_F(DayDisplayCommandTest, TheDayColumnAndTheBoundaryColumnFollowTheWorksheet) {
  const SheetView withDay{WithColumn(RainWorksheet(), 31, "day", 366)};
  const GoldenRow kWithDay[] = {
      {Graph("X1"), "\r\n" + std::string(kJanuaryBoundaries) + "LINe X1  2 1 1\r\nPLOt X1 'Day' ;nol;vref x100\r\nREMove X100"},
  };
  ExpectGolden(kDayDisplayForm, kWithDay, *withDay);

  // A first column given by name is measured by its name (it used to give "(1]0)" and no
  // month lines); one of 57 days covers one month: no month lines.
  const SheetView named{WithColumn(WithColumn(RainWorksheet(), 40, "Rain91", 366), 41, "Short", 57)};
  const GoldenRow kNamed[] = {
      {Graph("'Rain91' X2"), std::string("\r\n") + kDay + kJanuaryBoundaries +
                                 "LINe 'Rain91'  2 1 1\r\nPLOt 'Rain91' 'Day' ;nol;vref x100\r\n"
                                 "LINe X2  2 1 1\r\nPLOt X2 'Day' ;nol;vref x100\r\nREMove X100"},
      {Graph("'short'"), "\r\nENTer 'Day';data (1]57)\r\nLINe 'short'  2 1 1\r\nPLOt 'short' 'Day' ;nol\r\n"},
      // A first element that names no column: no day numbers to make, no month lines.
      {Graph("'Nothing'"), "\r\nLINe 'Nothing'  2 1 1\r\nPLOt 'Nothing' 'Day' ;nol\r\n"},
  };
  ExpectGolden(kDayDisplayForm, kNamed, *named);

  // The last column holds data: the boundaries go into the highest free one, X99 (the last
  // column used to be emptied whatever it held).
  const SheetView lastUsed{WithColumn(RainWorksheet(), 100, "", 12)};
  const GoldenRow kLastUsed[] = {
      {Graph("X1"), std::string("\r\n") + kDay +
                        "REM X99\r\nENTer X99;data  31  60  91  121  152  182  213  244  274  305  335  366 \r\n"
                        "LINe X1  2 1 1\r\nPLOt X1 'Day' ;nol;vref x99\r\nREMove X99"},
  };
  ExpectGolden(kDayDisplayForm, kLastUsed, *lastUsed);

  // One free column, which the server makes 'Day': no month lines, no ";vref", and a note.
  const SheetView full{RainWorksheet({.years = 30, .columns = 31})};
  const CommandOutcome outcome = BuildFrom(kDayDisplayForm, Graph("X1"), *full);
  EXPECT_EQ(outcome.text, std::string("\r\n") + kDay + "LINe X1  2 1 1\r\nPLOt X1 'Day' ;nol\r\n");
  ASSERT_EQ(outcome.notes.size(), 1u);
  EXPECT_EQ(outcome.notes[0].text, kNoBoundaryColumnNote);
  EXPECT_THAT(BuildFrom(kDayDisplayForm, Graph("X1"), *rain).notes, IsEmpty());
}

// 'Day' goes where the server puts a new name; the month boundaries keep off it and off a column
// that bears a user's name while another column is free.
TEST_F(DayDisplayCommandTest, MonthBoundariesKeepOffTheDayColumnAndTheUsersNames) {
  const auto graph = [](const std::string& c, const std::string& givenBack = {}) {
    return std::string("\r\n") + kDay + "REM X" + c + "\r\nENTer X" + c +
           ";data  31  60  91  121  152  182  213  244  274  305  335  366 \r\n" +
           "LINe X1  2 1 1\r\nPLOt X1 'Day' ;nol;vref x" + c + "\r\nREMove X" + c + givenBack;
  };
  // X12 empty and named 'foo', X13 free: the server makes 'Day' in X13, so the boundaries take X12,
  // the only column left (they used to take X13 and empty the day numbers), and give 'foo' back
  // after their removal.
  const SheetView gap{testing::NamedGapWorksheet()};
  const GoldenRow kGap[] = {{Graph("X1"), graph("12", "\r\nNAMe X12 'foo'")}};
  ExpectGolden(kDayDisplayForm, kGap, *gap);
  // Only X11 and X20, named 'bar', are empty: 'Day' takes X11 and the boundaries X20, which gets
  // 'bar' back after their removal.
  const SheetView lastNamed{
      WithColumn(WithColumn(RainWorksheet({.years = 20, .columns = 20}), 11, "", 0), 20, "bar", 0)};
  const GoldenRow kLastNamed[] = {{Graph("X1"), graph("20", "\r\nNAMe X20 'bar'")}};
  ExpectGolden(kDayDisplayForm, kLastNamed, *lastNamed);
  // The highest empty column X100 bears the user's name 'foo': the boundaries take X99 (REM X100
  // used to remove the name).
  const SheetView namedLast{WithColumn(RainWorksheet(), 100, "foo", 0)};
  const GoldenRow kNamedLast[] = {{Graph("X1"), graph("99")}};
  ExpectGolden(kDayDisplayForm, kNamedLast, *namedLast);
  // The only empty column bears a name: the server has no column for 'Day', so the graphs alone are
  // refused and the tables go without them, saying why (ENTer 'Day' was sent, and refused by the
  // server).
  worksheet::Worksheet full = RainWorksheet({.years = 30, .columns = 31});
  full.columns[30].name = "foo";
  const SheetView noneWithoutName{full};
  EXPECT_EQ(BuildFrom(kDayDisplayForm, Graph("X1"), *noneWithoutName).refusal, kNoDayColumnNote);
  const CommandOutcome tables = BuildFrom(kDayDisplayForm, Graph("X1", {{"chkday", "1"}}), *noneWithoutName);
  EXPECT_THAT(tables.text, Not(HasSubstr("'Day'")));
  ASSERT_EQ(tables.notes.size(), 1u);
  EXPECT_EQ(tables.notes[0].text, kNoDayColumnNote);
}

TEST_F(DayDisplayCommandTest, RefusesMissingChoicesAndTypedTextThatWouldAlterTheCommand) {
  const GoldenRow kRows[] = {
      {Show(""), {}, "You must give some columns to display"},
      {Show("  "), {}, "You must give some columns to display"},
      {Show("X1", {{"chkday", "0"}}), {}, "Check to display the daily data as tables or graphs, or both"},
      {Show("X1;QUIt"), {}, "The columns to display cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Graph("'Rain91"), {}, "The columns to display has a name without its closing apostrophe"},
      {Show("X1", {{"chkSummary", "1"}, {"chkCount", "1"}, {"txtCount", "5:QUIt"}}), {},
       "The count cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Show("X1", {{"txtLo", "0;fix 3"}}), {}, "The low code cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Show("X1", {{"txtHi", "9\r\nREMove X1"}}), {}, "The high code cannot contain a line break"},
      {Show("X1", {{"txtFixed", "2:QUIt"}}), {}, "The decimals cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Show("X1", {{"txtTimes", "2\nREMove X1"}}), {}, "The conversion factor cannot contain a line break"},
      // A factor or a number of months with letters is refused, never sent as typed or read as 0.
      {Show("X1", {{"txtTimes", "2x"}}), {}, "The conversion factor must be a number"},
      {Show("X1", Starting("March", "March", "six")), {}, "The number of months must be a whole number"},
      // Only whole months have a meaning: a fraction is refused, never rounded.
      {Show("X1", Starting("January", "April", "6.5")), {}, "The number of months must be a whole number"},
      {Graph("X1", {{"optY0", "0"}, {"optY1", "1"}, {"txtYlo", "0;nol"}, {"txtYhi", "9"}}), {},
       "The lower end of the y axis cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Graph("X1", {{"cboHref", "5 10:REMove X1"}}), {},
       "The reference lines cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kDayDisplayForm, kRows, *rain);
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
