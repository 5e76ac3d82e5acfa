// The spell lengths dialogue's command from its values over climatic worksheets: the worked
// examples, the edge cases of each kind of result and of the day display's month boundaries as
// golden rows, the refusals, and the number of result columns the entries call for.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/spell/spell_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using testing::RainWorksheet;
using testing::SheetView;
using dialogues::testing::ColumnSpec;
using dialogues::testing::WorksheetWithColumns;

constexpr char kYearGraphs[] = ";href 5 10 15 20 25 30 35 40;yax 0 30\r\n";
constexpr char kMonthEnds[] = " 31  60  91  121  152  182  213  244  274  305  335  366 ";

// SpellSimple results of X1-X2 into X3 X4 with the changes.
Changes SpellSimple(Changes changes = {}) {
  changes.emplace("txtData", "X1-X2");
  changes.emplace("txtInto", "X3 X4");
  return changes;
}
// The same with the graphs ticked and the table not.
Changes Graphs(Changes changes = {}) {
  changes.emplace("ChkPlot", "1");
  changes.emplace("chkDay", "0");
  return SpellSimple(std::move(changes));
}
// Periods starting on days 92 and 122, into X3 X4, for "Unconditional" (0) or "Conditional" (1).
Changes Periods(int type, Changes changes = {}) {
  changes.emplace("optType" + std::to_string(type), "1");
  changes.emplace("optType2", "0");
  changes.emplace("txtFrom", "92 122");
  return SpellSimple(std::move(changes));
}

// The spell line of SpellSimple(), as sent.
std::string SimpleSpell() { return "SPEll X1-X2;RANge 0  0.85;INTo X3 X4\r\n"; }
// The day graphs of two result columns after the spell line: the 'Day' column made, boundaries
// in `column`, one plot each with `options`.
std::string DayGraphs(const std::string& column, const std::string& ends, const std::string& options = ";YAXis 0 20;href 5 7 10 15 20") {
  const std::string plot = " 'Day' " + options + ";vref x" + column + ";NOL;XAX 0 367\r\n";
  return "\r\nENTer 'Day';data (1]366)\r\nENTer X" + column + ";data " + ends + "\r\nLINe X3 1 1  1\r\nPLOt X3" + plot +
         "LINe X4 1 1  2\r\nPLOt X4" + plot + "REMove X" + column + "\r\n";
}

class SpellCommandTest : public ::testing::Test {
 protected:
  SheetView twoYears{RainWorksheet({.years = 2})};
  SheetView tenYears{RainWorksheet({.years = 10})};
};

TEST_F(SpellCommandTest, WorkedExamples) {
  const GoldenRow kTenYears[] = {
      {{{"txtData", "X1-X10"}, {"txtInto", "X11-X20"}},
       "SPEll X1-X10;RANge 0  0.85;INTo X11-X20\r\n\r\nday X11-X20;max;fix 0;code 0\r\n"},
      {{{"txtData", "X1-X10"}, {"optType0", "1"}, {"optType2", "0"}, {"txtFrom", "92 122"}, {"txtInto", "X11 X12"}},
       "SPEll X1-X10;RANge 0  0.85;FROm 92 122;DAYs 30;MAX X11 X12\r\n"},
  };
  ExpectGolden(kSpellForm, kTenYears, *tenYears);

  const std::string kPlot = " 'Day' ;YAXis 0 20;href 5 7 10 15 20;vref x100;NOL;XAX 0 367\r\n";
  const GoldenRow kTwoYears[] = {
      // Tables and graphs of two years of 366 days, start month January, 100 columns.
      {SpellSimple({{"ChkPlot", "1"}}),
       SimpleSpell() + "\r\nday X3 X4;max;fix 0;code 0\r\nENTer 'Day';data (1]366)\r\nENTer X100;data " + kMonthEnds +
           "\r\nLINe X3 1 1  1\r\nPLOt X3" + kPlot + "LINe X4 1 1  2\r\nPLOt X4" + kPlot + "REMove X100\r\n"},
      // Conditional, with the year graphs one by one.
      {Periods(1, {{"ChkGraph", "1"}, {"OptGraph0", "1"}, {"OptGraph1", "0"}}),
       "SPEll X1-X2;RANge 0  0.85;CONd ;FROm 92 122;DAYs 30;MAX X3 X4\r\nENTer 'Year';data (1]2)\r\n"
       "LINe X3 1 1  64\r\nPLOt X3 'Year' " + std::string(kYearGraphs) + "LINe X4 1 1  65\r\nPLOt X4 'Year' " + kYearGraphs +
           "REMove 'Year\r\n"},
  };
  ExpectGolden(kSpellForm, kTwoYears, *twoYears);
}

