// The orthogonal-design analysis of variance dialogue's command from its values: the worked
// examples and edge cases as golden rows, the plot blocks over a real worksheet file with the
// real plot class, and what a refusal looks like.

#include "frontend/dialogues/statistics/anova/balanced/balanced_anova_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "frontend/dialogues/statistics/anova/balanced/balanced_anova_form.h"
#include "frontend/dialogues/statistics/anova/common/anova_plots.h"
#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

constexpr char kFactor = worksheet::kFactor;

// Response X1, model X2, X3, and the changes of a case.
Changes BalancedModel(Changes changes) {
  changes.emplace("cboData", "X1");
  changes.emplace("txtFactor", "X2, X3");
  return changes;
}

// "Save results" with these statistics: box index, column.
Changes BalancedAnovaSaving(std::initializer_list<std::pair<int, std::string>> statistics, Changes changes = {}) {
  changes.emplace("chkSave", "1");
  for (const auto& [box, column] : statistics) {
    if (box < BalancedBox::kDf) changes.emplace("chkStats" + std::to_string(box), "1");
    changes.emplace("cboStatInto" + std::to_string(box), column);
  }
  return BalancedModel(std::move(changes));
}

TEST(BalancedAnovaCommand, WorkedExamplesAndEdgeCases) {
  const std::string typed = " cannot contain \":\" or \";\" outside a name in apostrophes";
  const GoldenRow kRows[] = {
      {BalancedModel({}), "YVA X1\r\nANO X2, X3"},
      // A named response goes by its name; the names line follows behind ":restore:warn off".
      {BalancedAnovaSaving({{BalancedBox::kFitted, "X5"}, {BalancedBox::kResiduals, "X6"}}, {{"cboData", "X1(yield)"}}),
       ":restore:warn off\r\nYVA 'yield'\r\nANO X2, X3;FVA X5;RES X6\r\nname X5 'fva:name X6 'res"},
      {BalancedModel({{"txtFactor", "X2, X3, X2.X3"}, {"chkContrast", "1"}, {"cboContrastFactor", "X2"}, {"txtContrast", "X8"}}),
       "YVA X1\r\nANO X2, X3, X2.X3;CON X2 X8"},
      {BalancedModel({{"chkContrast", "1"}, {"cboContrastFactor", "X3(block)"}, {"txtContrast", "X8, 'lin'"}}),
       "YVA X1\r\nANO X2, X3;CON 'block' X8, 'lin'"},
      // Contrasts count only while ticked, and only with a factor and columns.
      {BalancedModel({{"chkContrast", "0"}, {"cboContrastFactor", "X2"}, {"txtContrast", "X8"}}), "YVA X1\r\nANO X2, X3"},
      {BalancedModel({{"chkContrast", "1"}, {"cboContrastFactor", ""}, {"txtContrast", "X8"}}), "YVA X1\r\nANO X2, X3"},
      // Split and strip plots.
      {BalancedModel({{"chkSplit", "1"}, {"optStrip", "1"}, {"txtError", "X4, X5"}}), "YVA X1\r\nANO X2, X3;STR;ERR X4, X5"},
      {BalancedModel({{"chkSplit", "1"}, {"optSplit", "1"}, {"txtError", "X4"}}), "YVA X1\r\nANO X2, X3;ERR X4"},
      {BalancedModel({{"chkSplit", "1"}, {"txtError", ""}}), "YVA X1\r\nANO X2, X3"},
      {BalancedModel({{"chkSplit", "0"}, {"optStrip", "1"}, {"txtError", "X4"}}), "YVA X1\r\nANO X2, X3"},
      {BalancedModel({{"chkSplit", "1"}, {"optStrip", "1"}, {"txtError", "X4"}}), {}, std::string(kStripPlotMessage)},
      {BalancedModel({{"chkSplit", "1"}, {"optStrip", "1"}, {"txtError", "X4-X6"}}), {}, std::string(kStripPlotMessage)},
      // The means of a factor with their standard error, and the sums of squares with their d.f.
      {BalancedAnovaSaving({{BalancedBox::kMeans, "X7"}, {BalancedBox::kMeanError, "K1"}, {BalancedBox::kSumsOfSquares, "X9"}, {BalancedBox::kDf, "X10"}},
              {{"cboMeans", "X2"}}),
       ":restore:warn off\r\nYVA X1\r\nANO X2, X3;MEA X2 X7 K1;COM X9 X10\r\nname X7 'mea:name X9 'com:name X10 'df"},
      // List items go in as references: the factor, the columns and the names lines.
      {BalancedAnovaSaving({{BalancedBox::kMeans, "X7(m)"}}, {{"cboMeans", "X3(block)"}}),
       ":restore:warn off\r\nYVA X1\r\nANO X2, X3;MEA X3 X7\r\nname X7 'mea"},
      {BalancedAnovaSaving({{BalancedBox::kSumsOfSquares, "X9(ss)"}, {BalancedBox::kDf, "X10(df)"}}),
       ":restore:warn off\r\nYVA X1\r\nANO X2, X3;COM X9 X10\r\nname X9 'com:name X10 'df"},
      {BalancedAnovaSaving({{BalancedBox::kMeans, "X7"}}, {{"cboMeans", ""}}), {}, std::string(kMeansFactorMessage)},
      {BalancedAnovaSaving({{BalancedBox::kMeans, "X7"}}, {{"cboMeans", "  "}}), {}, std::string(kMeansFactorMessage)},
      {BalancedAnovaSaving({{BalancedBox::kSumsOfSquares, "X9"}, {BalancedBox::kDf, ""}}), {}, std::string(kSaveWhereMessage)},
      // A ticked statistic with a blank column is left out; nothing counts without "Save results".
      {BalancedAnovaSaving({{BalancedBox::kFitted, " "}, {BalancedBox::kResiduals, "X6"}}), ":restore:warn off\r\nYVA X1\r\nANO X2, X3;RES X6\r\nname X6 'res"},
      {BalancedAnovaSaving({{BalancedBox::kResiduals, "X6"}}, {{"chkSave", "0"}}), "YVA X1\r\nANO X2, X3"},
      // Typed text never alters the command.
      {BalancedModel({{"cboData", "X1:QUIt"}}), {}, "The response variable" + typed},
      {BalancedModel({{"txtFactor", "X2;DEL X3"}}), {}, "The factors and interactions" + typed},
      {BalancedModel({{"chkContrast", "1"}, {"cboContrastFactor", "X2"}, {"txtContrast", "X8:QUIt"}}), {}, "The contrasts" + typed},
      {BalancedModel({{"chkContrast", "1"}, {"cboContrastFactor", "X2;x"}, {"txtContrast", "X8"}}), {},
       "The factor of the contrasts" + typed},
      {BalancedModel({{"chkSplit", "1"}, {"txtError", "X4;DEL X1"}}), {}, "The error terms" + typed},
      {BalancedAnovaSaving({{BalancedBox::kMeans, "X7"}}, {{"cboMeans", "X2:QUIt"}}), {}, "The factor whose means are saved" + typed},
      {BalancedAnovaSaving({{BalancedBox::kSumsOfSquares, "X9"}, {BalancedBox::kDf, "X10\nDEL X1"}}), {}, "The column to save into cannot contain a line break"},
      {BalancedModel({{"txtFactor", ""}}), {}, std::string(kResponseAndModelMessage)},
  };
  ExpectGolden(kBalancedAnovaForm, kRows);
}

