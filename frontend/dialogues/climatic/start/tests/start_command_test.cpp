// The start-of-the-rains command from the dialogue's values over climatic worksheets: the worked
// examples of Simple and First, the edge cases of each piece as golden rows, the refusals, and the
// graphs' month boundaries where no column or no month table is left for them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/start/start_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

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
using testing::RainYears;
using testing::SheetView;

constexpr char kSimpleExample[] =
    "RUN X1-X3;RANge 0.85;SUM 2;INTo X4-X6\r\n"
    "\r\n"
    "day X4-X6;fix 0;code 0\r\n"
    "ENTer 'Day';data (1]366)\r\n"
    "ENTer X100;data  31  60  91  121  152  182  213  244  274  305  335  366 \r\n"
    "LINe X4  2 1 67\r\n"
    "PLOt X4 'Day' ;YAXis 0 50;href 10 20 30 40 50;vref x100;NOL;XAX 0 367\r\n"
    "LINe X5  2 1 67\r\n"
    "PLOt X5 'Day' ;YAXis 0 50;href 10 20 30 40 50;vref x100;NOL;XAX 0 367\r\n"
    "LINe X6  2 1 67\r\n"
    "PLOt X6 'Day' ;YAXis 0 50;href 10 20 30 40 50;vref x100;NOL;XAX 0 367\r\n"
    "REMove X100";

constexpr char kFirstExample[] =
    "RUN X1-X3;RANge 0.85;SUM  2  20;FIRst 1 120;DAYs X4-X5\r\n"
    "%1 =  1:%2 =  2:%3 = 9\r\n"
    "name X4 'stdry%1 :%1=%1+1\r\n"
    "name X5 'stdry%1 :%1=%1+1\r\n"
    "par 1 \"SPEll X1-X3;from 1;days 30;RANge 0 0.85;max 'maxsp;last 'lastsp;start 'stdry\"\r\n"
    "par 2 \"RUN X1-X3;RANge 0.85;SUM  2  20;first 'stdry\"\r\n"
    "@startspe\r\n";

// Simple with the data X1-X3 into X4-X6, Tables and Graphs ticked, and the changes.
Changes Simple(Changes changes = {}) {
  changes.emplace("txtData", "X1-X3");
  changes.emplace("txtInto", "X4-X6");
  changes.emplace("ChkPlot", "1");
  return changes;
}
// First with the data X1-X3, the total exceeding 20 over 2 days, the earliest days 1 and 120
// into X4-X5, and the changes.
Changes First(Changes changes = {}) {
  changes.emplace("optType0", "1");
  changes.emplace("optType2", "0");
  changes.emplace("txtData", "X1-X3");
  changes.emplace("chkTotal", "1");
  changes.emplace("txtEarly", "1 120");
  changes.emplace("txtInto", "X4-X5");
  return changes;
}
// All with the data X1, the total exceeding 20 over 2 days, into X4, and the changes.
Changes All(Changes changes = {}) {
  changes.emplace("optType1", "1");
  changes.emplace("optType2", "0");
  changes.emplace("txtData", "X1");
  changes.emplace("chkTotal", "1");
  changes.emplace("cboInto", "X4");
  return changes;
}

class StartCommandTest : public ::testing::Test {
 protected:
  // Three years in X1-X3 of a worksheet of 100 columns.
  SheetView three{RainWorksheet({.years = 3})};
};

TEST_F(StartCommandTest, WorkedExamples) {
  const GoldenRow kRows[] = {
      {Simple(), kSimpleExample},
      {First({{"ChkSpell", "1"}}), kFirstExample},
  };
  ExpectGolden(kStartForm, kRows, *three);
}