TEST_F(SpellCommandTest, SpellOptions) {
  const GoldenRow kRows[] = {
      // The range as typed, for the server to read: a decimal comma and blanks stay.
      {SpellSimple({{"chkDay", "0"}, {"cboThresh", "30 100"}}), "SPEll X1-X2;RANge 30 100;INTo X3 X4\r\n"},
      {SpellSimple({{"chkDay", "0"}, {"cboThresh", "0  0,85"}}), "SPEll X1-X2;RANge 0  0,85;INTo X3 X4\r\n"},
      {SpellSimple({{"chkDay", "0"}, {"cboThresh", "0,5 2,45"}}), "SPEll X1-X2;RANge 0,5 2,45;INTo X3 X4\r\n"},
      {SpellSimple({{"chkDay", "0"}, {"cboThresh", " 0.0 0.850"}}), "SPEll X1-X2;RANge  0.0 0.850;INTo X3 X4\r\n"},
      {SpellSimple({{"chkDay", "0"}, {"cboThresh", ""}}), "SPEll X1-X2;INTo X3 X4\r\n"},
      {SpellSimple({{"chkDay", "0"}, {"chkSeparate", "1"}}), "SPEll X1-X2;RANge 0  0.85;SEP ;INTo X3 X4\r\n"},
      // No initial length for "*", "Missing" or blanks; a value with its blanks as typed.
      {SpellSimple({{"chkDay", "0"}, {"txtInitial", "*"}}), SimpleSpell()},
      {SpellSimple({{"chkDay", "0"}, {"txtInitial", "  "}}), SimpleSpell()},
      {SpellSimple({{"chkDay", "0"}, {"txtInitial", " Missing "}}), SimpleSpell()},
      {SpellSimple({{"chkDay", "0"}, {"txtInitial", "missing"}}), "SPEll X1-X2;RANge 0  0.85;PREvious missing;INTo X3 X4\r\n"},
      {SpellSimple({{"chkDay", "0"}, {"txtInitial", " 2 "}}), "SPEll X1-X2;RANge 0  0.85;PREvious  2 ;INTo X3 X4\r\n"},
      {SpellSimple({{"chkDay", "0"}, {"txtInitial", "1,5"}}), "SPEll X1-X2;RANge 0  0.85;PREvious 1,5;INTo X3 X4\r\n"},
      // Periods: a chosen column wins over the typed days and goes in by its name.
      {Periods(0, {{"cboFrom", "X7(starts)"}}), "SPEll X1-X2;RANge 0  0.85;FROm 'starts';DAYs 30;MAX X3 X4\r\n"},
      {Periods(0, {{"cboDays", "X8"}, {"txtDays", "30 31"}}),
       "SPEll X1-X2;RANge 0  0.85;FROm 92 122;DAYs X8;MAX X3 X4\r\n"},
      {Periods(0, {{"txtDays", "30 61"}}), "SPEll X1-X2;RANge 0  0.85;FROm 92 122;DAYs 30 61;MAX X3 X4\r\n"},
      // Lists of days keep their "," as a separator.
      {Periods(0, {{"txtFrom", "92,122"}}), "SPEll X1-X2;RANge 0  0.85;FROm 92,122;DAYs 30;MAX X3 X4\r\n"},
      // Relative starts only with a column chosen.
      {Periods(0, {{"ChkRelative", "1"}}), "SPEll X1-X2;RANge 0  0.85;FROm 92 122;DAYs 30;MAX X3 X4\r\n"},
      {Periods(0, {{"ChkRelative", "1"}, {"CboRelative", "X9(onset)"}}),
       "SPEll X1-X2;RANge 0  0.85;STArt 'onset';FROm 92 122;DAYs 30;MAX X3 X4\r\n"},
      {Periods(0, {{"ChkRelative", "0"}, {"CboRelative", "X9(onset)"}}),
       "SPEll X1-X2;RANge 0  0.85;FROm 92 122;DAYs 30;MAX X3 X4\r\n"},
      {Periods(1, {{"chkSeparate", "1"}, {"txtInitial", "0"}}),
       "SPEll X1-X2;RANge 0  0.85;SEP ;PREvious 0;CONd ;FROm 92 122;DAYs 30;MAX X3 X4\r\n"},
  };
  ExpectGolden(kSpellForm, kRows, *twoYears);
}

