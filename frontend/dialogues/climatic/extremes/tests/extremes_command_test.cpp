// Climatic extremes without windows: the run command of each kind and its plots, byte for byte,
// over thirty years of daily rainfall in X1-X30 (X31 the first free column), and the refusals.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/extremes/extremes_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/macros/probability_plot.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using testing::RainWorksheet;
using testing::SheetView;

// The data, the window 1 to 366 and the days into X31, as the examples have them.
Changes Example(Changes more) {
  Changes changes = {{"txtData", "X1-X30"}, {"txtEarly", "1"}, {"txtLate", "366"}, {"cboInto", "X31"}};
  for (auto& [key, value] : more) changes[key] = value;
  return changes;
}
Changes Values(Changes more) {
  more.emplace("optType0", "0");
  more.emplace("optType2", "1");
  return Example(std::move(more));
}
Changes Peaks(Changes more) {
  more.emplace("optType0", "0");
  more.emplace("optType3", "1");
  return Example(std::move(more));
}

constexpr char kDayPlot[] = "LINe X32 2 1 4\r\nPLOt X32 X31;XAX 1 366;NOL;TITle\"Maxima in X1-X30 by Day Number\"\r\n";

TEST(ExtremesCommandTest, TheRunCommandOfEachKind) {
  const SheetView rain(RainWorksheet());
  const GoldenRow kRows[] = {
      // The four examples.
      {Example({}), "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31"},
      {Example({{"optType0", "0"}, {"optType1", "1"}, {"txtMinRange", "5"}, {"txtMaxrange", "40"}}),
       "RUN X1-X30;MIN 1 366;RANge 5 40;SUM 1 ;DAYs X31"},
      {Peaks({{"txtThreshold", "25"}, {"txtGap", "3"}}), "RUN X1-X30;ALL 1 366;SUM 1 25;GAP 3;DAYs X31"},
      {Values({{"txtThreshold", "25"}, {"txtNoOfDays", "3"}, {"optSummed", "0"}, {"optAveraged", "1"},
               {"chkGroup", "1"}, {"cboGroup", "X33"}}),
       "RUN X1-X30;ALL 1 366;SUM 3 25;MEAn;GROup X33 1;DAYs X31"},
      // The window: an empty start day is day 1, an empty end day sends none.
      {Example({{"txtEarly", ""}, {"txtLate", ""}}), "RUN X1-X30;MAX 1;SUM 1 ;DAYs X31"},
      {Example({{"txtEarly", "  "}, {"txtLate", " 300"}}), "RUN X1-X30;MAX 1  300;SUM 1 ;DAYs X31"},
      // A range needs a lower bound that is not 0; an upper bound of 0 is left out.
      {Example({{"txtMinRange", "0"}, {"txtMaxrange", "40"}}), "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31"},
      {Example({{"txtMinRange", ""}, {"txtMaxrange", "40"}}), "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31"},
      {Example({{"txtMinRange", " 5 "}, {"txtMaxrange", "0"}}), "RUN X1-X30;MAX 1 366;RANge 5;SUM 1 ;DAYs X31"},
      // Days a whole number, however written; an empty box is 1.
      {Example({{"txtNoOfDays", "2.0"}}), "RUN X1-X30;MAX 1 366;SUM 2 ;DAYs X31"},
      {Example({{"txtNoOfDays", " 4 "}}), "RUN X1-X30;MAX 1 366;SUM 4 ;DAYs X31"},
      {Example({{"txtNoOfDays", ""}}), "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31"},
      // The range's bounds and the gap go as typed once read (the bounds without their blanks).
      {Example({{"txtMinRange", "5.0"}, {"txtMaxrange", "4E1"}}), "RUN X1-X30;MAX 1 366;RANge 5.0 4E1;SUM 1 ;DAYs X31"},
      {Peaks({{"txtThreshold", "25"}, {"txtGap", " 3.0"}}), "RUN X1-X30;ALL 1 366;SUM 1 25;GAP  3.0;DAYs X31"},
      // Maximum and minimum never send a threshold, a mean or a gap.
      {Example({{"txtThreshold", "25"}, {"optSummed", "0"}, {"optAveraged", "1"}, {"txtGap", "3"}}),
       "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31"},
      // Values over a threshold without period numbers send no periods; an empty threshold is 0,
      // an empty gap 1; the threshold in single precision, seven digits.
      {Values({{"txtThreshold", "25"}, {"txtGap", "4"}}), "RUN X1-X30;ALL 1 366;SUM 1 25;DAYs X31"},
      {Values({{"txtThreshold", "25"}, {"chkGroup", "1"}, {"cboGroup", " "}}), "RUN X1-X30;ALL 1 366;SUM 1 25;DAYs X31"},
      {Peaks({{"txtThreshold", ""}, {"txtGap", ""}}), "RUN X1-X30;ALL 1 366;SUM 1 0;GAP 1;DAYs X31"},
      {Peaks({{"txtThreshold", "1234567.89"}}), "RUN X1-X30;ALL 1 366;SUM 1 1234568;GAP 1;DAYs X31"},
      // Numbers typed with "," are read as meant and written with ".": "0,5" is 0.5, never 0 or
      // a range left out, and "0,85" is sent as 0.85.
      {Example({{"txtMinRange", "0,5"}, {"txtMaxrange", "40,25"}}), "RUN X1-X30;MAX 1 366;RANge 0.5 40.25;SUM 1 ;DAYs X31"},
      {Peaks({{"txtThreshold", "0,85"}, {"txtGap", "2,5"}}), "RUN X1-X30;ALL 1 366;SUM 1 0.85;GAP 2.5;DAYs X31"},
      {Example({{"txtNoOfDays", "2,0"}}), "RUN X1-X30;MAX 1 366;SUM 2 ;DAYs X31"},
      // The saved columns, list items as their references; a ticked box with no column sends nothing.
      {Example({{"cboInto", "X31(Days)"}, {"chkQuantity", "1"}, {"cboQuantity", "X32(Rain)"}, {"chkYear", "1"},
                {"cboYear", " X33 "}, {"cboYearLabel", "L1(Years)"}}),
       "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31;QUA X32;YEA X33 L1"},
      {Example({{"chkQuantity", "1"}, {"cboQuantity", ""}, {"chkYear", "1"}, {"cboYear", "X33"}}),
       "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31;YEA X33"},
      {Example({{"chkQuantity", "0"}, {"cboQuantity", "X32"}}), "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31"},
      {Example({{"cboInto", "'Days'"}}), "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs 'Days'"},
      // An edited preview is the command as it stands.
      {Example({{"txtPreview", "RUN X1-X30;MAX 60 90;SUM 1 ;DAYs X40"}}), "RUN X1-X30;MAX 60 90;SUM 1 ;DAYs X40"},
  };
  ExpectGolden(kExtremesForm, kRows, *rain);
}