TEST_F(StartCommandTest, RunLineOfEachPiece) {
  const GoldenRow kRows[] = {
      // The threshold: none at 0 or blank; its first number only; typed with ",".
      {First({{"cboThresh", "0"}, {"ChkSpell", "1"}}),
       "RUN X1-X3;SUM  2  20;FIRst 1 120;DAYs X4-X5\r\n%1 =  1:%2 =  2:%3 = 9\r\nname X4 'stdry%1 :%1=%1+1\r\n"
       "name X5 'stdry%1 :%1=%1+1\r\npar 1 \"SPEll X1-X3;from 1;days 30;max 'maxsp;last 'lastsp;start 'stdry\"\r\n"
       "par 2 \"RUN X1-X3;SUM  2  20;first 'stdry\"\r\n@startspe\r\n"},
      {First({{"cboThresh", ""}}), "RUN X1-X3;SUM  2  20;FIRst 1 120;DAYs X4-X5\r\n"},
      {First({{"cboThresh", "0.85 2.45"}, {"ChkSpell", "1"}}),
       "RUN X1-X3;RANge 0.85;SUM  2  20;FIRst 1 120;DAYs X4-X5\r\n%1 =  1:%2 =  2:%3 = 9\r\n"
       "name X4 'stdry%1 :%1=%1+1\r\nname X5 'stdry%1 :%1=%1+1\r\n"
       "par 1 \"SPEll X1-X3;from 1;days 30;RANge 0  2.45;max 'maxsp;last 'lastsp;start 'stdry\"\r\n"
       "par 2 \"RUN X1-X3;RANge 0.85;SUM  2  20;first 'stdry\"\r\n@startspe\r\n"},
      {First({{"cboThresh", " 0,85 "}}), "RUN X1-X3;RANge 0.85;SUM  2  20;FIRst 1 120;DAYs X4-X5\r\n"},
      // A threshold written with digits and a point goes as typed; the dry spells take the rest
      // of the box from its first blank.
      {First({{"cboThresh", "0.850  2.450"}, {"ChkSpell", "1"}}),
       "RUN X1-X3;RANge 0.850;SUM  2  20;FIRst 1 120;DAYs X4-X5\r\n%1 =  1:%2 =  2:%3 = 9\r\n"
       "name X4 'stdry%1 :%1=%1+1\r\nname X5 'stdry%1 :%1=%1+1\r\n"
       "par 1 \"SPEll X1-X3;from 1;days 30;RANge 0   2.450;max 'maxsp;last 'lastsp;start 'stdry\"\r\n"
       "par 2 \"RUN X1-X3;RANge 0.850;SUM  2  20;first 'stdry\"\r\n@startspe\r\n"},
      // The dry spells' lengths and the count of rain days go as typed once read as whole numbers.
      {First({{"ChkSpell", "1"}, {"TxtSpell0", "9.0"}, {"TxtSpell1", " 30"}, {"chkNumber", "1"}, {"txtNumber", " 2"}}),
       "RUN X1-X3;RANge 0.85;SUM  2  20;COUnt  2  2;FIRst 1 120;DAYs X4-X5\r\n%1 =  1:%2 =  2:%3 = 9.0\r\n"
       "name X4 'stdry%1 :%1=%1+1\r\nname X5 'stdry%1 :%1=%1+1\r\n"
       "par 1 \"SPEll X1-X3;from 1;days  30;RANge 0 0.85;max 'maxsp;last 'lastsp;start 'stdry\"\r\n"
       "par 2 \"RUN X1-X3;RANge 0.85;SUM  2  20;COUnt  2  2;first 'stdry\"\r\n@startspe\r\n"},
      // The amount: a typed value, a fraction of 5 mm a day, a fraction of an evaporation
      // column (its name) or of a typed value.
      {First({{"TxtAmount", "20,5"}}), "RUN X1-X3;RANge 0.85;SUM  2  20.5;FIRst 1 120;DAYs X4-X5\r\n"},
      {First({{"TxtAmount", ""}}), "RUN X1-X3;RANge 0.85;SUM  2  0;FIRst 1 120;DAYs X4-X5\r\n"},
      {First({{"optTotal0", "0"}, {"optTotal1", "1"}}), "RUN X1-X3;RANge 0.85;SUM  2  5;FIRst 1 120;DAYs X4-X5\r\n"},
      {First({{"optTotal0", "0"}, {"optTotal1", "1"}, {"txtEvap", ""}, {"TxtTotal", "3"}}),
       "RUN X1-X3;RANge 0.85;SUM  3  7.5;FIRst 1 120;DAYs X4-X5\r\n"},
      {First({{"optTotal0", "0"}, {"optTotal1", "1"}, {"cboEvap", "5"}}),
       "RUN X1-X3;RANge 0.85;SUM  2  .5 5;FIRst 1 120;DAYs X4-X5\r\n"},
      {First({{"optTotal0", "0"}, {"optTotal1", "1"}, {"cboEvap", "X3(evap)"}, {"txtEvap", "0,25"}}),
       "RUN X1-X3;RANge 0.85;SUM  2  .25 'evap';FIRst 1 120;DAYs X4-X5\r\n"},
      // An empty total counts one day, in the sum and in the count of rain days.
      {First({{"TxtTotal", ""}, {"chkNumber", "1"}}),
       "RUN X1-X3;RANge 0.85;SUM  1  20;COUnt  1 1;FIRst 1 120;DAYs X4-X5\r\n"},
      {First({{"TxtTotal", "5"}, {"chkTotal", "0"}, {"chkNumber", "1"}, {"txtNumber", "3"}}),
       "RUN X1-X3;RANge 0.85;COUnt  5 3;FIRst 1 120;DAYs X4-X5\r\n"},
      {First({{"chkQuantity", "1"}, {"txtQuantity", "X6-X7"}}),
       "RUN X1-X3;RANge 0.85;SUM  2  20;FIRst 1 120;DAYs X4-X5;QUA X6-X7\r\n"},
      // All: the to-day after the from-day; the columns as references, never as item text;
      // no quantity column, no year.
      {All({{"txtEarly", "100"}, {"txtLate", "200"}}), "RUN X1;RANge 0.85;ALL 100 200;SUM  2  20;DAYs X4\r\n"},
      {All({{"txtEarly", "100"},
            {"cboInto", "X4(start)"},
            {"chkQuantity", "1"},
            {"cboQuantity", "X5(amount)"},
            {"chkYear", "1"},
            {"cboYear", "X6"},
            {"cboYearLabel", "L1"}}),
       "RUN X1;RANge 0.85;ALL 100;SUM  2  20;DAYs X4;QUAntity X5;YEAr X6 L1\r\n"},
      {All({{"txtEarly", "100"}, {"chkQuantity", "1"}, {"cboQuantity", " "}, {"cboYear", "X6"}}),
       "RUN X1;RANge 0.85;ALL 100;SUM  2  20;DAYs X4\r\n"},
      // A blank earliest day is the first.
      {All({{"txtEarly", " "}}), "RUN X1;RANge 0.85;ALL 1;SUM  2  20;DAYs X4\r\n"},
  };
  ExpectGolden(kStartForm, kRows, *three);
}

