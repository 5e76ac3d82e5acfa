/*
 * Checks the macro text that the anova plots of TolvarPlot write, and that a refused plot leaves
 * its object untouched but for the failure flag. A SheetLayout describes the worksheet, a
 * PlotSheet built from it gives the plot its view, and AnovaPlot fills in the fields that the
 * plotting calls read. The call then appends to Plotline and puts the words for saving results
 * into AddCommand. Work columns are the first free ones, from X4 on in Experiment, so a change in
 * how many are taken shifts the column numbers in the expected texts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/dialogues/support/macros/tests/plot_testing.h"
#include "frontend/dialogues/support/macros/tolvar_plot.h"
#include "testing/locales.h"

namespace tolvar::dialogues::macros {
namespace {

using dialogues::BoxStyle;

constexpr std::string_view kOpening = "REStore:COM OFF:WARn OFF\r\n";

// X1 the response (24 values), X2 a factor of four levels labelled by L7, X3 'dose', a factor
// of three levels without labels, X4 to X12 empty.
SheetLayout Experiment() {
  SheetLayout layout;
  layout.columns = {{"yield", 24}, {"Variety", 24, 0, 4, 7}, {"dose", 24, 0, 3}};
  // The columns past the three named ones get default entries, which count as free; the expected
  // texts below rely on X4 being the first of them.
  layout.columns.resize(12);
  layout.labelColumns = 8;
  layout.usedLabelColumns = {7};
  return layout;
}

// Each line, the last one too, ends in CR LF as in Plotline, so texts built by separate calls can
// be joined with + as they are.
std::string AnovaLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) text += std::string(line) + "\r\n";
  return text;
}

// A plot object as the analysis dialogues set it up: the opening line, the data list and the
// option words with which the analysis saves fitted values (or means) and residuals.
TolvarPlot AnovaPlot(const PlotSheet& sheet, std::vector<std::string> data) {
  TolvarPlot plot(sheet.View());
  plot.Plotline = kOpening;
  // The list is sized before its entries are set. Entry 0 is the response, 1 and 2 are the columns
  // for the fitted values or means and for the residuals, 3 is the factor. A blank 1 or 2 makes
  // the plot take a free column, which AddCommand then names.
  plot.DimData(data.size());
  for (std::size_t i = 0; i < data.size(); ++i) plot.SetData(data[i], i);
  plot.PercentagePoints = ";means";
  plot.FactorLabel2 = ";resid";
  // A column number, not a count of levels: 2 is X2, whose four levels give the "units  4" of the
  // expected texts.
  plot.FactorLevel1 = 2;
  plot.FactorLabel1 = "'Variety'";
  return plot;
}

// Both forms start from the same data and differ in the overall mean: one value per level ("units
// 4") for "Oneway", one per response value ("units  24") for the other word. The one-way axis runs
// from 0 to 5, one past the four levels. The blank entries 1 and 2 become X4 and X5, so the work
// columns are X6 to X8.
TEST(PlotAnova, OnewayAndRegressionForms) {
  const struct {
    std::string_view whichOne;
    std::string_view addCommand;
    std::string plotline;
  } kCases[] = {
      {"Oneway", ";means X4;resid X5\r\n",
       AnovaLines({"LINe X4", "symbol X4 14,8,65",
              "X6=mean(X1)*1;units  4", "line X6 11 1 65", "symbol X6 0",
              "LINe X1", "symbol X1 11,2,76",
              "LINe X5", "symbol X5 11,2,77",
              "PAR 9 X6;ELE 1",
              "enter X7;data (1]4)",
              "PLOt X4X6X7;xax 0  5;ove X1X2;href %p9;tit \"Data with overall mean and treatment means\";nol",
              "X8=X1- mean(X1)", "symbol X8  11 1 65",
              "%9=min(X8)-1",
              "%8=max(X8)+1",
              "PAR 9 TSS;eval;acc 4:par 8 TDF%;eval;acc 4",
              "PLOt X8X2;xax 0  5;yax %9 %8;href 0;tit \"Total ssq = %p9 with %p8 d.f.\";nol",
              "PAR 9 FSS;eval;acc 4:par 8 FDF%;eval;acc 4",
              "X6=X4-mean(X1)", "line X6 2 1 65", "symbol X6 14 10 65",
              "PLOt X6X7;xax 0  5;yax %9 %8;href 0;tit \"Model (treatment) ssq = %p9 with %p8 d.f.\";nol",
              "PAR 9 ESS;eval;acc 4:par 8 EDF%;eval;acc 4",
              "PLOt X5X2;xax 0  5;yax %9 %8;href 0;tit \"Residual ssq = %p9 with %p8 d.f.\";nol"})},
      {"oneway", ";fval X4;resid X5\r\n",  // only "Oneway" selects the one-way form
       AnovaLines({"line X4 11 1 65", "symbol X4 0",
              "X6=mean(X1)*1;units  24", "line X6 11 1 65", "symbol X6 0",
              "LINe X1", "symbol X1 11,2,76",
              "LINe X5", "symbol X5 11,2,77",
              "PAR 9 X6;ELE 1",
              "PLOt X1X4X6X2;href %p9;tit \"Data with overall mean and fitted model\";nol",
              "X8=X1- mean(X1)", "symbol X8  11 1 65",
              "%9=min(X8)-1",
              "%8=max(X8)+1",
              "PAR 9 TSS;eval;acc 4:par 8 TDF%;eval;acc 4",
              "PLOt X8X2;yax %9 %8;href 0;tit \"Total ssq = %p9 with %p8 d.f.\";nol",
              "PAR 9 FSS;eval;acc 4:par 8 FDF%;eval;acc 4",
              "X6=X4-mean(X1)", "line X6 2 1 65", "symbol X6 0",
              "X7=X6", "line X7 1 1 64", "symbol X7 0",
              "PLOt X6X7X2;yax %9 %8;href 0;tit \"Model ssq = %p9 with %p8 d.f.\";nol",
              "PAR 9 ESS;eval;acc 4:par 8 EDF%;eval;acc 4",
              "PLOt X5X2;yax %9 %8;href 0;tit \"Residual ssq = %p9 with %p8 d.f.\";nol"})},
  };
  PlotSheet sheet(Experiment());
  // The texts must come out the same under each locale, because a decimal comma or a digit
  // separator would change what a command says.
  testkit::UnderEachLocale([&] {
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.whichOne);
      TolvarPlot plot = AnovaPlot(sheet, {"X1", "", "", "X2"});
      EXPECT_EQ(plot.PlotAnova(c.whichOne), std::nullopt);
      EXPECT_EQ(plot.Plotline, std::string(kOpening) + c.plotline);
      EXPECT_EQ(plot.AddCommand, c.addCommand);
      // One range covers the two columns for saved results, X4 and X5, and the three work columns
      // after them.
      EXPECT_EQ(plot.RemoveEnd, "REMove X4-X8\r\n");
      EXPECT_EQ(plot.RemoveStart, "");
      EXPECT_FALSE(plot.ErrorinPlot);
    }
  });
}

// The length 24 has to come from looking 'yield' up, since the entry holds no column number. X9
// and X10 are given for the results, so no free columns are taken for them and the overall mean
// moves down to X4.
TEST(PlotAnova, RegressionCountsTheResponseGivenByName) {
  PlotSheet sheet(Experiment());
  TolvarPlot plot = AnovaPlot(sheet, {"'yield'", "X9", "X10", "X2"});
  ASSERT_EQ(plot.PlotAnova("Regress"), std::nullopt);
  EXPECT_THAT(plot.Plotline, ::testing::HasSubstr("X4=mean('yield')*1;units  24\r\n"));
  EXPECT_EQ(plot.AddCommand, ";fval X9;resid X10\r\n");
}

// The overall mean goes to X5 when only means are saved and to X6 when standard errors take X5. A
// level of 95 leaves 2.5% on each side, hence tde(.975,edf%). The bars use 24 values / 4 levels =
// 6 replicates: %p8 is half of SDE*SQR(2/6), and %p7 is that half times t. The seven bar values
// pair with the x positions 4(0.4) 3(0.6): four at 0.4 for the sed, three at 0.6 for the lsd.
TEST(PlotMeansAnova, DataLimitsAndBars) {
  const struct {
    std::string_view what;
    bool data, line;
    // The confidence level in percent, or blank for no limits; in these cases only a level makes
    // the analysis save standard errors too.
    std::string_view se;
    bool bars;
    std::string_view addCommand;
    std::string plotline;
  } kCases[] = {
      {"data and joined means", true, true, "", false, ";means X4\r\n",
       AnovaLines({"X5=mean(X1)*1;units  4", "line X5 1 1 65", "symbol X5 0",
              "PAR 9 X5;ELE 1",
              "LINe X1", "symbol X1 11,0,76",
              "name X4 'trmean", "line X4 1 1 76", "symbol X4 14,8,76",
              "enter X6;data (1]4)", "name X6 'Factor", "fac X6  4",
              "PLOt X4X6;xax 0  5;ove X1X2;href %p9;tit \"Data and means for factor Variety\""})},
      {"means with 95% limits", false, false, "95", false, ";means X4;se X5\r\n",
       AnovaLines({"X6=mean(X1)*1;units  4", "line X6 1 1 65", "symbol X6 0",
              "PAR 9 X6;ELE 1",
              "name X4 'trmean", "LINe X4", "symbol X4 6,5,76",
              "X9=X4-X5*tde(.975,edf%)", "name X9 'L95%", "LINe X9", "symbol X9 14,8,65",
              "X8=X4+X5*tde(.975,edf%)", "name X8 'U95%", "LINe X8", "symbol X8 14,8,68",
              "enter X7;data (1]4)", "name X7 'Factor", "fac X7  4",
              "PLOt X4X8X9X7;xax 0  5;href %p9;tit \"Means for levels of Variety\""})},
      {"data with sed and lsd bars", true, false, "", true, ";means X4\r\n",
       AnovaLines({"X5=mean(X1)*1;units  4", "line X5 1 1 65", "symbol X5 0",
              "PAR 9 X5;ELE 1",
              "LINe X1", "symbol X1 11,0,76",
              "name X4 'trmean", "LINe X4", "symbol X4 14,8,76",
              "X7(1)=%p9:X7(2)=SDE*SQR(2/ 6)/2:par 8 X7;ele 2:X7(3)=%p8*tde(0.975,EDF%):par 7 X7;ele 3",
              "X7(2)=%p9+%p8:X7(3)=%p9-%p8:X7(4)=%p9:X7(5)=%p9:X7(6)=%p9+%p7:X7(7)=%p9-%p7",
              "ent X8;data 4(0.4) 3(0.6)",
              "name X7 'sed&lsd", "line X7 1 1 76", "symbol X7 14,3,76",
              "enter X6;data (1]4)", "name X6 'Factor", "fac X6  4",
              "PLOt X4X6;xax 0  5;ove X7X8;href %p9;tit \"Data and means for factor Variety\""})},
      // Both asked for (no dialogue does): the limits take two more columns instead of the bars'.
      {"bars and limits", false, false, "95", true, ";means X4;se X5\r\n",
       AnovaLines({"X6=mean(X1)*1;units  4", "line X6 1 1 65", "symbol X6 0",
              "PAR 9 X6;ELE 1",
              "name X4 'trmean", "LINe X4", "symbol X4 6,5,76",
              "X8(1)=%p9:X8(2)=SDE*SQR(2/ 6)/2:par 8 X8;ele 2:X8(3)=%p8*tde(0.975,EDF%):par 7 X8;ele 3",
              "X8(2)=%p9+%p8:X8(3)=%p9-%p8:X8(4)=%p9:X8(5)=%p9:X8(6)=%p9+%p7:X8(7)=%p9-%p7",
              "ent X9;data 4(0.4) 3(0.6)",
              "name X8 'sed&lsd", "line X8 1 1 76", "symbol X8 14,3,76",
              "X11=X4-X5*tde(.975,edf%)", "name X11 'L95%", "LINe X11", "symbol X11 14,8,65",
              "X10=X4+X5*tde(.975,edf%)", "name X10 'U95%", "LINe X10", "symbol X10 14,8,68",
              "enter X7;data (1]4)", "name X7 'Factor", "fac X7  4",
              "PLOt X4X10X11X7;xax 0  5;ove X8X9;href %p9;tit \"Means for levels of Variety\""})},
  };
  PlotSheet sheet(Experiment());
  testkit::UnderEachLocale([&] {
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.what);
      TolvarPlot plot = AnovaPlot(sheet, {"X1", "", "", "X2"});
      // Entry 2 is the column of standard errors here, so its option word replaces the ";resid" of
      // AnovaPlot.
      plot.FactorLabel2 = ";se";
      EXPECT_EQ(plot.PlotMeansAnova(c.data, c.line, c.se, c.bars), std::nullopt);
      EXPECT_EQ(plot.Plotline, std::string(kOpening) + c.plotline);
      EXPECT_EQ(plot.AddCommand, c.addCommand);
      EXPECT_FALSE(plot.ErrorinPlot);
    }
  });
}

// X2 has a label column, so its levels are declared by "fac X5 L7"; X3 has only a level count and
// gets "fac X9  3". Each mean rests on 24 / (4 * 3) = 2 values, the second 2 in SQR(2/ 2). X7
// serves in turn for the combined factor, the overall mean and the bars; that works because the
// mean is already in parameter 9 when the bars overwrite it.
TEST(PlotmeansAnova2, FactorsDeclaredByLabelColumnOrLevelCount) {
  PlotSheet sheet(Experiment());
  testkit::UnderEachLocale([&] {
    for (const bool bars : {false, true}) {
      SCOPED_TRACE(bars);
      TolvarPlot plot = AnovaPlot(sheet, {"X1", "", "", ""});
      plot.FactorLabel1 = "Variety";
      plot.FactorLevel2 = 3;
      plot.FactorLabel2 = "Nitrogen";
      EXPECT_EQ(plot.PlotmeansAnova2(true, bars), std::nullopt);
      const std::string sedLsd =
          bars ? AnovaLines({"X7(1)=%p9:X7(2)=SDE*SQR(2/ 2)/2:par 8 X7;ele 2:X7(3)=%p8*tde(0.975,EDF%):par 7 X7;ele 3",
                        "X7(2)=%p9+%p8:X7(3)=%p9-%p8:X7(4)=%p9:X7(5)=%p9:X7(6)=%p9+%p7:X7(7)=%p9-%p7",
                        "ent X8;data 4(0.4) 3(0.6)",
                        "name X7 'sed&lsd", "line X7 1 1 76", "symbol X7 14,3,76"})
               : "";
      EXPECT_EQ(plot.Plotline,
                std::string(kOpening) +
                    AnovaLines({"int x2 x3X7",
                           "stats X4x2 x3;by X7;means X6X5X9",
                           "name X6 'trmean", "line X6 1 1 64", "symbol X6 8 0 64",
                           "name X5 'Varietm", "fac X5 L7",
                           "name X9 'Nitrogm", "fac X9  3",
                           "X7=mean(X1)*1;units  4",
                           "PAR 9 X7;ELE 1"}) +
                    sedLsd +
                    AnovaLines({bars ? "PLOt X6X5;by X9;ove X7X8;href %p9;tit \"Means plot for Variety by Nitrogen\""
                                : "PLOt X6X5;by X9;href %p9;tit \"Means plot for Variety by Nitrogen\""}));
      EXPECT_EQ(plot.AddCommand, ";means X4\r\n");
      EXPECT_EQ(plot.RemoveEnd, "REMove X4-X9\r\n");
    }
  });
}

// The new column names are the first six characters of the factor name and an "m". "Dünger" is six
// characters but seven bytes in UTF-8, so a cut by bytes would give "Düngem"; "Sorte", with five,
// is kept whole. X11 takes the means, so the work columns start at X4 and their numbers are one
// lower than in the test above.
TEST(PlotmeansAnova2, PointsWithoutLineAndLongNamesCutBySixCharacters) {
  PlotSheet sheet(Experiment());
  TolvarPlot plot = AnovaPlot(sheet, {"X1", "X11", "", ""});
  plot.FactorLevel1 = 3;
  plot.FactorLabel1 = "Düngerstufe";  // six characters, not six bytes
  plot.FactorLevel2 = 2;
  plot.FactorLabel2 = "Sorte";
  ASSERT_EQ(plot.PlotmeansAnova2(false, false), std::nullopt);
  EXPECT_THAT(plot.Plotline, ::testing::HasSubstr(AnovaLines({"name X5 'trmean", "LINe X5", "symbol X5 8 2 64",
                                                       "name X4 'Düngerm", "fac X4  3",
                                                       "name X8 'Sortem", "fac X8 L7",
                                                       "X6=mean(X1)*1;units  3"})));
}

// Standardised residuals get reference lines from -2 to 2, simple ones at 0 only. The x axis is
// 0.1 wider at each end: a smallest value of 3.2 gives 10*3.2-1 = 31 and then 3.1, a largest of
// 7.5 gives 76 and then 7.6. With otherX, entry 1 is the column on the x axis and only the
// residuals are saved; otherwise it is the column for the fitted values, X4 when blank.
TEST(PlotResidsAnova, AgainstFittedValuesOrAnotherColumn) {
  const struct {
    std::string_view what;
    std::vector<std::string> data;
    bool otherX, standardised;
    std::string_view typeX, addCommand;
    std::string plotline;
  } kCases[] = {
      {"simple against fitted", {"X1", "", "", "X2"}, false, false, "", ";fval X4;Resids X5\r\n",
       AnovaLines({"par 5 0",
              "name X5 'Resids", "LINe X5", "symbol X5 11,2,76",
              "name X4 'Fitted",
              "%6=10*min(X4)-1", "%7=10*max(X4)+1",
              "par 6 %6/10;eval:par 7 %7/10;eval",
              "PLOt X5X4;xax %p6 %p7;href %p5;tit \"Simple residuals against Fitted values\";nol"})},
      {"standardised against fitted, kind named", {"X1", "X9", "X10", "X2"}, false, true, " (linear)",
       ";fval X9;Sresids X10\r\n",
       AnovaLines({"par 5 -2 -1 0 1 2",
              "name X10 'Sresids", "LINe X10", "symbol X10 11,2,76",
              "name X9 'Fitted",
              "%6=10*min(X9)-1", "%7=10*max(X9)+1",
              "par 6 %6/10;eval:par 7 %7/10;eval",
              "PLOt X10X9;xax %p6 %p7;href %p5;tit \"Standardised residuals against Fitted values (linear)\";nol"})},
      {"against a column named in apostrophes", {"", "'dose'", "X5", ""}, true, true, "", ";Sresids X5\r\n",
       AnovaLines({"par 5 -2 -1 0 1 2",
              "name X5 'Sresids", "LINe X5", "symbol X5 11,2,76",
              "%6=10*min('dose')-1", "%7=10*max('dose')+1",
              "par 6 %6/10;eval:par 7 %7/10;eval",
              "PLOt X5'dose';xax %p6 %p7;href %p5;tit \"Standardised residuals against dose\";nol"})},
      {"against a list item", {"", "X3(dose)", "X5", ""}, true, false, "", ";Resids X5\r\n",
       AnovaLines({"par 5 0",
              "name X5 'Resids", "LINe X5", "symbol X5 11,2,76",
              "%6=10*min(X3(dose))-1", "%7=10*max(X3(dose))+1",
              "par 6 %6/10;eval:par 7 %7/10;eval",
              "PLOt X5X3(dose);xax %p6 %p7;href %p5;tit \"Simple residuals against dose\";nol"})},
  };
  PlotSheet sheet(Experiment());
  testkit::UnderEachLocale([&] {
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.what);
      TolvarPlot plot = AnovaPlot(sheet, c.data);
      EXPECT_EQ(plot.PlotResidsAnova(c.otherX, c.standardised, c.typeX), std::nullopt);
      // The title shows the bare name dose, while the commands keep the entry as given, with its
      // apostrophes or its reference.
      EXPECT_EQ(plot.Plotline, std::string(kOpening) + c.plotline);
      EXPECT_EQ(plot.AddCommand, c.addCommand);
      EXPECT_FALSE(plot.ErrorinPlot);
    }
  });
}

// Replicates per mean are the length of the factor column divided by the product of the level
// counts: 24 / (4 * 3) = 2, 24 / 4 = 6, 7 / 3 = 2.333333 to seven digits, and 2 / 4 = .5 without a
// leading zero. A second factor of 0 means that there is just one. A column without levels, as
// either factor, gives no bars.
TEST(SedLsdLines, ReplicatesPerMeanInTheSignForm) {
  SheetLayout layout = Experiment();
  layout.columns[4] = {"short", 7, 0, 3};   // X5: 7 values of a factor of 3 levels
  layout.columns[5] = {"tiny", 2, 0, 4};    // X6: 2 values of a factor of 4 levels
  layout.columns[6] = {"plain", 10};        // X7: no factor
  PlotSheet sheet(layout);
  const struct {
    std::int16_t factor1, factor2;
    std::string_view replicates;  // "" when no bars can be written
  } kCases[] = {
      {2, 3, " 2"}, {2, 0, " 6"}, {5, 0, " 2.333333"}, {6, 0, " .5"}, {7, 0, ""}, {2, 7, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.factor1) + " by " + std::to_string(c.factor2));
    TolvarPlot plot(sheet.View());
    plot.FactorLevel1 = c.factor1;
    plot.FactorLevel2 = c.factor2;
    // The bars go into entries 2 and 3 of this list: X10 for the values and X11 for their x
    // positions.
    TolvarPlotInternals::SetExtraData(plot, {"X8", "X9", "X10", "X11"});
    const std::string bars = TolvarPlotInternals::SedLsdLines(plot);
    if (c.replicates.empty()) {
      EXPECT_EQ(bars, "");
      // An empty result must go with an untouched Plotline, or the macro would fill columns that
      // the plot does not show.
      EXPECT_EQ(plot.Plotline, "");
    } else {
      EXPECT_EQ(bars, "X10X11");
      EXPECT_THAT(plot.Plotline, ::testing::StartsWith("X10(1)=%p9:X10(2)=SDE*SQR(2/" + std::string(c.replicates) +
                                                     ")/2:par 8 X10;ele 2:"));
    }
  }
  // Three entries leave no column for the x positions of the bars, so again nothing is written.
  TolvarPlot tooFewColumns(sheet.View());
  tooFewColumns.FactorLevel1 = 2;
  TolvarPlotInternals::SetExtraData(tooFewColumns, {"X8", "X9", "X10"});
  EXPECT_EQ(TolvarPlotInternals::SedLsdLines(tooFewColumns), "");
  EXPECT_EQ(tooFewColumns.Plotline, "");
}

// A plot that cannot be written is refused with the reason and leaves the object as it was,
// only flagging the failure; with too few free columns nothing at all is written.
TEST(AnovaPlots, RefusalsChangeNothingButTheFailureFlag) {
  // X3 and X4 are the only default entries in this layout, too few for each of the four calls that
  // are tried on it.
  SheetLayout crowded;
  crowded.columns = {{"yield", 24}, {"Variety", 24, 0, 4}, {}, {}, {"", 0, 1}, {"x", 3}};
  using Call = std::function<PlotStatus(TolvarPlot&)>;
  const Call anova = [](TolvarPlot& p) { return p.PlotAnova("Oneway"); };
  const Call means = [](TolvarPlot& p) { return p.PlotMeansAnova(true, true, "", false); };
  const Call means2 = [](TolvarPlot& p) { return p.PlotmeansAnova2(true, true); };
  const Call resids = [](TolvarPlot& p) { return p.PlotResidsAnova(true, false, ""); };
  const Call residsFitted = [](TolvarPlot& p) { return p.PlotResidsAnova(false, false, "\""); };
  const std::string noColumns = "No free columns. \r\nEither unlock, or remove columns, or increase size of worksheet";
  const struct {
    std::string_view what;
    SheetLayout layout;
    std::vector<std::string> data;
    std::string factor1, factor2;
    Call call;
    std::string message;
    // In the one-factor plot a bad factor name is reported against entry 3. In the two-factor
    // plot, where entry 3 is blank, it belongs to no entry and the number stays at -1.
    int dataItem = -1;  // the data item the refusal is about
  } kCases[] = {
      {"anova, too few columns", crowded, {"X1", "", "", "X2"}, "Variety", "", anova, noColumns},
      {"means, too few columns", crowded, {"X1", "", "", "X2"}, "Variety", "", means, noColumns},
      {"two factors, too few columns", crowded, {"X1", "", "", ""}, "Variety", "Variety", means2, noColumns},
      {"residuals, too few columns", crowded, {"", "", "", ""}, "", ";resid", resids, noColumns},
      {"column that ends the line",
       Experiment(),
       {"X1\r\nREMove X2", "", "", "X2"},
       "Variety",
       "",
       anova,
       "A column name in the plot cannot contain a line break",
       0},
      {"column that starts a command",
       Experiment(),
       {"X1", "", "", "X2:REMove X1"},
       "Variety",
       "",
       means,
       "A column name in the plot cannot contain \":\" or \";\" outside a name in apostrophes",
       3},
      {"factor name with a double quote",
       Experiment(),
       {"X1", "", "", "X2"},
       "'6\" pots'",
       "",
       means,
       "The name of the factor cannot contain a double quote (\")",
       3},
      {"first factor named with an apostrophe",
       Experiment(),
       {"X1", "", "", ""},
       "O'Neill",
       "Nitrogen",
       means2,
       "The name of the first factor cannot contain an apostrophe"},
      {"second factor with a double quote",
       Experiment(),
       {"X1", "", "", ""},
       "Variety",
       "N\"",
       means2,
       "The name of the second factor cannot contain a double quote (\")"},
      {"other column with a double quote",
       Experiment(),
       {"", "'a\"b'", "X5", ""},
       "",
       ";resid",
       resids,
       "The name of the column cannot contain a double quote (\")",
       1},
      {"kind of fitted values with a double quote",
       Experiment(),
       {"", "", "", ""},
       "",
       ";resid",
       residsFitted,
       "The kind of fitted values cannot contain a double quote (\")"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    PlotSheet sheet(c.layout);
    TolvarPlot plot = AnovaPlot(sheet, c.data);
    plot.FactorLabel1 = c.factor1;
    plot.FactorLabel2 = c.factor2;
    plot.FactorLevel2 = 2;
    plot.AddCommand = "before";
    // The copy is taken after the last setting and before the call, so the flag is the one
    // difference allowed.
    TolvarPlot expected = plot;
    expected.ErrorinPlot = true;
    EXPECT_EQ(c.call(plot), (PlotRefusal{c.message, BoxStyle::kValidation, c.dataItem}));
    EXPECT_EQ(PlotState(plot), PlotState(expected));
  }
}

// X9 is given for the means and neither limits nor bars are asked for, yet the overall mean and
// the level numbers still need columns, and a view without a worksheet has none to give. The
// fields are set by hand because AnovaPlot takes a PlotSheet.
TEST(AnovaPlots, WithoutWorksheetNoColumnIsFree) {
  dialogues::testing::WorksheetFileView closed;
  TolvarPlot plot(closed);
  plot.Plotline = kOpening;
  plot.DimData(4);
  plot.SetData("X1", 0);
  plot.SetData("X9", 1);
  plot.SetData("X10", 2);
  plot.SetData("X2", 3);
  EXPECT_NE(plot.PlotMeansAnova(false, false, "", false), std::nullopt);
  EXPECT_EQ(plot.Plotline, kOpening);
  EXPECT_TRUE(plot.ErrorinPlot);
}

}  // namespace
}  // namespace tolvar::dialogues::macros