TEST(ExtremesCommandTest, PlotsOfTheQuantities) {
  const SheetView rain(RainWorksheet());
  const GoldenRow kRows[] = {
      // The worked example, and with peaks over 25.
      {Example({{"chkPlotDay", "1"}}), std::string("RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31;QUA X32\r\n") + kDayPlot + "REM X32"},
      {Peaks({{"txtThreshold", "25"}, {"chkPlotDay", "1"}}),
       "RUN X1-X30;ALL 1 366;SUM 1 25;GAP 1;DAYs X31;QUA X32\r\nLINe X32 2 1 4\r\nSYMbol X32 14 2 4\r\n"
       "PLOt X32 X31;XAX 1 366;HREf 25;NOL;TITle\"Peaks over 25 in X1-X30 by Day Number\"\r\nREM X32"},
      // Quantities saved into a column of their own: that column, and no REM.
      {Example({{"chkPlotDay", "1"}, {"chkQuantity", "1"}, {"cboQuantity", "X40(Rain)"}}),
       "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31;QUA X40\r\nLINe X40 2 1 4\r\n"
       "PLOt X40 X31;XAX 1 366;NOL;TITle\"Maxima in X1-X30 by Day Number\"\r\n"},
      // By year: a year column of its own too, removed with the quantities; the axis of days
      // only with both days given.
      {Example({{"txtLate", ""}, {"chkPlotDay", "1"}, {"chkPlotYear", "1"}}),
       "RUN X1-X30;MAX 1;SUM 1 ;DAYs X31;QUA X32;YEA X33\r\nLINe X32 2 1 4\r\n"
       "PLOt X32 X31;NOL;TITle\"Maxima in X1-X30 by Day Number\"\r\nLINe X32 2 1 4\r\n"
       "PLOt X32 X33;NOL;TITle\"Maxima in X1-X30 by Year\"\r\nREM X32X33"},
      {Values({{"txtThreshold", "0,85"}, {"chkPlotYear", "1"}, {"chkYear", "1"}, {"cboYear", "X35"}}),
       "RUN X1-X30;ALL 1 366;SUM 1 0.85;DAYs X31;YEA X35;QUA X32\r\nLINe X32 2 1 4\r\nSYMbol X32 14 2 4\r\n"
       "PLOt X32 X35;HREf 0.85;NOL;TITle\"Values over 0.85 in X1-X30 by Year\"\r\nREM X32"},
      // The reference line and the title carry the threshold as typed.
      {Values({{"txtThreshold", "25.0"}, {"chkPlotYear", "1"}, {"chkYear", "1"}, {"cboYear", "X35"}}),
       "RUN X1-X30;ALL 1 366;SUM 1 25;DAYs X31;YEA X35;QUA X32\r\nLINe X32 2 1 4\r\nSYMbol X32 14 2 4\r\n"
       "PLOt X32 X35;HREf 25.0;NOL;TITle\"Values over 25.0 in X1-X30 by Year\"\r\nREM X32"},
      // The quantities never borrow the column of the period numbers: each has its own column,
      // and only the quantities' column is removed after the plot.
      {Values({{"txtThreshold", "25"}, {"chkGroup", "1"}, {"cboGroup", "X32"}, {"chkPlotDay", "1"}}),
       "RUN X1-X30;ALL 1 366;SUM 1 25;GROup X32 1;DAYs X31;QUA X33\r\nLINe X33 2 1 4\r\nSYMbol X33 14 2 4\r\n"
       "PLOt X33 X31;XAX 1 366;HREf 25;NOL;TITle\"Values over 25 in X1-X30 by Day Number\"\r\nREM X33"},
      // Days into a new name, which the server gives X31, the lowest free column: the
      // quantities and the years go after it.
      {Example({{"cboInto", "'days'"}, {"chkPlotDay", "1"}, {"chkPlotYear", "1"}}),
       "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs 'days';QUA X32;YEA X33\r\nLINe X32 2 1 4\r\n"
       "PLOt X32 'days';XAX 1 366;NOL;TITle\"Maxima in X1-X30 by Day Number\"\r\nLINe X32 2 1 4\r\n"
       "PLOt X32 X33;NOL;TITle\"Maxima in X1-X30 by Year\"\r\nREM X32X33"},
      // An edited preview gets the plots' columns all the same.
      {Example({{"txtPreview", "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31"}, {"chkPlotDay", "1"}}),
       std::string("RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31;QUA X32\r\n") + kDayPlot + "REM X32"},
  };
  ExpectGolden(kExtremesForm, kRows, *rain);
}