TEST_F(StartCommandTest, SimpleTablesAndGraphs) {
  const GoldenRow kRows[] = {
      // Tables only: an empty line before the "day" line; the month chosen.
      {Simple({{"ChkPlot", "0"}}), "RUN X1-X3;RANge 0.85;SUM 2;INTo X4-X6\r\n\r\nday X4-X6;fix 0;code 0"},
      {Simple({{"ChkPlot", "0"}, {"cboMonths", "April"}}),
       "RUN X1-X3;RANge 0.85;SUM 2;INTo X4-X6\r\n\r\nday X4-X6;fir  4;from  4;months  12;fix 0;code 0"},
      // Graphs only, joined lines, no y axis or reference lines, from April.
      {Simple({{"chkDay", "0"}, {"OptLines0", "1"}, {"OptLines1", "0"}, {"txtYaxis", ""}, {"cboHref", ""},
               {"cboMonths", "April"}, {"txtData", "X1"}, {"txtInto", "X4"}}),
       "RUN X1;RANge 0.85;SUM 2;INTo X4\r\n\r\nENTer 'Day';data (1]366)\r\n"
       "ENTer X100;data  30  61  91  122  153  183  214  244  275  306  335  366 \r\n"
       "LINe X4  1 1 67\r\nPLOt X4 'Day' ;vref x100;NOL;XAX 0 367\r\nREMove X100"},
      // The blank month after December is the climatic year's start month (January here).
      {Simple({{"ChkPlot", "0"}, {"cboMonths", ""}}), "RUN X1-X3;RANge 0.85;SUM 2;INTo X4-X6\r\n\r\nday X4-X6;fix 0;code 0"},
      {Simple({{"TxtTotal", "5,0"}, {"ChkPlot", "0"}}), "RUN X1-X3;RANge 0.85;SUM 5;INTo X4-X6\r\n\r\nday X4-X6;fix 0;code 0"},
      // The running total's days go as typed: blanks and a number's own writing stay.
      {Simple({{"TxtTotal", " 3"}, {"ChkPlot", "0"}}), "RUN X1-X3;RANge 0.85;SUM  3;INTo X4-X6\r\n\r\nday X4-X6;fix 0;code 0"},
      {Simple({{"TxtTotal", "3.0"}, {"ChkPlot", "0"}}), "RUN X1-X3;RANge 0.85;SUM 3.0;INTo X4-X6\r\n\r\nday X4-X6;fix 0;code 0"},
      // The end of the y axis as typed.
      {Simple({{"chkDay", "0"}, {"txtYaxis", "50.0"}, {"cboHref", ""}, {"txtData", "X1"}, {"txtInto", "X4"}}),
       "RUN X1;RANge 0.85;SUM 2;INTo X4\r\n\r\nENTer 'Day';data (1]366)\r\n"
       "ENTer X100;data  31  60  91  121  152  182  213  244  274  305  335  366 \r\n"
       "LINe X4  2 1 67\r\nPLOt X4 'Day' ;YAXis 0 50.0;vref x100;NOL;XAX 0 367\r\nREMove X100"},
      // The preview replaces the RUN line; the lines after it come from the controls.
      {Simple({{"ChkPlot", "0"}, {"txtPreview", "RUN X1-X3;SUM 7;INTo X4-X6"}}),
       "RUN X1-X3;SUM 7;INTo X4-X6\r\n\r\nday X4-X6;fix 0;code 0"},
  };
  ExpectGolden(kStartForm, kRows, *three);
}