TEST_F(SpellCommandTest, GraphsOfThePeriodMaxima) {
  const std::string kConditional = "SPEll X1-X2;RANge 0  0.85;CONd ;FROm 92 122;DAYs 30;MAX X3 X4\r\n";
  SheetView withYear(WorksheetWithColumns({{"", 366}, {"", 366}, {}, {}, {"year", 30}}));
  const GoldenRow kRows[] = {
      // One graph of all (the form's choice), the axis as typed.
      {Periods(1, {{"ChkGraph", "1"}, {"txtY0", "2"}, {"txtY1", "40"}}),
       kConditional + "ENTer 'Year';data (1]2)\r\nLINe X3 1 1  64\r\nLINe X4 1 1  65\r\n"
                      "PLOt X3 X4 'Year' ;href 5 10 15 20 25 30 35 40;yax 2 40\r\nREMove 'Year\r\n"},
      {Periods(1, {{"ChkGraph", "1"}, {"txtY0", "2,5"}, {"txtY1", "40.0"}}),
       kConditional + "ENTer 'Year';data (1]2)\r\nLINe X3 1 1  64\r\nLINe X4 1 1  65\r\n"
                      "PLOt X3 X4 'Year' ;href 5 10 15 20 25 30 35 40;yax 2,5 40.0\r\nREMove 'Year\r\n"},
      // The graphs' box shows with "Conditional" alone: a tick left for "Unconditional" draws nothing.
      {Periods(0, {{"ChkGraph", "1"}}), "SPEll X1-X2;RANge 0  0.85;FROm 92 122;DAYs 30;MAX X3 X4\r\n"},
      {Periods(1, {{"ChkGraph", "0"}}), kConditional},
  };
  ExpectGolden(kSpellForm, kRows, *twoYears);
  // A worksheet with a Year column plots against it and keeps it.
  const GoldenRow kWithYear[] = {
      {Periods(1, {{"ChkGraph", "1"}}),
       kConditional + "LINe X3 1 1  64\r\nLINe X4 1 1  65\r\nPLOt X3 X4 'Year' " + kYearGraphs},
  };
  ExpectGolden(kSpellForm, kWithYear, *withYear);
}