// The line style the plots leave to the configuration (-1) is the one configured now: both plots
// draw their line in it; the symbols give all their settings.
TEST(ExtremesCommandTest, ThePlotsLineStyleIsTheConfiguredOne) {
  const SheetView rain(RainWorksheet());
  ProgramFacts facts;
  facts.graphDefaults = {.lineType = 2, .lineStyle = 3, .symbolType = 5, .symbolSize = 4};
  const GoldenRow kRows[] = {
      {Example({{"chkPlotDay", "1"}}),
       "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31;QUA X32\r\nLINe X32 2 3 4\r\n"
       "PLOt X32 X31;XAX 1 366;NOL;TITle\"Maxima in X1-X30 by Day Number\"\r\nREM X32"},
      {Peaks({{"txtThreshold", "25"}, {"chkPlotDay", "1"}, {"chkPlotYear", "1"}}),
       "RUN X1-X30;ALL 1 366;SUM 1 25;GAP 1;DAYs X31;QUA X32;YEA X33\r\nLINe X32 2 3 4\r\nSYMbol X32 14 2 4\r\n"
       "PLOt X32 X31;XAX 1 366;HREf 25;NOL;TITle\"Peaks over 25 in X1-X30 by Day Number\"\r\n"
       "LINe X32 2 3 4\r\nSYMbol X32 14 2 4\r\n"
       "PLOt X32 X33;HREf 25;NOL;TITle\"Peaks over 25 in X1-X30 by Year\"\r\nREM X32X33"},
  };
  ExpectGolden(kExtremesForm, kRows, *rain, facts);
}

TEST(ExtremesCommandTest, TheCumulativePlotAvoidsEveryColumnTheCommandSaves) {
  const SheetView rain(RainWorksheet());
  // The quantities in X32 (borrowed), the years saved in X33: the plot's work columns take
  // neither, nor the days.
  const CommandOutcome outcome = BuildFrom(
      kExtremesForm, Example({{"chkPlotCumulative", "1"}, {"chkYear", "1"}, {"cboYear", "X33"}}), *rain);
  ASSERT_EQ(outcome.refusal, "");
  const std::string run = "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31;YEA X33;QUA X32\r\n";
  ASSERT_THAT(outcome.text, ::testing::StartsWith(run));
  const macros::MacroText plot =
      macros::DrawProbabilityPlot(*rain, "X32", 0, "", false, true, "", "", true, "", "", "X31X32X33");
  ASSERT_FALSE(plot.refusal);
  EXPECT_EQ(outcome.text, run + plot.text + "REM X32");
  const std::string macro = outcome.text.substr(run.size());
  EXPECT_THAT(macro, HasSubstr("REStore:COM OFF:WARn OFF\r\n"));
  EXPECT_THAT(macro, HasSubstr("Percent Probability Plot of X32"));
  EXPECT_THAT(macro, Not(HasSubstr("X31"))) << macro;
  EXPECT_THAT(macro, Not(HasSubstr("X33"))) << macro;
  EXPECT_EQ(outcome.preview, "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31;YEA X33");
}