TEST_F(StartCommandTest, TheRunLineIsWhatThePreviewShows) {
  const CommandOutcome outcome = BuildFrom(kStartForm, First({{"ChkSpell", "1"}, {"ChkGraph", "1"}}), *three);
  EXPECT_EQ(outcome.preview, "RUN X1-X3;RANge 0.85;SUM  2  20;FIRst 1 120;DAYs X4-X5");
  ASSERT_TRUE(outcome.scrollTo);
  EXPECT_EQ(outcome.scrollTo->elements, "X4-X5");
  // The graph of the start days follows the dry-spell lines, with the 'Year' column it made.
  EXPECT_THAT(outcome.text, HasSubstr("@startspe\r\n"
                                      "ENTer 'Year';data (1]3)\r\n"
                                      "LINe X4 1 1  64\r\nLINe X5 1 1  65\r\n"
                                      "PLOt X4-X5 'Year' ;href 30.6 61.2 91.8 122.4 153 183.6 214.2 244.8 275.4 306 "
                                      "336.6\r\nREMove 'Year\r\n"));
}

TEST_F(StartCommandTest, ColumnsNamedYearDayAndStdryAreUsedNotMade) {
  worksheet::Worksheet ws = RainWorksheet({.years = 3});
  ws.columns[49].name = "YEAR";
  ws.columns[50].name = "day";
  ws.columns[51].name = "STDRY1";
  ws.columns[52].name = "stdry2";
  ws.columns[0].name = "rain";
  SheetView named(ws);
  EXPECT_EQ(StartFreeStdryIndex(*named), 3);
  EXPECT_EQ(StartFreeStdryIndex(*three), 1);
  const GoldenRow kRows[] = {
      {First({{"ChkGraph", "1"}, {"txtData", "X1-X3"}}),
       "RUN X1-X3;RANge 0.85;SUM  2  20;FIRst 1 120;DAYs X4-X5\r\nLINe X4 1 1  64\r\nLINe X5 1 1  65\r\n"
       "PLOt X4-X5 'Year' ;href 30.6 61.2 91.8 122.4 153 183.6 214.2 244.8 275.4 306 336.6\r\n"},
      {First({{"ChkSpell", "1"}, {"txtInto", "X4"}, {"txtEarly", "1"}}),
       "RUN X1-X3;RANge 0.85;SUM  2  20;FIRst 1;DAYs X4\r\n%1 =  3:%2 =  1:%3 = 9\r\nname X4 'stdry%1 :%1=%1+1\r\n"
       "par 1 \"SPEll X1-X3;from 1;days 30;RANge 0 0.85;max 'maxsp;last 'lastsp;start 'stdry\"\r\n"
       "par 2 \"RUN X1-X3;RANge 0.85;SUM  2  20;first 'stdry\"\r\n@startspe\r\n"},
      // The first data column given by name is measured by name: 366 days, twelve months.
      {Simple({{"txtData", "'rain'"}, {"cboHref", ""}, {"txtYaxis", ""}, {"chkDay", "0"}, {"txtInto", "X4"}}),
       "RUN 'rain';RANge 0.85;SUM 2;INTo X4\r\n\r\n"
       "ENTer X100;data  31  60  91  121  152  182  213  244  274  305  335  366 \r\n"
       "LINe X4  2 1 67\r\nPLOt X4 'Day' ;vref x100;NOL;XAX 0 367\r\nREMove X100"},
  };
  ExpectGolden(kStartForm, kRows, *named);
}