TEST(BalancedAnovaCommand, RefusalsSayWhatIsMissingAndSavedColumnsAreUsedOnce) {
  const CommandOutcome noFactor = BuildFrom(kBalancedAnovaForm, BalancedAnovaSaving({{BalancedBox::kMeans, "X7"}}, {{"cboMeans", ""}}));
  EXPECT_EQ(noFactor.refusalStyle, BoxStyle::kInformation);
  const CommandOutcome strip =
      BuildFrom(kBalancedAnovaForm, BalancedModel({{"chkSplit", "1"}, {"optStrip", "1"}, {"txtError", "X4"}}));
  EXPECT_EQ(strip.refusalStyle, BoxStyle::kValidation);
  EXPECT_EQ(strip.focus, "txtError");

  // Saved columns: the worksheet scrolls to them and "Save results" is unticked once sent.
  const CommandOutcome saved = BuildFrom(kBalancedAnovaForm, BalancedAnovaSaving({{BalancedBox::kMeanError, "K1"}, {BalancedBox::kResiduals, "X6"}}));
  ASSERT_TRUE(saved.scrollTo);
  EXPECT_EQ(saved.scrollTo->elements, "K1 X6 ");
  EXPECT_EQ(saved.untickAfterSending, "chkSave");
  const CommandOutcome unsaved = BuildFrom(kBalancedAnovaForm, BalancedModel({}));
  EXPECT_FALSE(unsaved.scrollTo);
  EXPECT_EQ(unsaved.untickAfterSending, "");
}

