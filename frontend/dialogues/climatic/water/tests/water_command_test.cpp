// The water balance dialogue's command from its values over climatic worksheets: the worked
// examples and the default OK text, the options of the WATer line, the table and graphs of
// "Simple" with their month boundaries, the graph of "First", the refusals, the defaults written
// back, the result columns the entries call for and the reference lines for the y axis.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/water/water_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using dialogues::testing::WorksheetWithColumns;
using testing::RainWorksheet;
using testing::SheetView;

constexpr char kMonthEnds[] = " 31  60  91  121  152  182  213  244  274  305  335  366 ";
constexpr char kYearPlot[] = " 'Year' ;href 30.6 61.2 91.8 122.4 153 183.6 214.2 244.8 275.4 306 336.6\r\n";

// Ten years X1-X10 into X11-X20, "Simple", with the changes.
Changes Ten(Changes changes = {}) {
  changes.emplace("txtData", "X1-X10");
  changes.emplace("txtInto", "X11-X20");
  return changes;
}
// Two years X1-X2 into X3 X4, "Simple", with the changes.
Changes Two(Changes changes = {}) {
  changes.emplace("txtData", "X1-X2");
  changes.emplace("txtInto", "X3 X4");
  return changes;
}
// The same with the graphs ticked and the table not.
Changes TwoGraphs(Changes changes = {}) {
  changes.emplace("ChkPlot", "1");
  changes.emplace("chkDay", "0");
  return Two(std::move(changes));
}
// "First" over X1-X10 into `into`.
Changes First(const std::string& into, Changes changes = {}) {
  changes.emplace("optType0", "1");
  changes.emplace("optType1", "0");
  changes.emplace("txtData", "X1-X10");
  changes.emplace("txtInto", into);
  return changes;
}

const std::string kTenLine = "WATer X1-X10;EVAp 5;INTo X11-X20\r\n";
const std::string kTenTable = "\r\nday X11-X20;max;min;fix 0;code 0  60\r\n";
const std::string kTwoLine = "WATer X1-X2;EVAp 5;INTo X3 X4\r\n";

// The day graphs of X3 X4 after the WATer line: 'Day' made, boundaries in X<column>.
std::string DayGraphs(const std::string& column, const std::string& ends = kMonthEnds,
                      const std::string& options = ";YAXis 0 60;href 15 30 45 60 75 90") {
  const std::string plot = " 'Day' " + options + ";vref x" + column + ";NOL;XAX 0 367\r\n";
  return "\r\nENTer 'Day';data (1]366)\r\nENTer X" + column + ";data " + ends + "\r\nLINe X3 1 1  1\r\nPLOt X3" + plot +
         "LINe X4 1 1  2\r\nPLOt X4" + plot + "REMove X" + column + "\r\n";
}

class WaterCommandTest : public ::testing::Test {
 protected:
  SheetView two{RainWorksheet({.years = 2})};
  SheetView ten{RainWorksheet({.years = 10})};
};

TEST_F(WaterCommandTest, WorkedExamplesAndTheDefaultText) {
  const GoldenRow kRows[] = {
      {Ten(), kTenLine + kTenTable},
      {Ten({{"txtCapacity", "100"}, {"chkCond", "1"}, {"txtCondWater", "20"}, {"txtCondDay", "150"}, {"chkRunoff", "1"},
            {"chkDay", "0"}, {"ChkPlot", "0"}}),
       "WATer X1-X10;EVAp 5;CAP 100;CONd 20 150;RUNoff 25 50;INTo X11-X20\r\n"},
      {First("X11", {{"txtEarly", "92"}, {"TxtValue", "10"}}), "WATer X1-X10;EVAp 5;DAYs X11;FIRst 92;LESs 10\r\n"},
      {Ten({{"ChkReduced", "1"}, {"txtReduced", "0.5"}, {"chkSeparate", "1"}}),
       "WATer X1-X10;EVAp 5 0.5;SEP ;INTo X11-X20\r\n" + kTenTable},
  };
  ExpectGolden(kWaterForm, kRows, *ten);
}