TEST_F(StartCommandTest, MonthBoundariesGoOnlyWhereAColumnAndTheMonthTableHaveRoom) {
  // X1-X3 data, X4-X6 the results: no free column is left for 'Day' either, so no graphs go.
  SheetView full(RainWorksheet({.years = 3, .columns = 6}));
  CommandOutcome outcome = BuildFrom(kStartForm, Simple({{"chkDay", "0"}}), *full);
  EXPECT_EQ(outcome.text, "RUN X1-X3;RANge 0.85;SUM 2;INTo X4-X6\r\n");
  ASSERT_THAT(outcome.notes, ElementsAre(CommandNote{std::string(kNoDayColumnNote), BoxStyle::kInformation}));

  // One free column, which the 'Day' column is about to take.
  SheetView oneFree(RainWorksheet({.years = 3, .columns = 7}));
  outcome = BuildFrom(kStartForm, Simple({{"chkDay", "0"}}), *oneFree);
  EXPECT_THAT(outcome.text, Not(HasSubstr("vref")));
  EXPECT_THAT(outcome.notes, ElementsAre(CommandNote{std::string(kNoBoundaryColumnNote), BoxStyle::kInformation}));

  // The highest free column the command names nowhere: X99 when the results go into X100.
  outcome = BuildFrom(kStartForm, Simple({{"txtData", "X1"}, {"txtInto", "X100"}}), *three);
  EXPECT_THAT(outcome.text, HasSubstr("ENTer X99;data "));
  EXPECT_THAT(outcome.text, HasSubstr(";vref x99;"));
  EXPECT_THAT(outcome.notes, IsEmpty());

  // Columns of 800 days run past the two years of the month table: no month lines.
  SheetView longColumns(dialogues::testing::WorksheetWithColumns({{"", 800}, {"", 0}, {"", 0}, {"", 0}}));
  outcome = BuildFrom(kStartForm, Simple({{"txtData", "X1"}, {"txtInto", "X2"}}), *longColumns);
  EXPECT_THAT(outcome.text, HasSubstr(";fix 0;code 0\r\nENTer 'Day';data (1]800)\r\nLINe X2  2 1 67\r\n"
                                      "PLOt X2 'Day' ;YAXis 0 50;href 10 20 30 40 50;NOL;XAX 0 367\r\n"));
  EXPECT_THAT(outcome.notes, ElementsAre(CommandNote{std::string(kStartTooManyMonthsNote), BoxStyle::kInformation}));
}

// New names typed as the columns to save into get their columns by the NAMe lines sent first, and
// the server gives 'Day' the next column without a name: the month boundaries and the dry spells'
// working columns take neither. X1-X3 hold data; the columns after them are free.
TEST_F(StartCommandTest, NewResultNamesKeepTheirColumns) {
  const Changes simple = Simple({{"txtData", "X1"}, {"txtInto", "'start'"}, {"chkDay", "0"}});
  const struct {
    std::int32_t columns;
    const char* boundary;  // the month boundaries' line, "" for none
    std::string_view note;
  } kCases[] = {
      {6, "ENTer X6;data ", ""},
      {5, "", kNoBoundaryColumnNote},  // X4 'start', X5 'Day'
      {4, "", kNoDayColumnNote},       // X4 'start', none for 'Day'
  };
  for (const auto& c : kCases) {
    SheetView ws(RainWorksheet({.years = 3, .columns = c.columns}));
    const CommandOutcome outcome = BuildFrom(kStartForm, simple, *ws);
    EXPECT_THAT(outcome.text, ::testing::StartsWith("NAMe X4 'start'\r\nRUN X1;")) << c.columns;
    if (*c.boundary != '\0') EXPECT_THAT(outcome.text, HasSubstr(c.boundary)) << c.columns;
    else EXPECT_THAT(outcome.text, Not(HasSubstr("vref"))) << c.columns;
    if (c.note.empty()) EXPECT_THAT(outcome.notes, IsEmpty()) << c.columns;
    else EXPECT_THAT(outcome.notes, ElementsAre(CommandNote{std::string(c.note), BoxStyle::kInformation})) << c.columns;
  }
  // The NAMe lines take no column the RUN line names: a new name and the quantities never share
  // a column, whether the quantities were typed or proposed.
  EXPECT_EQ(
      BuildFrom(kStartForm,
                First({{"txtEarly", "1"}, {"txtInto", "'start'"}, {"chkQuantity", "1"}, {"txtQuantity", "X4"}}), *three)
          .text,
      "NAMe X5 'start'\r\nRUN X1-X3;RANge 0.85;SUM  2  20;FIRst 1;DAYs 'start';QUA X4\r\n");
  // X4-X6 free: 'start' and 'end' take X4 and X5, which leaves one working column, not two.
  const Changes spells = First({{"ChkSpell", "1"}, {"txtInto", "'start' 'end'"}});
  SheetView threeFree(RainWorksheet({.years = 3, .columns = 6}));
  EXPECT_EQ(BuildFrom(kStartForm, spells, *threeFree).refusal, kStartNoWorkColumns);
  SheetView fourFree(RainWorksheet({.years = 3, .columns = 7}));
  EXPECT_THAT(BuildFrom(kStartForm, spells, *fourFree).text,
              ::testing::StartsWith("NAMe X4 'start'\r\nNAMe X5 'end'\r\nRUN X1-X3;"));
}

