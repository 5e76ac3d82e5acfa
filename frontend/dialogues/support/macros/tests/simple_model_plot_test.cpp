// The simple-model plot: the limit layout (Percentlimits) and the whole macro (Plot), byte for
// byte, under the C, "," and Turkish locales; refusals that leave the object as it was.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/dialogues/support/macros/tests/plot_testing.h"
#include "frontend/dialogues/support/macros/tolvar_plot.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "testing/locales.h"

namespace tolvar::dialogues::macros {
namespace {

using Setup = std::function<void(TolvarPlot&)>;

// X1 "counts" (20 values), X2 "after" (10), X3 "grp" a factor of 3 levels (20), X4 to X9 hold
// data, X10 to X16 are free; L1 holds labels. Columns are 30 long.
SheetLayout PlotLayout() {
  SheetLayout layout;
  // The fourth number of "grp" is its count of factor levels. The cases rely on it: with X3 as
  // factor, Maxfactorlevels becomes 3 and the x axis of the plot by sample runs to 4.
  layout.columns = {{"counts", 20}, {"after", 10}, {"grp", 20, 0, 3}};
  // These columns hold five values so that they do not count as free. With X10 taken for the
  // results, the search for five work columns then gives X11 to X15, the names that the expected
  // macros spell out.
  for (int i = 4; i <= 9; ++i) layout.columns.push_back({"", 5});
  for (int i = 10; i <= 16; ++i) layout.columns.push_back({"", 0});
  layout.labelColumns = 3;
  // With L1 in use, L2 is the first free label column. Prepare asserts this, since the expected
  // macros write their labels to L2.
  layout.usedLabelColumns = {1};
  return layout;
}

// What the simple-model dialogues set before they ask for the plot: the result column X10, the
// data column X1 and the factor X3, the 95 % level.
void DialogueDefaults(TolvarPlot& p) {
  // DimData comes first because the two SetData calls fill places 0 and 1. A case that calls
  // SetData again replaces the column in that place.
  p.DimData(2);
  // The name in brackets decides how the macro refers to the column: "X1(counts)" is written as
  // 'counts', while a column given without a name, such as "X4", is written as X4.
  p.SetData("X1(counts)", 0);
  p.SetData("X3(grp)", 1);
  p.IntoColumn = "X10";
  p.ConfidenceLevel = "95";
  // This matches the length of X1. In the one-sample plots by observation it leads to the stroke
  // end 20.5 and the axis end 21.
  p.DataLength = 20;
}

// Every line gets its line end, the last one too, so a macro that lacks its final line break does
// not compare equal. An empty list gives an empty text.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// ---- Percentlimits -------------------------------------------------------------------------

struct LimitCase {
  const char* name;
  // Runs after DialogueDefaults, so a case lists just the members that differ from the defaults.
  Setup set;
  // L0 holds positions in the result column, L1 the x values, L2 the group numbers and L3 the
  // group labels. Where L2 is filled, L0, L1 and L2 must give equally many values, counting a
  // repeat such as 3(.9) as three.
  std::vector<std::string> entries;  // L0 to L3
  // 0 for one data column and for two columns by observation, 2 for two samples by sample or as
  // summary values, and 3 when the factor X3 is used, its level count in the sheet.
  int maxfactorlevels;
};

TEST(Percentlimits, WritesTheLimitLayoutOfEachModel) {
  const PlotSheet sheet(PlotLayout());
  const LimitCase cases[] = {
      {"normal one sample, by sample, summary limits and test",
       [](TolvarPlot& p) {
         // Nine positions go with 3+1+3+1+1 = 9 x values and nine group numbers. Read side by
         // side, positions 5 and 6 stand at .9 in group 2 (C95), positions 9 and 10 at .88 in
         // group 3 (Summ95), and 11 twice in group 4 (H0).
         p.Model = 0, p.TypeofGraph = 1, p.SummaryLimits = true, p.SignificanceTest = true;
       },
       {"5 6 2 2 2 9 10 11 11 ", "3(.9)  .9 3(.88)  .9  .9", "2 2 1 1  1 3  3 4  4", "Mean C95 Summ95 H0"},
       0},
      {"binomial one sample, summary values, simple limits",
       [](TolvarPlot& p) { p.Model = 2, p.DataLayout = 2, p.TypeofGraph = 1, p.SimpleLimits = true; },
       {"3 3 3 9 10 ", " 1  1 3(.98) ", "1 1  1 2  2", "Mean Simp95 "},
       0},
      {"the same with normal-approximation limits",
       [](TolvarPlot& p) {
         // The extra limits are appended as 3 7 8 at x .96: first the mean position again, in
         // group 1, then the two limits in a new group 3. The entries for the simple limits stay
         // as in the case before.
         p.Model = 2, p.DataLayout = 2, p.TypeofGraph = 1, p.SimpleLimits = true, p.NormalLimits = true;
       },
       {"3 3 3 9 10 3 7 8 ", " 1  1 3(.98) 3(.96) ", "1 1  1 2  2 1 3  3", "Mean Simp95 Norm95 "},
       0},
      {"percentage points, the third without a word",
       [](TolvarPlot& p) {
         // Each point takes four places from three neighbouring positions, and the next point
         // starts four further on: 14 14 15 16, then 18 18 19 20, then 22 22 23 24. Two words
         // serve three points, so the third label is a bare "%".
         p.Model = 0, p.TypeofGraph = 1, p.NumberofPercentPoints = 3, p.PercentagePoints = "10 90";
       },
       {"2 2  14  14  15  16 18  18  19  20 22  22  23  24", " .9  .9  .9 3(.9) .9 3(.9) .9 3(.9)",
        "1 1   2  2  2  2  3  3  3  3  4  4  4  4", "Mean  10% 90% %"},
       0},
      {"one sample at a factor level: no percentage points",
       [](TolvarPlot& p) {
         // The level shifts the x values: level 2 gives 1.9 and 1.92, where a plain column gives
         // .9. The percentage points set on the next line leave no trace in the entries of this
         // layout.
         p.Model = 0, p.DataLayout = 1, p.TypeofGraph = 1, p.FactorLevel1 = 2, p.SignificanceTest = true;
         p.NumberofPercentPoints = 2, p.PercentagePoints = "10 90";
       },
       {"2 2 11 11 ", " 1.9  1.92  1.92  1.9", "1 1  2  2", "Mean H0"},
       3},
      {"one sample at a high factor level: single precision, seven digits",
       [](TolvarPlot& p) {
         // The x values lie 0.1, 0.08 and 0.12 below the level: 6.9, 6.92 and 6.88. Single
         // precision cannot hold these exactly, so printing more than seven digits would bring out
         // the rounding error and change the text.
         p.Model = 1, p.DataLayout = 1, p.TypeofGraph = 1, p.FactorLevel1 = 7, p.SummaryLimits = true;
       },
       {"2 2 2 9 10 ", " 6.9  6.92 3(6.88) ", "1 1  1 2  2", "Mean Summ95 "},
       3},
      {"one sample by observation: strokes from .5 past the last value",
       [](TolvarPlot& p) { p.Model = 1, p.TypeofGraph = 0, p.PredictionLimits = true; },
       {"2 2 2 7 8 ", " .5  20.5 3(21.5) ", "1 1  1 2  2", "Mean Pred95 "},
       0},
      {"normal two samples, summary values, test",
       [](TolvarPlot& p) { p.Model = 3, p.DataLayout = 2, p.SignificanceTest = true; },
       {"5 2 4 10 7 9 15 11 14 16 ", "3(1) 3(2) 3(0.1) 0.1 ", "3(1]3)  4", "1st 2nd Diff. H0"},
       2},
      {"binomial two samples, summary values and range: unset positions are 0",
       [](TolvarPlot& p) {
         // This model has no range positions, yet the Range95 group keeps its two places: the
         // zeros line up with 2(0.3) in L1 and 4 4 in L2. Dropping them would shift the H0
         // position 15 onto the wrong x value and group.
         p.Model = 5, p.DataLayout = 3, p.SummaryLimits = true, p.SignificanceTest = true;
       },
       {"3 8 14 11 13 0 0 15 ", "1 2 3(0.1) 2(0.3) 0.1 ", "1 2 3(3) 4 4  5", "Mean1 Mean2 Diff. Range95 H0"},
       2},
      {"two data columns by sample: their names label the groups",
       [](TolvarPlot& p) {
         // The new column takes the place of the factor. The samples stand at their number plus
         // 0.1, so 1.1 and 2.1, and H0 is laid out although SignificanceTest is not set.
         p.Model = 3, p.TypeofGraph = 1, p.SetData("X2(after)", 1);
       },
       {"5 2 4 10 7 9 15 11 14 16 ", "3(1.1) 3(2.1) 4(0.1)", "1 1 1 2 2 2 3 3 3 4", "'counts' 'after' Diff H0"},
       2},
      {"two levels of a factor by sample, with the range",
       [](TolvarPlot& p) {
         // The spaces around the level must go, as the label is Range90 in one piece; a space
         // inside it would make two labels of it. Here the range follows H0 as group 5, whereas
         // the summary-value layout puts it before H0.
         p.Model = 4, p.DataLayout = 1, p.TypeofGraph = 1, p.SummaryLimits = true, p.ConfidenceLevel = " 90 ";
         // The x values come from the level numbers and not from the order of the samples: levels
         // 1 and 3 give 1.1 and 3.1.
         p.FactorLevel1 = 1, p.FactorLevel2 = 3, p.FactorLabel1 = "lo", p.FactorLabel2 = "hi";
       },
       {"2 7 15 11 14 16 18 19 ", "1.1 3.1 4(0.1) 2(0.3)", "1 2 3 3 3 4 5 5", "lo hi Diff H0 Range90"},
       3},
      {"two levels of a factor by sample",
       [](TolvarPlot& p) {
         p.Model = 3, p.DataLayout = 1, p.TypeofGraph = 1;
         p.FactorLevel1 = 1, p.FactorLevel2 = 3, p.FactorLabel1 = "lo", p.FactorLabel2 = "hi";
       },
       {"5 2 4 10 7 9 15 11 14 16 ", "3(1.1) 3(3.1) 4(0.1)", "1 1 1 2 2 2 3 3 3 4", "lo hi Diff H0"},
       3},
      {"two data columns by observation, with the range: twice the first column's length",
       [](TolvarPlot& p) {
         // X2 is 10 long, so the ends are 2*10 = 20, with 19 and 18 just inside. The length comes
         // from the column in place 0; DataLength is still 20 from the defaults and is not what is
         // doubled. This layout has no groups, so L2 and L3 are empty.
         p.Model = 3, p.TypeofGraph = 0, p.SummaryLimits = true, p.SetData("X2(after)", 0);
       },
       {"2 7 18 18 18 19 19 19 15 15 15 14 14 14 11 11 11 16 16 ",
        "0 0 0  19 0 0  19 0 0  20 0 0  20 0 0  20 0 0  18", "", ""},
       0},
      {"two data columns by observation",
       [](TolvarPlot& p) { p.Model = 4, p.TypeofGraph = 0, p.SetData("X2(after)", 0); },
       {"5 2 2 2 4 10 7 7 7 9 15 15 15 11 11 11 14 14 14 16 16 ", "0 0 1 4(0) 1 3(0)  20 2(0)  18 2(0)  20 2(0)  2",
        "", ""},
       0},
  };
  // Numbers must keep their decimal point in every locale: with a decimal comma, 1.1 would come
  // out as 1,1 and the entries would no longer match.
  testkit::UnderEachLocale([&] {
    for (const LimitCase& c : cases) {
      SCOPED_TRACE(c.name);
      // A new object for each case keeps members such as FactorLevel1 or NormalLimits from
      // carrying over into the next one.
      TolvarPlot p(sheet.View());
      DialogueDefaults(p);
      c.set(p);
      // An empty status means that nothing was refused; a refusal carries a message.
      EXPECT_EQ(p.Percentlimits(), std::nullopt);
      EXPECT_EQ(p.LimitEntries(), c.entries);
      EXPECT_EQ(p.Maxfactorlevels, c.maxfactorlevels);
    }
  });
}

struct RefusedLimitCase {
  const char* name;
  Setup set;
  std::string message;
};

TEST(Percentlimits, RefusesWhatCannotBeLaidOutAndChangesNothing) {
  const PlotSheet sheet(PlotLayout());
  const RefusedLimitCase cases[] = {
      {"a model without result positions", [](TolvarPlot& p) { p.Model = 6; },
       "There are no result positions for the simple model 6 (the models are 0 to 5), so its limits cannot be "
       "plotted"},
      {"a negative model", [](TolvarPlot& p) { p.Model = -1; },
       "There are no result positions for the simple model -1 (the models are 0 to 5), so its limits cannot be "
       "plotted"},
      {"a factor label that would start an option",
       [](TolvarPlot& p) {
         // The label is written into the macro's label data without quotes, as in "enter L2;data
         // lo hi Diff H0". A ";" in it would end that list and turn the rest into an option.
         p.Model = 3, p.DataLayout = 1, p.TypeofGraph = 1, p.FactorLabel1 = "lo;DEL X1", p.FactorLabel2 = "hi";
       },
       "The label of the first factor level cannot contain \":\" or \";\" outside a name in apostrophes"},
      {"a column name with an apostrophe",
       [](TolvarPlot& p) { p.Model = 3, p.TypeofGraph = 1, p.SetData("X2(it's)", 1); },
       "The name of column X2 has a name without its closing apostrophe"},
      {"a confidence level with a line break",
       [](TolvarPlot& p) { p.Model = 0, p.TypeofGraph = 1, p.ConfidenceLevel = "95\r\nERAse X1"; },
       "The confidence level cannot contain a line break"},
      {"a percentage point that joins a command",
       [](TolvarPlot& p) {
         // The check must reach the second word of the list too. A ":" separates commands on one
         // macro line, as in "REStore:WARn OFF", so the text after it would run as a command of
         // its own.
         p.Model = 1, p.TypeofGraph = 1, p.NumberofPercentPoints = 2, p.PercentagePoints = "10 90:ERAse";
       },
       "A percentage point cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  for (const RefusedLimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    TolvarPlot p(sheet.View());
    DialogueDefaults(p);
    // None of the layouts above gives 7, so a level count written before the refusal cannot be
    // mistaken for the old value.
    p.Maxfactorlevels = 7;
    c.set(p);
    // Taken after the case's own settings, so that just the changes made by Percentlimits can show
    // up in the comparison.
    const std::string before = PlotState(p);
    const PlotStatus refusal = p.Percentlimits();
    // Must be an ASSERT: the next line reads the message through the status, which would be
    // undefined for an empty one.
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->message, c.message);
    EXPECT_EQ(PlotState(p), before);
  }
}

TEST(Percentlimits, FactorLevelsThatCannotBeReadAreRefused) {
  TolvarPlot p(dialogues::testing::NoWorksheet());
  DialogueDefaults(p);
  // DataLayout 1 brings in the factor in place 1, whose level count has to come from the
  // worksheet. Without one the call has to refuse before it writes any entry.
  p.Model = 0, p.DataLayout = 1, p.TypeofGraph = 1, p.FactorLevel1 = 1;
  const std::string before = PlotState(p);
  const PlotStatus refusal = p.Percentlimits();
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->message, "The number of levels of the factor column X3 cannot be read");
  EXPECT_EQ(PlotState(p), before);
}

TEST(Percentlimits, TwoSamplesInALayoutOfNoneChangeNothing) {
  const PlotSheet sheet(PlotLayout());
  TolvarPlot p(sheet.View());
  DialogueDefaults(p);
  // An empty status does not prove that a layout was written: for layout 5 Percentlimits returns
  // without touching the entries or Maxfactorlevels. Plot does refuse this layout, as the case "a
  // layout of none" shows.
  p.Model = 4, p.DataLayout = 5, p.Maxfactorlevels = 7;
  const std::string before = PlotState(p);
  EXPECT_EQ(p.Percentlimits(), std::nullopt);
  EXPECT_EQ(PlotState(p), before);
}

// ---- Plot ----------------------------------------------------------------------------------

struct PlotCase {
  const char* name;
  Setup set;
  // Given without line ends, which Lines adds before the comparison.
  std::vector<std::string> lines;
};

// The object as the dialogue hands it to Plot: defaults, the case's members, the work columns
// (X10 for the results, L2 for the labels, X11 to X15 as work columns 0 to 4).
void Prepare(TolvarPlot& p, const Setup& set) {
  DialogueDefaults(p);
  set(p);
  // Plot needs the work columns to be found first; without this call it throws std::out_of_range.
  // A failing ASSERT here leaves Prepare alone, and the calling test runs on.
  ASSERT_EQ(p.FindFreeStructures(5), std::nullopt);
  ASSERT_EQ(p.LabelColumn, "L2");
  // Pins the last work column, because the expected macros name X11 to X15 literally. If the
  // search gave other columns, the failure would show here and not as a wrong macro.
  ASSERT_EQ(p.GetExtraData(4), "X15");
}

TEST(Plot, WritesTheMacroOfEachCase) {
  const PlotSheet sheet(PlotLayout());
  const PlotCase cases[] = {
      {"one-sample Poisson, single column, by observation",
       [](TolvarPlot& p) { p.Model = 1, p.LineOption = 1, p.RemoveAtEnd = true; },
       {"REStore:COM OFF:WARn OFF:Note Running macro for plot", "PAR 9 X10;ELE 2 2 ", "enter X13;data %p9",
        "name X13 'Data", "line X13 1 1 65", "symbol X13 8 1 65", "enter L2;data Mean ", "enter X15;data 1 1 ",
        "fac X15 L2", "enter X14;data  .5  20.5 ", "name X14 'ObsNo.", "enter X12;data (1]20)",
        "LINe 'counts' 1 1  68", "symbol 'counts' 4 1 68", "PLOt X13X14;by X15;xax 0  21;ove 'counts'X12;href X13"}},
      {"one-sample normal, single column, by sample",
       [](TolvarPlot& p) { p.Model = 0, p.TypeofGraph = 1, p.Yrange = "0 50"; },
       {"REStore:WARn OFF:Note Running macro for plot", "PAR 9 X10;ELE 5 6 2 2 ", "enter X13;data %p9",
        "name X13 'Data", "line X13 1 1 65", "symbol X13 8 1 65", "enter L2;data Mean C95 ",
        "enter X15;data 2 2 1 1 ", "fac X15 L2", "enter X14;data 3(.9)  .9 ", "name X14 'Sample",
        "enter X12;data 20(1)", "LINe 'counts'", "symbol 'counts' 4 1 68",
        "PLOt X13X14;by X15;xax 0  2;yax 0 50;ove 'counts'X12;href X13;fac"}},
      {"one-sample binomial, summary values, by sample",
       [](TolvarPlot& p) {
         // With summary values there is no data column to overlay, so PLOt has no "ove". X12 is
         // still filled around 1: 0.975+0.05*1/20 = 0.9775 in row 1 up to 0.975+0.05 = 1.025 in
         // row 20.
         p.Model = 2, p.DataLayout = 2, p.TypeofGraph = 1, p.SimpleLimits = true, p.LineOption = 1;
         // RemoveAtEnd shows up in the first line, which then has COM OFF before WARn OFF.
         p.RemoveAtEnd = true;
       },
       {"REStore:COM OFF:WARn OFF:Note Running macro for plot", "PAR 9 X10;ELE 3 3 3 9 10 ", "enter X13;data %p9",
        "name X13 'Summary", "line X13 1 1 65", "symbol X13 8 1 65", "enter L2;data Mean Simp95 ",
        "enter X15;data 1 1  1 2  2", "fac X15 L2", "enter X14;data  1  1 3(.98) ", "name X14 'Sample",
        "X12=0.975+0.05*row/20;units  20", "PLOt X13X14;by X15;xax 0  2;href X13;fac"}},
      {"one-sample Poisson, frequencies, by observation",
       [](TolvarPlot& p) { p.Model = 1, p.DataLayout = 3, p.DataLength = 12, p.LineOption = 2; },
       {"REStore:WARn OFF:Note Running macro for plot", "PAR 9 X10;ELE 2 2 ", "enter X13;data %p9",
        "name X13 'Data", "line X13 1 1 65", "symbol X13 8 1 65", "enter L2;data Mean ", "enter X15;data 1 1 ",
        "fac X15 L2", "enter X14;data  .5  20.5 ", "name X14 'ObsNo.", "enter X12;data (0]11)",
        "LINe 'counts' 2 1  68", "symbol 'counts' 4 1 68", "PLOt X14X13;by X15;xax -0.5  13;ove 'counts'X12;vref X13"}},
      {"two unpaired columns by sample, as long as the worksheet's columns",
       [](TolvarPlot& p) {
         // The longest data that still fits: the sheet's columns are 30 long, and 31 is refused
         // further down. LineOption becomes the first number after LINe, as in "LINe X14 1 1  68";
         // with 0 the line has no numbers.
         p.Model = 3, p.TypeofGraph = 1, p.DataLength = 30, p.LineOption = 1, p.RemoveAtEnd = true;
         p.SetData("X2(after)", 1);
       },
       {"REStore:COM OFF:WARn OFF:Note Running macro for plot", "PAR 9 X10;ELE 5 2 4 10 7 9 15 11 14 16 ",
        "join 'counts''after';into X14;fac X15", "enter X13;data 3(1.1) 3(2.1) 4(0.1)", "name X13 'Sample",
        "LINe X14 1 1  68", "symbol X14 4 1 68", "enter X12;data %p9", "name X12 'Diff", "line X12 1 1 65",
        "symbol X12 8 1 65", "enter L2;data 'counts' 'after' Diff H0", "enter X11;data 1 1 1 2 2 2 3 3 3 4",
        "fac X11 L2", "PLOt X12X13;by X11;xax 0  3;ove X14X15;href X12;fac"}},
      {"two unpaired columns by observation",
       [](TolvarPlot& p) { p.Model = 3, p.DataLength = 30, p.SetData("X2(after)", 1); },
       {"REStore:WARn OFF:Note Running macro for plot",
        "PAR 9 X10;ELE 5 2 2 2 4 10 7 7 7 9 15 15 15 11 11 11 14 14 14 16 16 ",
        "join 'counts''after';into X14;fac X15",
        "enter X13;data 0 0 1 4(0) 1 3(0)  40 2(0)  38 2(0)  40 2(0)  2", "name X13 'ObsNo.", "LINe X14",
        "symbol X14 4 1 68", "enter X12;data %p9", "name X12 'Diff", "LINe X12", "symbol X12 14 20 64",
        "enter X11;data (1]30)", "enter L2;data 'counts' 'after'", "fac X15 L2",
        "PLOt X14X11;by X15;ove X12X13;href X12"}},
      {"two levels of a Poisson factor by sample: the points spread",
       [](TolvarPlot& p) {
         // The points are spread around their level by row: at level 1 from 1-0.025+0.0025 =
         // 0.9775 to 1.025. They stay clear of the limits, which stand at 1.1. The axis ends at 4,
         // one past the three levels.
         p.Model = 4, p.DataLayout = 1, p.TypeofGraph = 1, p.LineOption = 1, p.RemoveAtEnd = true;
         p.FactorLevel1 = 1, p.FactorLevel2 = 3, p.FactorLabel1 = "lo", p.FactorLabel2 = "hi";
       },
       {"REStore:COM OFF:WARn OFF:Note Running macro for plot", "PAR 9 X10;ELE 5 2 4 10 7 9 15 11 14 16 ",
        "enter X13;data 3(1.1) 3(3.1) 4(0.1)", "LINe 'counts' 1 1  68", "symbol 'counts' 4 1 68",
        "enter L2;data lo hi Diff H0", "enter X14;data 1 1 1 2 2 2 3 3 3 4", "fac X14 L2", "enter X12;data %p9",
        "name X12 'Summary", "line X12 1 1 65", "symbol X12 8 1 65", "name X13 'Sample",
        "X15=('grp'-0.025)+0.05*row/20", "PLOt X12X13;by X14;xax 0  4;ove 'counts'X15;href X12;fac"}},
      {"a factor by observation",
       [](TolvarPlot& p) { p.Model = 3, p.DataLayout = 1; },
       {"REStore:WARn OFF:Note Running macro for plot",
        "PAR 9 X10;ELE 5 2 2 2 4 10 7 7 7 9 15 15 15 11 11 11 14 14 14 16 16 ",
        "enter X13;data 0 0 1 4(0) 1 3(0)  20 2(0)  18 2(0)  20 2(0)  2", "LINe 'counts'",
        "symbol 'counts' 4 1 68", "enter X11;data (1]20)", "name X11 'ObsNo.", "enter X12;data %p9",
        "name X12 'Summary", "line X12 1 1 64", "symbol X12 14 20 64", "PLOt 'counts'X11;by 'grp';ove X12X13;href X12"}},
      {"two samples, summary values",
       [](TolvarPlot& p) {
         p.Model = 3, p.DataLayout = 2, p.TypeofGraph = 1, p.SignificanceTest = true, p.LineOption = 1;
         // The text is passed on as "yax -5 5". While Yrange is empty, the macro has no yax
         // option.
         p.Yrange = "-5 5";
       },
       {"REStore:WARn OFF:Note Running macro for plot", "PAR 9 X10;ELE 5 2 4 10 7 9 15 11 14 16 ",
        "enter X12;data %p9", "name X12 'Summary", "line X12 1 1 1", "symbol X12 8 1 1",
        "enter L2;data 1st 2nd Diff. H0", "enter X14;data 3(1]3)  4", "fac X14 L2",
        "enter X13;data 3(1) 3(2) 3(0.1) 0.1 ", "name X13 'Sample",
        "PLOt X12X13;by X14;xax 0  3;yax -5 5;href %p9;fac"}},
      {"two paired columns by sample, three times as long as the worksheet's columns",
       [](TolvarPlot& p) {
         // Both columns and their differences are joined into X11, which takes 3*10 = 30 values
         // and just fits. The recode moves group 3, the differences, to x 0, next to their limits
         // at 0.1, and the axis therefore starts at -0.1.
         p.Model = 3, p.PairedColumns = true, p.TypeofGraph = 1, p.LineOption = 1;
         p.SetData("X2(after)", 0), p.SetData("X4", 1);
       },
       {"REStore:WARn OFF:Note Running macro for plot", "PAR 9 X10;ELE 5 2 4 10 7 9 15 11 14 16 ",
        "REStore:WARn off", "X11= 'after'-X4", "name X11 'Data", "symbol X11 4 1 64",
        "join 'after'X4X11;into X11;fac X15", "recode X15 X15;Data 3 0", "enter X12;data %p9",
        "line X12 1 1 65", "symbol X12 8 1 65", "enter X13;data 3(1.1) 3(2.1) 4(0.1)",
        "enter L2;data 'after' X4 Diff H0", "enter X14;data 1 1 1 2 2 2 3 3 3 4", "fac X14 L2",
        "PLOt X12X13;by X14;xax -0.1  3;ove X11X15;href X12;fac"}},
      {"two paired columns by observation: no length check, no labels",
       [](TolvarPlot& p) {
         // By observation nothing is joined: the differences go to X14 and the columns are plotted
         // side by side. The limits end at 20 and 18, from twice the 10 values of 'after'.
         p.Model = 3, p.PairedColumns = true, p.LineOption = 1;
         p.SetData("X2(after)", 0), p.SetData("X4", 1);
       },
       {"REStore:WARn OFF:Note Running macro for plot",
        "PAR 9 X10;ELE 5 2 2 2 4 10 7 7 7 9 15 15 15 11 11 11 14 14 14 16 16 ", "enter X12;data %p9",
        "line X12 1 1 64", "symbol X12 14 1 64", "enter X13;data 0 0 1 4(0) 1 3(0)  20 2(0)  18 2(0)  20 2(0)  2",
        "X14='after'-X4", "LINe X14 1 1  70", "enter X11;data (1]10)", "LINe 'after' 1 1  68",
        "symbol 'after' 4 1 68", "LINe X4 1 1  69", "symbol X4 5 1 68",
        "PLOt 'after'X4X14X11;xax  0  12;ove X12X13;href X12"}},
  };
  testkit::UnderEachLocale([&] {
    for (const PlotCase& c : cases) {
      SCOPED_TRACE(c.name);
      TolvarPlot p(sheet.View());
      // Run again for each case and locale, as the search for free columns belongs to the object
      // that Plot is called on.
      Prepare(p, c.set);
      EXPECT_EQ(p.Plot(), std::nullopt);
      EXPECT_EQ(p.Plotline, Lines(c.lines));
      EXPECT_FALSE(p.Error);
    }
  });
}

TEST(Plot, SummaryFollowingAnAnalysisOfVarianceDrawsNoDataColumn) {
  const PlotSheet sheet(PlotLayout());
  TolvarPlot p(sheet.View());
  // DataLayout 3 depends on the model: with the Poisson model 1 it draws a column of frequencies,
  // with the normal model 0 just the summary.
  Prepare(p, [](TolvarPlot& q) { q.Model = 0, q.DataLayout = 3, q.TypeofGraph = 1; });
  EXPECT_EQ(p.Plot(), std::nullopt);
  EXPECT_NE(p.Plotline.find("name X13 'Summary\r\n"), std::string::npos);
  // The defaults still put X1(counts) in place 0, so its absence shows that Plot passed over a
  // column that was set.
  EXPECT_EQ(p.Plotline.find("counts"), std::string::npos);
  EXPECT_NE(p.Plotline.find("PLOt X13X14;by X15;xax 0  2;href X13;fac\r\n"), std::string::npos);
}

struct RefusedPlotCase {
  const char* name;
  Setup set;
  std::string message;
  // Defaults to false, since of these cases just the one with columns that are too long sets
  // Error; the others report through the status alone.
  bool error = false;  // Error set for the dialogue
};

TEST(Plot, RefusesWhatItCannotDrawAndChangesNothing) {
  const PlotSheet sheet(PlotLayout());
  const RefusedPlotCase cases[] = {
      {"unpaired columns one value longer than the worksheet's",
       [](TolvarPlot& p) { p.Model = 3, p.DataLength = 31, p.SetData("X2(after)", 1); },
       "Columns too long to stack data for graph\r\nNeed to resize worksheet to make columns at least  31 long.",
       true},
      {"paired columns with a factor", [](TolvarPlot& p) { p.Model = 3, p.DataLayout = 1, p.PairedColumns = true; },
       "The simple-model plot has no form for data layout 1 with paired columns, so it is not drawn"},
      {"paired summary values", [](TolvarPlot& p) { p.Model = 4, p.DataLayout = 2, p.PairedColumns = true; },
       "The simple-model plot has no form for data layout 2 with paired columns, so it is not drawn"},
      {"a layout of none", [](TolvarPlot& p) { p.Model = 5, p.DataLayout = 5; },
       "The simple-model plot has no form for data layout 5, so it is not drawn"},
      {"a model of none", [](TolvarPlot& p) { p.Model = 7; },
       "There are no result positions for the simple model 7 (the models are 0 to 5), so its limits cannot be "
       "plotted"},
      {"a y range that would start an option", [](TolvarPlot& p) { p.Model = 0, p.Yrange = "0 5;ERAse X1"; },
       "The range of the y axis cannot contain \":\" or \";\" outside a name in apostrophes"},
      {"a column name with an apostrophe", [](TolvarPlot& p) { p.Model = 0, p.SetData("X1(it's)", 0); },
       "The name of column X1 has a name without its closing apostrophe"},
  };
  for (const RefusedPlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    TolvarPlot p(sheet.View());
    Prepare(p, c.set);
    // Text from an earlier run makes it visible if a refused Plot clears the macro or appends to
    // it.
    p.Plotline = "earlier\r\n";
    const std::string before = PlotState(p);
    const PlotStatus refusal = p.Plot();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->message, c.message);
    EXPECT_EQ(p.Error, c.error);
    // Error is the one member that a refusal may change. It is put back to its value at the
    // snapshot, after its own check, so that the comparison covers the rest of the object.
    p.Error = false;
    EXPECT_EQ(PlotState(p), before);
  }
}