TEST_F(WaterCommandTest, OptionsOfTheWaterLine) {
  const std::string kTable = "\r\nday X11-X20;max;min;fix 0;code 0 ";
  const GoldenRow kRows[] = {
      // Capacity: 60 in any form writes nothing; blank and 0 are 60; "," reads as meant.
      {Ten({{"txtCapacity", "60.0"}}), kTenLine + kTenTable},
      {Ten({{"txtCapacity", ""}}), kTenLine + kTenTable},
      {Ten({{"txtCapacity", "0"}}), kTenLine + kTenTable},
      {Ten({{"txtCapacity", "80"}}), "WATer X1-X10;EVAp 5;CAP 80;INTo X11-X20\r\n" + kTable + " 80\r\n"},
      {Ten({{"txtCapacity", "80,5"}}), "WATer X1-X10;EVAp 5;CAP 80.5;INTo X11-X20\r\n" + kTable + " 80.5\r\n"},
      // Reduction: blank adds nothing; "," reads as meant; unticked adds nothing.
      {Ten({{"ChkReduced", "1"}, {"txtReduced", " "}}), kTenLine + kTenTable},
      {Ten({{"ChkReduced", "1"}, {"txtReduced", "0,25"}}), "WATer X1-X10;EVAp 5 0.25;INTo X11-X20\r\n" + kTenTable},
      {Ten({{"ChkReduced", "0"}, {"txtReduced", "2"}}), kTenLine + kTenTable},
      // Evaporation: a column from the list by its name, a typed value or reference as typed.
      {Ten({{"cboEvap", "X30(evap)"}}), "WATer X1-X10;EVAp 'evap';INTo X11-X20\r\n" + kTenTable},
      {Ten({{"cboEvap", "X30"}}), "WATer X1-X10;EVAp X30;INTo X11-X20\r\n" + kTenTable},
      {Ten({{"cboEvap", "4,5"}}), "WATer X1-X10;EVAp 4,5;INTo X11-X20\r\n" + kTenTable},
      {Ten({{"cboEvap", " 4.50"}}), "WATer X1-X10;EVAp  4.50;INTo X11-X20\r\n" + kTenTable},
      // Condition: blanks read as balance 0 on day 1; typed values as typed, for the server.
      {Ten({{"chkCond", "1"}, {"txtCondWater", ""}, {"txtCondDay", " "}}),
       "WATer X1-X10;EVAp 5;CONd 0 1;INTo X11-X20\r\n" + kTenTable},
      {Ten({{"chkCond", "1"}, {"txtCondWater", "20,5"}, {"txtCondDay", "150.0"}}),
       "WATer X1-X10;EVAp 5;CONd 20,5 150.0;INTo X11-X20\r\n" + kTenTable},
      // Runoff: one bound leaves the other's place blank; both blank write nothing.
      {Ten({{"chkRunoff", "1"}, {"txtRainlow", ""}}), "WATer X1-X10;EVAp 5;RUNoff  50;INTo X11-X20\r\n" + kTenTable},
      {Ten({{"chkRunoff", "1"}, {"txtRainlow", ""}, {"txtRainHigh", " "}}), kTenLine + kTenTable},
      {Ten({{"chkRunoff", "1"}, {"txtRainlow", "12,5"}}),
       "WATer X1-X10;EVAp 5;RUNoff 12,5 50;INTo X11-X20\r\n" + kTenTable},
      // First: blank earliest day 1; blank criterion 0 for "<=", the capacity for ">=".
      {First("X11", {{"txtEarly", ""}, {"TxtValue", ""}}), "WATer X1-X10;EVAp 5;DAYs X11;FIRst 1;LESs 0\r\n"},
      {First("X11", {{"txtEarly", "92 122"}, {"TxtValue", ""}, {"optGreater0", "0"}, {"optGreater1", "1"},
                     {"txtCapacity", "80"}}),
       "WATer X1-X10;EVAp 5;CAP 80;DAYs X11;FIRst 92 122;GREater 80\r\n"},
      {First("X11", {{"txtEarly", "X40"}, {"TxtValue", "0,5"}}), "WATer X1-X10;EVAp 5;DAYs X11;FIRst X40;LESs 0,5\r\n"},
      {First("X11", {{"txtEarly", "X40"}, {"TxtValue", "0.50"}}), "WATer X1-X10;EVAp 5;DAYs X11;FIRst X40;LESs 0.50\r\n"},
      // Lists of days keep their "," as a separator.
      {First("X11 X12", {{"txtEarly", "92,122"}}), "WATer X1-X10;EVAp 5;DAYs X11 X12;FIRst 92,122;LESs 0.5\r\n"},
  };
  ExpectGolden(kWaterForm, kRows, *ten);
}