// A new name takes the column the server would give it, the lowest free one without a name, never
// an empty column that bears another name while such a column is left; 'Day' is predicted by the
// same rule, and the working and boundary columns keep off both.
TEST_F(StartCommandTest, ANewNameTakesTheServersColumnNotAnEmptyNamedOne) {
  constexpr char kEnds[] = ";data  31  60  91  121  152  182  213  244  274  305  335  366 \r\n";
  constexpr char kOptions[] = ";YAXis 0 50;href 10 20 30 40 50";
  // X1 rain, X2 empty and named 'foo', X3 and X4 free.
  SheetView foo(testing::FourColumnsWithFoo());
  // X1 rain, X2 empty and named 'Day'.
  worksheet::Worksheet dayNamed = RainWorksheet({.years = 1, .columns = 4});
  dayNamed.columns[1].name = "Day";
  SheetView day(dayNamed);
  SheetView gap(testing::NamedGapWorksheet());
  const auto into = [](const char* columns) { return Simple({{"txtData", "X1"}, {"chkDay", "0"}, {"txtInto", columns}}); };
  const GoldenRow kFoo[] = {
      // 'start' takes X3, and X4 and X2 are left for the dry spells' two working columns (it was
      // refused: 'start' renamed X2 and X3 was counted for it as well).
      {First({{"txtData", "X1"}, {"txtEarly", "1"}, {"txtInto", "'start'"}, {"ChkSpell", "1"}}),
       "NAMe X3 'start'\r\nRUN X1;RANge 0.85;SUM  2  20;FIRst 1;DAYs 'start'\r\n%1 =  1:%2 =  1:%3 = 9\r\n"
       "name 'start' 'stdry%1 :%1=%1+1\r\n"
       "par 1 \"SPEll X1;from 1;days 30;RANge 0 0.85;max 'maxsp;last 'lastsp;start 'stdry\"\r\n"
       "par 2 \"RUN X1;RANge 0.85;SUM  2  20;first 'stdry\"\r\n@startspe\r\n"},
      // 'tot' takes X3, 'Day' X4, and the month lines the one column left, X2 (they were dropped),
      // which gets 'foo' back after their removal.
      {into("'tot'"),
       "NAMe X3 'tot'\r\nRUN X1;RANge 0.85;SUM 2;INTo 'tot'\r\n\r\nENTer 'Day';data (1]366)\r\nENTer X2" +
           std::string(kEnds) + "LINe 'tot'  2 1 67\r\nPLOt 'tot' 'Day' " + kOptions +
           ";vref x2;NOL;XAX 0 367\r\nREMove X2\r\nNAMe X2 'foo'"},
  };
  ExpectGolden(kStartForm, kFoo, *foo);
  // The empty column X2 keeps its name 'Day', which the graphs go against ("NAMe X2 'start'" renamed it).
  const GoldenRow kDayNamed[] = {
      {into("'start'"), "NAMe X3 'start'\r\nRUN X1;RANge 0.85;SUM 2;INTo 'start'\r\n\r\nENTer X4" + std::string(kEnds) +
                            "LINe 'start'  2 1 67\r\nPLOt 'start' 'Day' " + kOptions + ";vref x4;NOL;XAX 0 367\r\nREMove X4"},
  };
  ExpectGolden(kStartForm, kDayNamed, *day);
  // No column without a name is left: 'start' renames X3 'foo', never X2 'Day', and the month
  // lines keep off X2 as well (there is then no column for them).
  dayNamed.columns[2].name = "foo";
  dayNamed.columns[3] = dayNamed.columns[0];
  SheetView dayAndFoo(dayNamed);
  const GoldenRow kDayAndFoo[] = {
      {into("'start'"), "NAMe X3 'start'\r\nRUN X1;RANge 0.85;SUM 2;INTo 'start'\r\n\r\nLINe 'start'  2 1 67\r\nPLOt 'start' 'Day' " +
                            std::string(kOptions) + ";NOL;XAX 0 367\r\n"},
  };
  ExpectGolden(kStartForm, kDayAndFoo, *dayAndFoo);
  EXPECT_THAT(BuildFrom(kStartForm, into("'start'"), *dayAndFoo).notes,
              ElementsAre(CommandNote{std::string(kNoBoundaryColumnNote), BoxStyle::kInformation}));
  // The server makes 'Day' in X13, the free column without a name: the boundaries take X12, and
  // give its name back.
  const GoldenRow kGap[] = {
      {into("X11"), "RUN X1;RANge 0.85;SUM 2;INTo X11\r\n\r\nENTer 'Day';data (1]366)\r\nENTer X12" +
                        std::string(kEnds) + "LINe X11  2 1 67\r\nPLOt X11 'Day' " + kOptions +
                        ";vref x12;NOL;XAX 0 367\r\nREMove X12\r\nNAMe X12 'foo'"},
  };
  ExpectGolden(kStartForm, kGap, *gap);
}