TEST_F(SpellCommandTest, TableAndGraphsOfSimpleSpellLengths) {
  const GoldenRow kRows[] = {
      // Graphs alone: the table's place stays an empty line.
      {Graphs(), SimpleSpell() + DayGraphs("100", kMonthEnds)},
      // Months from the chosen start month; the blank after "December" is the start month.
      {SpellSimple({{"cboMonths", "March"}}), SimpleSpell() + "\r\nday X3 X4;max;fir  3;from  3;months  12;fix 0;code 0\r\n"},
      {SpellSimple({{"cboMonths", ""}}), SimpleSpell() + "\r\nday X3 X4;max;fix 0;code 0\r\n"},
      {Graphs({{"cboMonths", "March"}}),
       SimpleSpell() + DayGraphs("100", " 31  61  92  122  153  184  214  245  275  306  337  366 ")},
      // One graph of all, no axis when a limit is blank, no reference lines when none are given.
      {Graphs({{"optSingle0", "0"}, {"optSingle1", "1"}, {"txtYaxis1", " "}, {"cboHref", ""}}),
       SimpleSpell() + "\r\nENTer 'Day';data (1]366)\r\nENTer X100;data " + kMonthEnds +
           "\r\nLINe X3 1 1  1\r\nLINe X4 1 1  2\r\nPLOt X3 X4 'Day' ;vref x100\r\nREMove X100\r\n"},
      {Graphs({{"txtYaxis0", "0,5"}, {"cboHref", " 7 10 "}}),
       SimpleSpell() + DayGraphs("100", kMonthEnds, ";YAXis 0,5 20;href 7 10")},
      {Graphs({{"txtYaxis0", "0.0"}, {"txtYaxis1", " 2E1"}}), SimpleSpell() + DayGraphs("100", kMonthEnds, ";YAXis 0.0  2E1;href 5 7 10 15 20")},
      {Graphs({{"cboHref", "7,10"}}), SimpleSpell() + DayGraphs("100", kMonthEnds, ";YAXis 0 20;href 7,10")},
      // The preview's command is sent; the boundaries avoid what it names.
      {Graphs({{"txtPreview", "SPEll X1-X2;INTo X3 X4;RANge 0 1:X100"}}), {},
       "The command cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Graphs({{"txtPreview", "SPEll X1-X2;RANge 0 1;INTo X3 X4;max X100"}}),
       "SPEll X1-X2;RANge 0 1;INTo X3 X4;max X100\r\n" + DayGraphs("99", kMonthEnds)},
  };
  ExpectGolden(kSpellForm, kRows, *twoYears);
  ProgramFacts march;
  march.startMonth = 3;
  const GoldenRow kMarch[] = {
      {SpellSimple({{"cboMonths", ""}}), SimpleSpell() + "\r\nday X3 X4;max;fir  3;from  3;months  12;fix 0;code 0\r\n"},
  };
  ExpectGolden(kSpellForm, kMarch, *twoYears, march);
}