TEST_F(WaterCommandTest, Refusals) {
  const GoldenRow kRows[] = {
      {{}, {}, std::string(kWaterNoData)},
      {Ten({{"txtInto", "X11-X19"}}), {}, std::string(kWaterIntoCount)},
      // "First" takes any number of result columns.
      {First("X11 X12", {{"txtEarly", "92"}}), "WATer X1-X10;EVAp 5;DAYs X11 X12;FIRst 92;LESs 0.5\r\n"},
      {Ten({{"ChkReduced", "1"}, {"txtReduced", "1"}}), {}, std::string(kWaterReduction)},
      {Ten({{"ChkReduced", "1"}, {"txtReduced", "0"}}), {}, std::string(kWaterReduction)},
      {Ten({{"ChkReduced", "1"}, {"txtReduced", "0.5abc"}}), {}, std::string(kWaterReduction)},
      // A capacity that is not a number as a whole: the table line needs its value.
      {Ten({{"txtCapacity", "60mm"}}), {}, std::string(kWaterCapacityNotANumber)},
      {Ten({{"txtCapacity", "1e60"}}), {}, std::string(kWaterCapacityNotANumber)},
      {Ten({{"txtCapacity", "abc"}, {"txtPreview", "WATer X1-X10;EVAp 5;INTo X11-X20"}}), {},
       std::string(kWaterCapacityNotANumber)},
      // Typed text never alters the command.
      {Ten({{"cboEvap", "5:REMove X1"}}), {}, "The evaporation cannot contain \":\" or \";\" outside a name in apostrophes"},
      {First("X11", {{"txtEarly", "92;X2"}}), {},
       "The earliest possible day cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Ten({{"txtPreview", "WATer X1-X10;EVAp 5:REMove X1"}}), {},
       "The command cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kWaterForm, kRows, *ten);
}

TEST_F(WaterCommandTest, TableAndGraphsOfTheDailyBalance) {
  const GoldenRow kRows[] = {
      {TwoGraphs(), kTwoLine + DayGraphs("100")},
      // Months from the chosen start month; the blank after "December" is the start month.
      {Two({{"cboMonths", "March"}}), kTwoLine + "\r\nday X3 X4;max;min;fir  3;from  3;months  12;fix 0;code 0  60\r\n"},
      {Two({{"cboMonths", ""}}), kTwoLine + "\r\nday X3 X4;max;min;fix 0;code 0  60\r\n"},
      {TwoGraphs({{"cboMonths", "July"}}),
       kTwoLine + DayGraphs("100", " 31  62  92  123  153  184  215  244  275  305  336  366 ")},
      // Tables and graphs: the graphs follow the table line.
      {Two({{"ChkPlot", "1"}, {"optSingle0", "0"}, {"optSingle1", "1"}, {"txtYaxis1", " "}, {"cboHref", ""}}),
       kTwoLine + "\r\nday X3 X4;max;min;fix 0;code 0  60\r\nENTer 'Day';data (1]366)\r\nENTer X100;data " + kMonthEnds +
           "\r\nLINe X3 1 1  1\r\nLINe X4 1 1  2\r\nPLOt X3 X4 'Day' ;vref x100\r\nREMove X100\r\n"},
      {TwoGraphs({{"txtYaxis0", "0,5"}, {"txtYaxis1", "100"}, {"cboHref", "20 40 60 80 100 120 140"}}),
       kTwoLine + DayGraphs("100", kMonthEnds, ";YAXis 0,5 100;href 20 40 60 80 100 120 140")},
      // An edited preview is sent in place of the WATer line; the boundaries avoid what it names.
      {TwoGraphs({{"txtPreview", "WATer X1-X2;EVAp X100;INTo X3 X4"}}),
       "WATer X1-X2;EVAp X100;INTo X3 X4\r\n" + DayGraphs("99")},
  };
  ExpectGolden(kWaterForm, kRows, *two);
  ProgramFacts march;
  march.startMonth = 3;
  const GoldenRow kMarch[] = {
      {Two({{"cboMonths", ""}}), kTwoLine + "\r\nday X3 X4;max;min;fir  3;from  3;months  12;fix 0;code 0  60\r\n"},
  };
  ExpectGolden(kWaterForm, kMarch, *two, march);

  // One month of data: no month lines, the table says one month.
  SheetView month(WorksheetWithColumns({{"", 31}, {"", 31}, {}, {}, {}}));
  const GoldenRow kMonth[] = {
      {Two({{"ChkPlot", "1"}}),
       kTwoLine + "\r\nday X3 X4;max;min;months  1;fix 0;code 0  60\r\nENTer 'Day';data (1]31)\r\n"
                  "LINe X3 1 1  1\r\nPLOt X3 'Day' ;YAXis 0 60;href 15 30 45 60 75 90;NOL;XAX 0 367\r\n"
                  "LINe X4 1 1  2\r\nPLOt X4 'Day' ;YAXis 0 60;href 15 30 45 60 75 90;NOL;XAX 0 367\r\n"},
  };
  ExpectGolden(kWaterForm, kMonth, *month);

  // Columns longer than the month table covers: the table counts the months, the graphs go
  // without month lines rather than past the table.
  SheetView long_(WorksheetWithColumns({{"", 800}, {"", 800}, {}, {}, {}}));
  const GoldenRow kLong[] = {
      {Two({{"ChkPlot", "1"}, {"cboMonths", "December"}}),
       kTwoLine + "\r\nday X3 X4;max;min;fir  12;from  12;months  26;fix 0;code 0  60\r\nENTer 'Day';data (1]800)\r\n"
                  "LINe X3 1 1  1\r\nPLOt X3 'Day' ;YAXis 0 60;href 15 30 45 60 75 90;NOL;XAX 0 367\r\n"
                  "LINe X4 1 1  2\r\nPLOt X4 'Day' ;YAXis 0 60;href 15 30 45 60 75 90;NOL;XAX 0 367\r\n"},
  };
  ExpectGolden(kWaterForm, kLong, *long_);
}

TEST_F(WaterCommandTest, MonthBoundariesNeverOverwriteData) {
  // X5 takes 'Day' once the results are in X3 X4: no column is left for the boundaries.
  SheetView full(WorksheetWithColumns({{"", 366}, {"", 366}, {}, {}, {}}));
  const std::string plot = " 'Day' ;YAXis 0 60;href 15 30 45 60 75 90;NOL;XAX 0 367\r\n";
  const GoldenRow kFull[] = {{TwoGraphs(), kTwoLine + "\r\nENTer 'Day';data (1]366)\r\nLINe X3 1 1  1\r\nPLOt X3" + plot +
                                               "LINe X4 1 1  2\r\nPLOt X4" + plot}};
  ExpectGolden(kWaterForm, kFull, *full);
  const CommandOutcome noted = BuildFrom(kWaterForm, TwoGraphs(), *full);
  ASSERT_EQ(noted.notes.size(), 1u);
  EXPECT_EQ(noted.notes.front().text, kNoBoundaryColumnNote);
  // The last column holds data: the boundaries go into the highest free one.
  worksheet::Worksheet lastFull = RainWorksheet({.years = 2});
  lastFull.columns[99] = lastFull.columns[0];
  SheetView lastFullView(lastFull);
  const GoldenRow kLastFull[] = {{TwoGraphs(), kTwoLine + DayGraphs("99")}};
  ExpectGolden(kWaterForm, kLastFull, *lastFullView);
}

// 'Day' is made where the server puts a new name, X13, the free column without a name; the month
// boundaries keep off it and take X12, empty and named 'foo', the only column left (they used
// to overwrite the day numbers in X13 and remove them), and give 'foo' back after their removal
// (REMove X12 used to wipe it).
TEST_F(WaterCommandTest, MonthBoundariesKeepOffTheColumnTheServerGivesDay) {
  SheetView gap(testing::NamedGapWorksheet());
  const std::string plot = " 'Day' ;YAXis 0 60;href 15 30 45 60 75 90;vref x12;NOL;XAX 0 367\r\n";
  const GoldenRow kRows[] = {
      {{{"txtData", "X1"}, {"txtInto", "X11"}, {"ChkPlot", "1"}, {"chkDay", "0"}},
       "WATer X1;EVAp 5;INTo X11\r\n\r\nENTer 'Day';data (1]366)\r\nENTer X12;data " + std::string(kMonthEnds) +
           "\r\nLINe X11 1 1  1\r\nPLOt X11" + plot + "REMove X12\r\nNAMe X12 'foo'\r\n"},
  };
  ExpectGolden(kWaterForm, kRows, *gap);

  // Into a new name with X11 free as well: the server gives 'new' X11, 'Day' X13, and the boundaries
  // take X12, which gets 'foo' back.
  worksheet::Worksheet elevenFree = testing::NamedGapWorksheet();
  elevenFree.columns[10] = worksheet::Column{};
  SheetView free(elevenFree);
  const GoldenRow kNewName[] = {
      {{{"txtData", "X1"}, {"txtInto", "'new'"}, {"ChkPlot", "1"}, {"chkDay", "0"}},
       "WATer X1;EVAp 5;INTo 'new'\r\n\r\nENTer 'Day';data (1]366)\r\nENTer X12;data " + std::string(kMonthEnds) +
           "\r\nLINe 'new' 1 1  1\r\nPLOt 'new'" + plot + "REMove X12\r\nNAMe X12 'foo'\r\n"},
  };
  ExpectGolden(kWaterForm, kNewName, *free);
}

TEST_F(WaterCommandTest, GraphOfTheFirstDaysAgainstTheYear) {
  const std::string kLine = "WATer X1-X10;EVAp 5;DAYs X11 X12;FIRst 92 122;LESs 0.5\r\n";
  const GoldenRow kRows[] = {
      {First("X11 X12", {{"txtEarly", "92 122"}, {"ChkGraph", "1"}}),
       kLine + "ENTer 'Year';data (1]10)\r\nLINe X11 1 1  64\r\nLINe X12 1 1  65\r\nPLOt X11 X12" + kYearPlot +
           "REMove 'Year\r\n"},
      {First("X11 X12", {{"txtEarly", "92 122"}, {"ChkGraph", "0"}}), kLine},
  };
  ExpectGolden(kWaterForm, kRows, *ten);
  // A worksheet with a Year column plots against it and keeps it.
  worksheet::Worksheet withYear = RainWorksheet({.years = 10});
  withYear.columns[49].name = "Year";
  withYear.columns[49].values.assign(10, 1.0);
  SheetView withYearView(withYear);
  const GoldenRow kWithYear[] = {
      {First("X11 X12", {{"txtEarly", "92 122"}, {"ChkGraph", "1"}}),
       kLine + "LINe X11 1 1  64\r\nLINe X12 1 1  65\r\nPLOt X11 X12" + kYearPlot},
  };
  ExpectGolden(kWaterForm, kWithYear, *withYearView);
}

// While the graphs go against 'Day' (Simple) or 'Year' (First), the results may not go into that
// column, by name or by the column that bears it; without the graphs they go as before.
TEST_F(WaterCommandTest, NoResultGoesIntoTheIndexColumnOfItsGraphs) {
  const auto refused = [](Changes changes, std::string_view name) {
    return GoldenRow{std::move(changes), "", IndexColumnMessage(name)};
  };
  const GoldenRow kRows[] = {
      refused(TwoGraphs({{"txtInto", "X3 'Day'"}}), "Day"),
      refused(Two({{"txtInto", "'day' X4"}, {"ChkPlot", "1"}}), "Day"),
      {Two({{"txtInto", "X3 'Day'"}}), "WATer X1-X2;EVAp 5;INTo X3 'Day'\r\n\r\nday X3 'Day';max;min;fix 0;code 0  60\r\n"},
  };
  ExpectGolden(kWaterForm, kRows, *two);
  const GoldenRow kTen[] = {
      refused(First("'Year'", {{"txtEarly", "92"}, {"ChkGraph", "1"}}), "Year"),
      {First("'Year'", {{"txtEarly", "92"}}), "WATer X1-X10;EVAp 5;DAYs 'Year';FIRst 92;LESs 0.5\r\n"},
  };
  ExpectGolden(kWaterForm, kTen, *ten);
  worksheet::Worksheet named = RainWorksheet({.years = 10});
  named.columns[48].name = "DAY";
  named.columns[49].name = "Year";
  named.columns[49].values.assign(10, 1.0);
  SheetView namedView(named);
  const GoldenRow kNamed[] = {
      refused(First("X11 X50", {{"txtEarly", "92 122"}, {"ChkGraph", "1"}}), "Year"),
      refused(Ten({{"txtInto", "X11-X19 X49"}, {"ChkPlot", "1"}}), "Day"),
  };
  ExpectGolden(kWaterForm, kNamed, *namedView);
  EXPECT_EQ(BuildFrom(kWaterForm, TwoGraphs({{"txtInto", "X3 'Day'"}}), *two).focus, "txtInto");
}

TEST_F(WaterCommandTest, DefaultsWrittenBackAndResultColumnsCalledFor) {
  using Defaults = std::vector<std::pair<std::string, std::string>>;
  auto defaults = [](const Changes& changes) {
    return WaterDefaultsToWrite(dialogues::testing::ValuesFrom(kWaterForm, changes));
  };
  EXPECT_THAT(defaults(Ten()), IsEmpty());
  EXPECT_THAT(defaults(Ten({{"txtCapacity", " "}, {"chkCond", "1"}, {"txtCondWater", ""}, {"txtCondDay", ""}})),
              ElementsAre(Pair("txtCapacity", "60"), Pair("txtCondWater", "0"), Pair("txtCondDay", "1")));
  EXPECT_THAT(defaults(First("", {{"txtEarly", ""}, {"TxtValue", ""}})),
              ElementsAre(Pair("txtEarly", "1"), Pair("TxtValue", "0")));
  EXPECT_THAT(defaults(First("", {{"TxtValue", ""}, {"optGreater0", "0"}, {"optGreater1", "1"}, {"txtEarly", "9"}})),
              ElementsAre(Pair("TxtValue", "60")));
  // Nothing while the entries are refused.
  EXPECT_EQ(defaults(Ten({{"txtCapacity", "0"}, {"ChkReduced", "1"}, {"txtReduced", "1"}})), Defaults{});
  EXPECT_EQ(defaults(First("", {{"txtCapacity", "x"}, {"txtEarly", ""}})), Defaults{});

  struct Row {
    Changes changes;
    std::int32_t columns;
  };
  SheetView withStarts(WorksheetWithColumns({{"", 366}, {"", 366}, {"starts", 5}}));
  const Row kRows[] = {
      {Two(), 2},
      {First("", {{"txtData", "X1-X2"}, {"txtEarly", "92 122"}}), 2},
      {First("", {{"txtEarly", "X3"}}), 5},
      {First("", {{"txtEarly", ""}}), 0},
  };
  for (const Row& row : kRows)
    EXPECT_EQ(WaterResultCount(dialogues::testing::ValuesFrom(kWaterForm, row.changes), *withStarts), row.columns);
}

TEST(WaterReferenceLines, FollowTheTopOfTheAxis) {
  const std::pair<const char*, int> kRows[] = {{"60", 0}, {"99.5", 0}, {"100", 1}, {"149", 1}, {"150", 2},
                                               {"250", 3}, {"", 0},    {"x", 0}};
  for (const auto& [top, item] : kRows) EXPECT_EQ(WaterReferenceLinesFor(top), kWaterReferenceLines[item]) << top;
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