TEST(ExtremesCommandTest, Refusals) {
  const SheetView rain(RainWorksheet());
  constexpr char kOutside[] = " cannot contain \":\" or \";\" outside a name in apostrophes";
  const GoldenRow kRows[] = {
      {Example({{"txtData", "rain"}}), "", std::string(kExtremesNoDataMessage)},
      {Example({{"txtData", ""}}), "", std::string(kExtremesNoDataMessage)},
      {Example({{"txtData", "X1-X30:QUIt"}}), "", std::string("The data columns") + kOutside},
      {Example({{"txtEarly", "1;QUIt"}}), "", std::string("The start day") + kOutside},
      {Example({{"txtLate", "366:QUIt"}}), "", std::string("The end day") + kOutside},
      {Example({{"txtMinRange", "5:QUIt"}}), "", std::string("The lowest value to include") + kOutside},
      {Example({{"txtMinRange", "5"}, {"txtMaxrange", "4;0"}}), "", std::string("The highest value to include") + kOutside},
      {Peaks({{"txtGap", "3:QUIt"}}), "", std::string("The separation of periods") + kOutside},
      {Example({{"cboInto", "X31;QUIt"}}), "", std::string("The column to save the days into") + kOutside},
      {Example({{"chkQuantity", "1"}, {"cboQuantity", "X32:X"}}), "",
       std::string("The column to save the quantities into") + kOutside},
      {Example({{"chkYear", "1"}, {"cboYear", "X33"}, {"cboYearLabel", "L1:X"}}), "",
       std::string("The label column of the years") + kOutside},
      {Values({{"chkGroup", "1"}, {"cboGroup", "X34;X"}}), "",
       std::string("The column to save the period number into") + kOutside},
      {Example({{"txtPreview", "RUN X1:QUIt"}}), "", std::string("The command") + kOutside},
      {Example({{"txtPreview", "RUN X1\r\nQUIt"}}), "", "The command cannot contain a line break"},
      // Numbers beyond what the command can carry.
      {Peaks({{"txtThreshold", "1e39"}}), "", "The threshold value must be a number"},
      // A number of days is whole: a fraction is refused, never rounded.
      {Example({{"txtNoOfDays", "2.5"}}), "", "The number of days must be a whole number"},
      {Example({{"txtNoOfDays", "2,5"}}), "", "The number of days must be a whole number"},
      {Example({{"txtNoOfDays", "3e9"}}), "", "The number of days, \"3e9\", is too large"},
      // A threshold that is no number is refused, never sent as 0 or as its leading number.
      {Peaks({{"txtThreshold", "abc"}}), "", std::string(kExtremesThresholdNotANumber)},
      {Values({{"txtThreshold", "12.5mm"}}), "", std::string(kExtremesThresholdNotANumber)},
      {Peaks({{"txtThreshold", "25\""}, {"chkPlotDay", "1"}}), "", std::string(kExtremesThresholdNotANumber)},
      // A title holds the data between double quotes.
      {Example({{"txtData", "X1-X30\""}, {"chkPlotYear", "1"}}), "", "The data columns cannot contain a double quote (\")"},
  };
  ExpectGolden(kExtremesForm, kRows, *rain);
}

TEST(ExtremesCommandTest, PlotsNeedFreeColumns) {
  // Thirty years in thirty-one columns: the days take the last one, nothing is left to plot from.
  const SheetView full(RainWorksheet({.years = 30, .columns = 31}));
  const GoldenRow kRows[] = {
      {Example({}), "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31"},
      {Example({{"chkPlotDay", "1"}}), "", std::string(kExtremesNoPlotColumnsMessage)},
      {Example({{"chkPlotYear", "1"}, {"chkQuantity", "1"}, {"cboQuantity", "X31"}}), "",
       std::string(kExtremesNoPlotColumnsMessage)},
  };
  ExpectGolden(kExtremesForm, kRows, *full);

  // Thirty-two columns, the last empty and named 'keep' by the user: the quantities take it only
  // because no other column is left, and their removal gives 'keep' back ("REM X32" used to wipe it).
  worksheet::Worksheet keep = RainWorksheet({.years = 30, .columns = 32});
  keep.columns[31].name = "keep";
  const SheetView named(keep);
  const GoldenRow kKeep[] = {
      {Example({{"chkPlotDay", "1"}}),
       std::string("RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31;QUA X32\r\n") + kDayPlot + "REM X32\r\nNAMe X32 'keep'"},
  };
  ExpectGolden(kExtremesForm, kKeep, *named);
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