// While the graphs go against 'Day' (Simple) or 'Year' (First), the results may not go into that
// column: its index line would overwrite them, or they would be plotted against themselves.
// Without the graphs the name goes as before. X1 (and X2 for First) data, the rest free.
TEST_F(StartCommandTest, NoResultGoesIntoTheIndexColumnOfItsGraphs) {
  const auto refused = [](Changes changes, std::string_view name) {
    return GoldenRow{std::move(changes), "", IndexColumnMessage(name)};
  };
  const auto simple = [](const char* into, Changes changes = {}) {
    changes.emplace("txtData", "X1");
    changes.emplace("txtInto", into);
    return Simple(std::move(changes));
  };
  const auto first = [](const char* into, Changes changes = {}) {
    changes.emplace("txtData", "X1-X2");
    changes.emplace("txtEarly", "1");
    changes.emplace("txtInto", into);
    return First(std::move(changes));
  };
  SheetView oneYear(RainWorksheet({.years = 1, .columns = 5}));
  SheetView twoYears(RainWorksheet({.years = 2, .columns = 5}));
  const GoldenRow kOneYear[] = {
      refused(simple("'Day'"), "Day"),
      refused(simple("'day'"), "Day"),
      refused(simple("'Day'", {{"txtPreview", "RUN X1;SUM 2;INTo 'Day'"}}), "Day"),
      {simple("'Day'", {{"ChkPlot", "0"}}),
       "NAMe X2 'Day'\r\nRUN X1;RANge 0.85;SUM 2;INTo 'Day'\r\n\r\nday 'Day';fix 0;code 0"},
  };
  ExpectGolden(kStartForm, kOneYear, *oneYear);
  const GoldenRow kTwoYears[] = {
      refused(first("'Year'", {{"ChkGraph", "1"}}), "Year"),
      refused(first("'YEAR'", {{"ChkGraph", "1"}, {"ChkSpell", "1"}}), "Year"),
      {first("'Year'"), "NAMe X3 'Year'\r\nRUN X1-X2;RANge 0.85;SUM  2  20;FIRst 1;DAYs 'Year'\r\n"},
  };
  ExpectGolden(kStartForm, kTwoYears, *twoYears);
  // A column that bears the name, given by reference.
  worksheet::Worksheet named = RainWorksheet({.years = 2, .columns = 5});
  named.columns[3].name = "Day";
  named.columns[4].name = "year";
  SheetView namedView(named);
  const GoldenRow kNamed[] = {
      refused(simple("X4"), "Day"),
      refused(first("X5", {{"ChkGraph", "1"}}), "Year"),
  };
  ExpectGolden(kStartForm, kNamed, *namedView);
  EXPECT_EQ(BuildFrom(kStartForm, simple("'Day'"), *oneYear).focus, "txtInto");
}