TEST_F(SpellCommandTest, MonthBoundariesNeverOverwriteDataNorRunPastTheMonthTable) {
  // The last column holds data: the boundaries go into the highest free one.
  worksheet::Worksheet lastFull = RainWorksheet({.years = 2});
  lastFull.columns[99] = lastFull.columns[0];
  SheetView lastFullView(lastFull);
  const GoldenRow kLastFull[] = {{Graphs(), SimpleSpell() + DayGraphs("99", kMonthEnds)}};
  ExpectGolden(kSpellForm, kLastFull, *lastFullView);

  // X5 takes 'Day' once the results are in X3 X4: no column is left for the boundaries.
  SheetView full(WorksheetWithColumns({{"", 366}, {"", 366}, {}, {}, {}}));
  const GoldenRow kFull[] = {
      {Graphs(), SimpleSpell() + "\r\nENTer 'Day';data (1]366)\r\nLINe X3 1 1  1\r\nPLOt X3 'Day' ;YAXis 0 20;href 5 7 10 15 20;NOL;XAX 0 367\r\n"
                 "LINe X4 1 1  2\r\nPLOt X4 'Day' ;YAXis 0 20;href 5 7 10 15 20;NOL;XAX 0 367\r\n"}};
  ExpectGolden(kSpellForm, kFull, *full);
  const CommandOutcome noted = BuildFrom(kSpellForm, Graphs(), *full);
  ASSERT_EQ(noted.notes.size(), 1u);
  EXPECT_EQ(noted.notes.front().text, kNoBoundaryColumnNote);
  // With a 'Day' column there, X5 is free for them.
  SheetView withDay(WorksheetWithColumns({{"", 366}, {"", 366}, {}, {}, {}, {"Day", 366}}));
  const GoldenRow kWithDay[] = {
      {Graphs(), SimpleSpell() + "\r\nENTer X5;data " + kMonthEnds +
                     "\r\nLINe X3 1 1  1\r\nPLOt X3 'Day' ;YAXis 0 20;href 5 7 10 15 20;vref x5;NOL;XAX 0 367\r\n"
                     "LINe X4 1 1  2\r\nPLOt X4 'Day' ;YAXis 0 20;href 5 7 10 15 20;vref x5;NOL;XAX 0 367\r\nREMove X5\r\n"}};
  ExpectGolden(kSpellForm, kWithDay, *withDay);

  // Columns of 31 rows make one month: no boundaries. Columns of 400 rows make 13 months, which
  // the table holds from January and December; 760 rows make 25, which it never does.
  const std::string kPlain = "\r\nLINe X3 1 1  1\r\nPLOt X3 'Day' ;YAXis 0 20;href 5 7 10 15 20;NOL;XAX 0 367\r\n"
                             "LINe X4 1 1  2\r\nPLOt X4 'Day' ;YAXis 0 20;href 5 7 10 15 20;NOL;XAX 0 367\r\n";
  SheetView month(WorksheetWithColumns({{"", 31}, {"", 31}, {}, {}, {}, {}}));
  const GoldenRow kMonth[] = {
      {SpellSimple({{"ChkPlot", "1"}}),
       SimpleSpell() + "\r\nday X3 X4;max;months  1;fix 0;code 0\r\nENTer 'Day';data (1]31)" + kPlain}};
  ExpectGolden(kSpellForm, kMonth, *month);
  SheetView longer(WorksheetWithColumns({{"", 400}, {"", 400}, {}, {}, {}, {}}));
  const GoldenRow kLonger[] = {
      {Graphs(), SimpleSpell() + "\r\nENTer 'Day';data (1]400)\r\nENTer X6;data " + kMonthEnds +
                     " 397 \r\nLINe X3 1 1  1\r\nPLOt X3 'Day' ;YAXis 0 20;href 5 7 10 15 20;vref x6;NOL;XAX 0 367\r\n"
                     "LINe X4 1 1  2\r\nPLOt X4 'Day' ;YAXis 0 20;href 5 7 10 15 20;vref x6;NOL;XAX 0 367\r\nREMove X6\r\n"},
      {Graphs({{"cboMonths", "December"}, {"chkDay", "1"}}),
       SimpleSpell() + "\r\nday X3 X4;max;fir  12;from  12;months  13;fix 0;code 0\r\nENTer 'Day';data (1]400)\r\nENTer X6;data  31  62  91  122  152  183  213  244  275  305  336  366  397 "
                       "\r\nLINe X3 1 1  1\r\nPLOt X3 'Day' ;YAXis 0 20;href 5 7 10 15 20;vref x6;NOL;XAX 0 367\r\n"
                       "LINe X4 1 1  2\r\nPLOt X4 'Day' ;YAXis 0 20;href 5 7 10 15 20;vref x6;NOL;XAX 0 367\r\nREMove X6\r\n"},
  };
  ExpectGolden(kSpellForm, kLonger, *longer);
  SheetView twoYearsLong(WorksheetWithColumns({{"", 760}, {"", 760}, {}, {}, {}, {}}));
  const GoldenRow kTwoYearsLong[] = {{Graphs(), SimpleSpell() + "\r\nENTer 'Day';data (1]760)" + kPlain}};
  ExpectGolden(kSpellForm, kTwoYearsLong, *twoYearsLong);
}

// Results into new names: the server gives them the lowest free columns and 'Day' the next, so
// the boundaries go only into a column after those.
TEST_F(SpellCommandTest, MonthBoundariesKeepOffTheColumnsOfNewResultNames) {
  const Changes named = Graphs({{"txtInto", "'a' 'b'"}});
  SheetView fiveColumns(WorksheetWithColumns({{"", 366}, {"", 366}, {}, {}, {}}));
  CommandOutcome outcome = BuildFrom(kSpellForm, named, *fiveColumns);
  EXPECT_THAT(outcome.text, HasSubstr("INTo 'a' 'b'\r\n\r\nENTer 'Day';data (1]366)\r\nLINe 'a' 1 1  1\r\n"));
  EXPECT_THAT(outcome.text, Not(HasSubstr("vref")));
  ASSERT_EQ(outcome.notes.size(), 1u);
  EXPECT_EQ(outcome.notes.front().text, kNoBoundaryColumnNote);
  SheetView sixColumns(WorksheetWithColumns({{"", 366}, {"", 366}, {}, {}, {}, {}}));
  outcome = BuildFrom(kSpellForm, named, *sixColumns);
  EXPECT_THAT(outcome.text, HasSubstr("ENTer X6;data "));
  EXPECT_THAT(outcome.text, HasSubstr("REMove X6\r\n"));
}