// The plot blocks over a real worksheet file: X1 the response, factors X2 (4 levels) and X3
// "block" (2 levels), X4 to X8 variates, X9 to X20 empty.
class BalancedAnovaPlotTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(20); }
  void Open(int columns) {
    std::vector<dialogues::testing::ColumnSpec> specs = {{"", 16}, {"", 16, 0, kFactor}, {"block", 16, 0, kFactor}, {"", 16},
                                              {"", 16}, {"", 16}, {"", 16}, {"", 16}};
    specs.resize(static_cast<std::size_t>(columns));
    worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(specs);
    ws.columns[1].degreesOfFreedom = 3;
    ws.columns[2].degreesOfFreedom = 1;
    files.Open(view, ws, "trial" + std::to_string(++opened) + ".wor");
  }
  CommandOutcome Build(const Changes& changes) const { return BuildFrom(kBalancedAnovaForm, changes, view); }
  AnovaPlotStart Start(std::string_view switches, std::string saveColumnList = {}, bool keep = false) const {
    return {view, switches, std::move(saveColumnList), keep};
  }

  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
  int opened = 0;
};

// "Means plots" with the x-axis factor and the changes.
Changes MeansPlot(std::string xFactor, Changes changes = {}) {
  changes.emplace("ChkPlot0", "1");
  changes.emplace("cboX0", std::move(xFactor));
  return BalancedModel(std::move(changes));
}

TEST_F(BalancedAnovaPlotTest, AMeansPlotOfOneFactorFollowsTheAnalysisWithTheColumnsItAdds) {
  // The worked example: the plot has the analysis save the means of X2 into the free X9.
  const CommandOutcome example = Build(MeansPlot("X2", {{"PlotData1", "1"}}));
  ASSERT_FALSE(example.Refused()) << example.refusal;
  EXPECT_THAT(example.text, ::testing::StartsWith("YVA X1\r\nANO X2, X3;MEA X2 X9\r\n"));
  const PlotBlock block = OneFactorMeansPlotBlock(
      Start(kPlotSwitches), {.response = "X1", .factor = "X2", .meansOption = ";MEA X2", .connect = true});
  EXPECT_EQ(example.text, "YVA X1\r\nANO X2, X3" + block.text);
  EXPECT_THAT(block.text, ::testing::HasSubstr("REStore:WARn OFF\r\n"));

  // Means of the x-axis factor saved: the plot uses that column, and the names follow the plot.
  const CommandOutcome saved =
      Build(MeansPlot("X2(f)", {{"chkSave", "1"}, {"chkStats0", "1"}, {"cboMeans", "X2"}, {"cboStatInto0", "X10"}}));
  EXPECT_THAT(saved.text, ::testing::StartsWith("YVA X1\r\nANO X2, X3;MEA X2 X10\r\n"));
  EXPECT_THAT(saved.text, ::testing::EndsWith("\r\nname X10 'mea"));
  EXPECT_EQ(saved.untickAfterSending, "chkSave");
  // Means of another factor saved: the plot's own means of the x-axis factor, avoiding X10.
  const CommandOutcome other =
      Build(MeansPlot("X2", {{"chkSave", "1"}, {"chkStats0", "1"}, {"cboMeans", "X3(block)"}, {"cboStatInto0", "X10"}}));
  EXPECT_THAT(other.text, ::testing::StartsWith("YVA X1\r\nANO X2, X3;MEA X3 X10;MEA X2 X9\r\n"));

  // Data points and the sed and lsd: the bars only without data points and split plots.
  for (const auto& [changes, dataPoints, sedLsd] : std::vector<std::tuple<Changes, bool, bool>>{
           {{{"PlotData0", "1"}, {"PlotData2", "1"}}, true, false},
           {{{"PlotData2", "1"}}, false, true},
           {{{"PlotData2", "1"}, {"chkSplit", "1"}, {"txtError", "X4"}}, false, false},
       }) {
    const CommandOutcome built = Build(MeansPlot("X2", changes));
    const PlotBlock expected =
        OneFactorMeansPlotBlock(Start(kPlotSwitches), {.response = "X1", .factor = "X2", .meansOption = ";MEA X2",
                                                       .dataPoints = dataPoints, .sedLsd = sedLsd});
    EXPECT_THAT(built.text, ::testing::EndsWith(expected.text)) << ::testing::PrintToString(changes);
  }
}