TEST_F(StartCommandTest, Refusals) {
  const auto refused = [](Changes changes, std::string_view message) {
    return GoldenRow{std::move(changes), "", std::string(message)};
  };
  const GoldenRow kRows[] = {
      // The checks of OK.
      refused(Simple({{"txtData", ""}}), kStartNoData),
      refused(First({{"txtInto", "X4"}}), kStartFirstCounts),
      refused(All({{"cboInto", ""}}), kStartAllNoInto),
      refused(All({{"txtEarly", "1 30"}}), kStartAllOneDay),
      refused(Simple({{"txtInto", "X4-X5"}}), kStartSimpleCounts),
      // The dry-spell lines.
      refused(First({{"ChkSpell", "1"}, {"TxtSpell0", "0"}}), kStartNoSpellLength),
      refused(First({{"ChkSpell", "1"}, {"TxtSpell1", ""}}), kStartNoSpellPeriod),
      refused(First({{"ChkSpell", "1"}, {"txtPreview", "RUN X1-X3;SUM 2 20;first 1 120;DAYs X4-X5"}}),
              kStartNoFirstOption),
      refused(First({{"ChkSpell", "1"}, {"txtPreview", "RUN X1;TITle \"a;FIRst 1;DAYs X4"}}),
              "The command for the dry spells cannot contain a double quote (\")"),
      // Values beyond the spin buttons' ranges.
      refused(Simple({{"TxtTotal", "32"}}), "The number of days of the running total must be a whole number from 1 to 31"),
      refused(First({{"TxtTotal", "40000"}}),
              "The number of days of the running total must be a whole number from 1 to 31"),
      refused(Simple({{"TxtTotal", ""}}), "The number of days of the running total must be a whole number from 1 to 31"),
      // Counts of days are whole: a fraction is refused, never rounded.
      refused(Simple({{"TxtTotal", "2.5"}}), "The number of days of the running total must be a whole number from 1 to 31"),
      refused(First({{"TxtTotal", "2,5"}}), "The number of days of the running total must be a whole number from 1 to 31"),
      refused(First({{"TxtTotal", "3"}, {"chkNumber", "1"}, {"txtNumber", "1.5"}}),
              "The number of rain days must be a whole number from 1 to the days of the running total (3)"),
      refused(First({{"ChkSpell", "1"}, {"TxtSpell0", "9.5"}}), "The longest dry spell must be a whole number from 1 to 30"),
      refused(First({{"ChkSpell", "1"}, {"TxtSpell1", "30,5"}}),
              "The period for the dry spells must be a whole number from 1 to 100"),
      refused(First({{"TxtAmount", "101"}}), "The amount of rain exceeded must be a number from 1 to 100"),
      refused(First({{"TxtAmount", "1e40"}}), "The amount of rain exceeded must be a number from 1 to 100"),
      refused(First({{"chkNumber", "1"}, {"txtNumber", "3"}}),
              "The number of rain days must be a whole number from 1 to the days of the running total (2)"),
      refused(First({{"ChkSpell", "1"}, {"TxtSpell0", "31"}}), "The longest dry spell must be a whole number from 1 to 30"),
      refused(First({{"ChkSpell", "1"}, {"TxtSpell1", "101"}}),
              "The period for the dry spells must be a whole number from 1 to 100"),
      refused(Simple({{"txtYaxis", "260"}}), "The end of the y axis must be a number from 10 to 250"),
      refused(First({{"optTotal0", "0"}, {"optTotal1", "1"}, {"txtEvap", "1e39"}}),
              "The fraction of evaporation must be a number"),
      refused(First({{"cboThresh", "0.85 wet"}}), "The threshold for rain must be one or more numbers"),
      // Typed text never alters the command.
      refused(Simple({{"txtData", "X1-X3:QUIt"}}),
              "The data columns cannot contain \":\" or \";\" outside a name in apostrophes"),
      refused(First({{"txtEarly", "1;QUIt"}, {"txtInto", "X4"}}),
              "The earliest starting day cannot contain \":\" or \";\" outside a name in apostrophes"),
      refused(All({{"txtEarly", "1"}, {"txtLate", "300:QUIt"}}),
              "The last day cannot contain \":\" or \";\" outside a name in apostrophes"),
      refused(All({{"cboInto", "X4:QUIt"}}),
              "The column to save into cannot contain \":\" or \";\" outside a name in apostrophes"),
      refused(Simple({{"cboHref", "10\r\nQUIt"}}), "The reference lines cannot contain a line break"),
      refused(Simple({{"txtPreview", "RUN X1:QUIt"}}),
              "The command cannot contain \":\" or \";\" outside a name in apostrophes"),
  };
  ExpectGolden(kStartForm, kRows, *three);
  // Too few result columns for the earliest days puts the focus in the result box; an empty
  // earliest box, which no result columns can match, in that box.
  EXPECT_EQ(BuildFrom(kStartForm, First({{"txtInto", "X4"}}), *three).focus, "txtInto");
  const CommandOutcome noEarly = BuildFrom(kStartForm, First({{"txtEarly", " "}}), *three);
  EXPECT_EQ(noEarly.refusal, kStartFirstCounts);
  EXPECT_EQ(noEarly.focus, "txtEarly");
  // The dry-spell lines need two working columns besides the results.
  SheetView full(RainWorksheet({.years = 3, .columns = 6}));
  const CommandOutcome outcome = BuildFrom(kStartForm, First({{"ChkSpell", "1"}}), *full);
  EXPECT_EQ(outcome.refusal, kStartNoWorkColumns);
  EXPECT_EQ(outcome.refusalStyle, BoxStyle::kInformation);
}

TEST(StartRulesTest, OkAndTheRainDaysFollowTheEntries) {
  const auto values = [](Changes changes) { return dialogues::testing::ValuesFrom(kStartForm, changes); };
  EXPECT_FALSE(StartOkEnabled(values({})));
  EXPECT_TRUE(StartOkEnabled(values(Simple())));
  EXPECT_FALSE(StartOkEnabled(values(Simple({{"chkDay", "0"}, {"ChkPlot", "0"}}))));
  EXPECT_TRUE(StartOkEnabled(values(First())));
  EXPECT_FALSE(StartOkEnabled(values(First({{"chkTotal", "0"}}))));
  EXPECT_TRUE(StartOkEnabled(values(First({{"chkTotal", "0"}, {"chkNumber", "1"}}))));
  // A ticked "Number of rain days" that a one-day total disables does not count.
  EXPECT_FALSE(StartOkEnabled(values(First({{"chkTotal", "0"}, {"chkNumber", "1"}, {"TxtTotal", "1"}}))));
  EXPECT_FALSE(StartOkEnabled(values(All({{"cboInto", ""}}))));
  EXPECT_TRUE(StartOkEnabled(values(All())));
  for (const auto& [typed, days] : {std::pair{"2", 2}, {"2.5", 2}, {"3.5", 4}, {"", 0}, {"x", 0}, {"1e300", 2147483647}})
    EXPECT_EQ(StartTotalDays(values({{"TxtTotal", typed}})), days) << typed;
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