// 'Day' goes where the server puts a new name, X13, the free column without a name; the month
// boundaries take X12, empty and named 'foo', the only column left, and give 'foo' back after
// their removal.
TEST_F(SpellCommandTest, MonthBoundariesKeepOffTheColumnTheServerGivesDay) {
  SheetView gap(testing::NamedGapWorksheet());
  const std::string plot = " 'Day' ;YAXis 0 20;href 5 7 10 15 20;vref x12;NOL;XAX 0 367\r\n";
  const GoldenRow kRows[] = {
      {Graphs({{"txtData", "X1"}, {"txtInto", "X11"}}),
       "SPEll X1;RANge 0  0.85;INTo X11\r\n\r\nENTer 'Day';data (1]366)\r\nENTer X12;data " + std::string(kMonthEnds) +
           "\r\nLINe X11 1 1  1\r\nPLOt X11" + plot + "REMove X12\r\nNAMe X12 'foo'\r\n"},
  };
  ExpectGolden(kSpellForm, kRows, *gap);
}

// While the graphs go against 'Day' (Simple) or 'Year' (Conditional), the results may not go into
// that column, by name or by the column that bears it; without the graphs they go as before.
TEST_F(SpellCommandTest, NoResultGoesIntoTheIndexColumnOfItsGraphs) {
  const auto refused = [](Changes changes, std::string_view name) {
    return GoldenRow{std::move(changes), "", IndexColumnMessage(name)};
  };
  const GoldenRow kRows[] = {
      refused(Graphs({{"txtInto", "'Day' X4"}}), "Day"),
      refused(Periods(1, {{"ChkGraph", "1"}, {"txtInto", "X3 'year'"}}), "Year"),
      {SpellSimple({{"txtInto", "'Day' X4"}}), "SPEll X1-X2;RANge 0  0.85;INTo 'Day' X4\r\n\r\nday 'Day' X4;max;fix 0;code 0\r\n"},
      {Periods(1, {{"txtInto", "X3 'year'"}}), "SPEll X1-X2;RANge 0  0.85;CONd ;FROm 92 122;DAYs 30;MAX X3 'year'\r\n"},
  };
  ExpectGolden(kSpellForm, kRows, *twoYears);
  SheetView named(WorksheetWithColumns({{"", 366}, {"", 366}, {}, {"day", 0}, {"Year", 30}}));
  const GoldenRow kNamed[] = {
      refused(Periods(1, {{"ChkGraph", "1"}, {"txtInto", "X3 X5"}}), "Year"),
      refused(Graphs({{"txtInto", "X3-X4"}}), "Day"),
  };
  ExpectGolden(kSpellForm, kNamed, *named);
  EXPECT_EQ(BuildFrom(kSpellForm, Graphs({{"txtInto", "'Day' X4"}}), *twoYears).focus, "txtInto");
}

TEST_F(SpellCommandTest, AFirstColumnGivenByNameIsMeasuredByName) {
  SheetView named(WorksheetWithColumns({{"rain", 366}, {}, {}}));
  const GoldenRow kRows[] = {
      {{{"txtData", "'rain'"}, {"txtInto", "X2"}, {"chkDay", "0"}, {"ChkPlot", "1"}, {"cboHref", ""}, {"txtYaxis0", ""}},
       "SPEll 'rain';RANge 0  0.85;INTo X2\r\n\r\nENTer 'Day';data (1]366)\r\nLINe X2 1 1  1\r\n"
       "PLOt X2 'Day' ;NOL;XAX 0 367\r\n"},
  };
  ExpectGolden(kSpellForm, kRows, *named);
}