TEST(Plot, WithoutWorkColumnsFailsAndChangesNothing) {
  const PlotSheet sheet(PlotLayout());
  TolvarPlot p(sheet.View());
  // DialogueDefaults and not Prepare, so no work columns have been searched for. This ends in an
  // exception and not in a refusal, and the earlier macro text must survive it.
  DialogueDefaults(p);
  p.Model = 1;
  p.Plotline = "earlier\r\n";
  const std::string before = PlotState(p);
  EXPECT_THROW((void)p.Plot(), std::out_of_range);
  EXPECT_EQ(PlotState(p), before);
}

// Paired columns by sample stack both samples and their differences: three times the data.
TEST(Plot, PairedColumnsNeedThreeTimesTheirLength) {
  SheetLayout layout = PlotLayout();
  worksheet::Worksheet ws = MakeSheet(layout);
  // One short of the 3*10 values that the stack needs, so this is the closest length that must be
  // refused. With 30, the same settings give a macro in the cases above.
  ws.entry(worksheet::ElementKind::Column).length = 29;
  const PlotSheet sheet(ws);
  TolvarPlot p(sheet.View());
  Prepare(p, [](TolvarPlot& q) {
    // X2, 10 long, is in place 0 and sets the required length of 30. DataLength is 20 here and
    // would have given 60.
    q.Model = 3, q.PairedColumns = true, q.TypeofGraph = 1, q.SetData("X2(after)", 0), q.SetData("X4", 1);
  });
  const PlotStatus refusal = p.Plot();
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->message,
            "Columns too long to stack data for graph\r\nNeed to resize worksheet to make columns at least  30 long.");
  EXPECT_TRUE(p.Error);
  // No earlier text was set, so an empty macro shows that the length is checked before any line is
  // kept.
  EXPECT_EQ(p.Plotline, "");
}

}  // namespace
}  // namespace tolvar::dialogues::macros