TEST_F(BalancedAnovaPlotTest, TwoFactorMeansAndResidualPlots) {
  const CommandOutcome two =
      Build(MeansPlot("X2", {{"cboX1", "X3(block)"}, {"PlotData0", "1"}, {"PlotData1", "1"}, {"ChkKeep", "1"}}));
  const PlotBlock twoBlock = TwoFactorMeansPlotBlock(
      Start(kPlotSwitches, "", true), {.response = "X1", .xFactor = "X2", .lineFactor = "X3(block)", .connect = true});
  EXPECT_EQ(two.text, "YVA X1\r\nANO X2, X3" + twoBlock.text);
  // A model of one factor offers no second one: a second factor left from before is not used.
  const CommandOutcome one = Build(MeansPlot("X2", {{"txtFactor", "X2"}, {"cboX1", "X3(block)"}, {"PlotData0", "1"}}));
  const PlotBlock oneBlock = OneFactorMeansPlotBlock(
      Start(kPlotSwitches), {.response = "X1", .factor = "X2", .meansOption = ";MEA X2", .dataPoints = true});
  EXPECT_EQ(one.text, "YVA X1\r\nANO X2" + oneBlock.text);

  // Residuals against the fitted values saved into X11, with the residuals' own free column.
  const CommandOutcome fitted = Build(BalancedModel({{"ChkPlot1", "1"}, {"chkSave", "1"}, {"chkStats2", "1"}, {"cboStatInto2", "X11"}}));
  const PlotBlock fittedBlock = ResidualsPlotBlock(
      Start(kPlotSwitchesResidualsNote, "X11"), {.against = ResidualsAgainst::kFittedValues, .fitted = "X11"});
  EXPECT_EQ(fitted.text, "YVA X1\r\nANO X2, X3;FVA X11" + fittedBlock.text + "\r\nname X11 'fva");
  EXPECT_THAT(fitted.text, ::testing::HasSubstr("REStore:WARn OFF:COMM OFF:NOTe Running macro for graph of residuals\r\n"));

  // A normal probability plot of the saved residuals, its columns kept.
  const CommandOutcome normal = Build(BalancedModel({{"ChkPlot1", "1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot3", "1"}, {"ChkKeep", "1"},
                                             {"chkSave", "1"}, {"chkStats3", "1"}, {"cboStatInto3", "X12(r)"}}));
  const PlotBlock normalBlock = ResidualsPlotBlock(Start(kPlotSwitchesResidualsNote, "X12", true),
                                                   {.against = ResidualsAgainst::kNormalProbability, .residuals = "X12(r)"});
  ASSERT_FALSE(normal.Refused()) << normal.refusal;
  EXPECT_EQ(normal.text, "YVA X1\r\nANO X2, X3;RES X12" + normalBlock.text + "\r\nname X12 'res");

  // Against another column: the column must be given.
  const CommandOutcome noColumn = Build(BalancedModel({{"ChkPlot1", "1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot1", "1"}}));
  EXPECT_EQ(noColumn.refusal, kOtherXMissingMessage);
  const CommandOutcome typed =
      Build(BalancedModel({{"ChkPlot1", "1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot1", "1"}, {"CboOtherX", "X4;DEL X1"}}));
  EXPECT_TRUE(typed.Refused());
}

TEST_F(BalancedAnovaPlotTest, APlotThatCannotBePreparedSendsNothingAndSavesNothing) {
  Open(8);  // no free column for the means
  const CommandOutcome failed =
      Build(MeansPlot("X2", {{"chkSave", "1"}, {"chkStats2", "1"}, {"cboStatInto2", "X7"}}));
  EXPECT_TRUE(failed.Refused());
  EXPECT_TRUE(failed.text.empty());
  EXPECT_EQ(failed.untickAfterSending, "");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