TEST_F(SpellCommandTest, RefusesMissingColumnsAndTypedTextThatWouldAlterTheCommand) {
  const std::string kCannot = " cannot contain \":\" or \";\" outside a name in apostrophes";
  const GoldenRow kRows[] = {
      {SpellSimple({{"txtData", ""}}), {}, std::string(kSpellNoData)},
      {SpellSimple({{"txtData", " , "}}), {}, std::string(kSpellNoData)},
      {SpellSimple({{"txtData", "X1-X3"}}), {}, std::string(kSpellIntoCount)},
      {SpellSimple({{"txtInto", ""}}), {}, std::string(kSpellIntoCount)},
      // The count rule is SpellSimple's: periods take any number of result columns.
      {Periods(0, {{"txtInto", "X3"}}), "SPEll X1-X2;RANge 0  0.85;FROm 92 122;DAYs 30;MAX X3\r\n"},
      {SpellSimple({{"txtData", "X1;X2"}, {"txtInto", "X3 X4"}}), {}, "The data" + kCannot},
      {SpellSimple({{"txtInto", "X3 X4:QUIt"}}), {}, "The Into columns" + kCannot},
      {SpellSimple({{"cboThresh", "0 1\r\nREMove X1"}}), {}, "The range for spell cannot contain a line break"},
      {SpellSimple({{"txtInitial", "2;INTo X9"}}), {}, "The initial spell length" + kCannot},
      {Periods(0, {{"txtFrom", "92:DELete X1"}}), {}, "The initial days" + kCannot},
      {Periods(0, {{"cboFrom", "X7;X8"}}), {}, "The column of initial days" + kCannot},
      {Periods(0, {{"txtDays", "30;CONd"}}), {}, "The length of the periods" + kCannot},
      {Periods(0, {{"cboDays", "X8:QUIt"}}), {}, "The column of period lengths" + kCannot},
      {Periods(0, {{"ChkRelative", "1"}, {"CboRelative", "X9(it's)"}}), {},
       "The column of initial day numbers has a name without its closing apostrophe"},
      {Periods(1, {{"ChkGraph", "1"}, {"txtY1", "30;xax 1"}}), {}, "The Y axis" + kCannot},
      {Graphs({{"txtYaxis1", "20:QUIt"}}), {}, "The Y axis" + kCannot},
      {Graphs({{"cboHref", "5;vref X1"}}), {}, "The reference lines" + kCannot},
      {SpellSimple({{"txtPreview", "SPEll X1-X2\r\nREMove X1"}}), {}, "The command cannot contain a line break"},
  };
  ExpectGolden(kSpellForm, kRows, *twoYears);
}

TEST_F(SpellCommandTest, ThePreviewIsTheCommandPartAndTheWorksheetScrollsToTheResults) {
  const CommandOutcome built = BuildFrom(kSpellForm, SpellSimple(), *twoYears);
  EXPECT_EQ(built.preview, "SPEll X1-X2;RANge 0  0.85;INTo X3 X4");
  ASSERT_TRUE(built.scrollTo);
  EXPECT_EQ(built.scrollTo->elements, "X3 X4");
  const CommandOutcome edited = BuildFrom(kSpellForm, SpellSimple({{"txtPreview", "SPEll X1-X2;INTo X3 X4"}}), *twoYears);
  EXPECT_EQ(edited.preview, "SPEll X1-X2;INTo X3 X4");
  EXPECT_EQ(edited.text, "SPEll X1-X2;INTo X3 X4\r\n\r\nday X3 X4;max;fix 0;code 0\r\n");
}

TEST_F(SpellCommandTest, ResultColumnsCalledFor) {
  SheetView starts(WorksheetWithColumns({{"", 366}, {"", 366}, {"starts", 25}, {}}));
  struct Case {
    Changes changes;
    std::int32_t count;
  };
  const Case kCases[] = {
      {SpellSimple(), 2},
      {SpellSimple({{"txtData", "X1-X2 X1"}}), 3},
      {Periods(0), 2},
      {Periods(1, {{"txtFrom", "60 92 122"}}), 3},
      {Periods(0, {{"cboFrom", "X3(starts)"}}), 25},  // the rows of the column win
      {Periods(0, {{"txtFrom", ""}}), 0},
  };
  for (const Case& c : kCases) {
    const ControlValues values = dialogues::testing::ValuesFrom(kSpellForm, c.changes);
    EXPECT_EQ(SpellResultCount(values, *starts), c.count) << values.Text("txtData") << " " << values.Text("txtFrom");
  }
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
