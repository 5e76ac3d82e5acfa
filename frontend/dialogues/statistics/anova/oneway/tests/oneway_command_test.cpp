// The one-way analysis of variance dialogue's command from its values: the worked examples and
// the edge cases as golden rows, the refusals, and where the worksheet scrolls.

#include "frontend/dialogues/statistics/anova/oneway/oneway_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/statistics/anova/common/anova_plots.h"
#include "frontend/dialogues/statistics/anova/oneway/oneway_form.h"
#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using glm::testing::Factor;
using glm::testing::TermWorksheet;
using glm::testing::TermWorksheetView;
using glm::testing::Variate;
using ::testing::StartsWith;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// Response X1 and factor X2, with the changes.
Changes Anova(Changes changes) {
  changes.emplace("cboYvar", "X1");
  changes.emplace("cboFactor", "X2");
  return changes;
}

// "Save results" with statistic i into each column given (6: the degrees of freedom, which have
// no box of their own).
Changes Saving(std::initializer_list<std::pair<int, std::string>> statistics, Changes changes = {}) {
  changes.emplace("chkSave", "1");
  for (const auto& [i, column] : statistics) {
    if (i != kOnewayDegreesOfFreedom) changes.emplace("chkStats" + std::to_string(i), "1");
    changes.emplace("cboStatInto" + std::to_string(i), column);
  }
  return Anova(std::move(changes));
}

const std::string kWhere(kSaveWhereMessage);

TEST(OnewayCommand, WorkedExamplesAndEdgeCases) {
  const GoldenRow kRows[] = {
      {Saving({{1, "X5"}, {4, "X6"}}),
       ":restore:warn off\r\nYVAr X1\r\nONEway X2;MEA X5;RES X6\r\nname X5 'mea:name X6 'res"},
      {{{"cboYvar", "X1(yield)"}, {"cboFactor", "X3"}}, "YVAr 'yield'\r\nONEway X3"},
      {Saving({{5, "X7"}, {6, "X8"}}), ":restore:warn off\r\nYVAr X1\r\nONEway X2;COM X7 X8\r\nname X7 'com:name X8 'df"},
      // Every statistic, in index order; the standard errors' Tag keeps its blank.
      {Saving({{0, "X5"}, {1, "X6"}, {2, "X7"}, {3, "X8"}, {4, "X9"}, {5, "X10"}, {6, "X11"}}),
       ":restore:warn off\r\nYVAr X1\r\nONEway X2;COU X5;MEA X6;SE  X7;FVA X8;RES X9;COM X10 X11\r\n"
       "name X5 'cou:name X6 'mea:name X7 'se :name X8 'fva:name X9 'res:name X10 'com:name X11 'df"},
      // Named columns go by their names, and are named by their references.
      {Saving({{1, "X5(avg)"}, {5, "X7"}, {6, "X8(dof)"}}, {{"cboFactor", "X2(block)"}}),
       ":restore:warn off\r\nYVAr X1\r\nONEway 'block';MEA 'avg';COM X7 'dof'\r\nname X5 'mea:name X7 'com:name X8 'df"},
      // A typed name in apostrophes.
      {Anova({{"cboYvar", "'yield'"}}), "YVAr 'yield'\r\nONEway X2"},
      // The statistics count only while "Save results" is ticked.
      {Saving({{1, "X5"}}, {{"chkSave", "0"}}), "YVAr X1\r\nONEway X2"},
  };
  ExpectGolden(kOnewayForm, kRows);
}

TEST(OnewayCommand, RefusesAStatisticWithoutAColumnAndTypedTextThatWouldAlterTheCommand) {
  const GoldenRow kRows[] = {
      {Saving({{1, "X5"}, {4, ""}}), {}, kWhere},
      // The sums of squares without their degrees of freedom would send ";COM X7 ".
      {Saving({{5, "X7"}, {6, ""}}), {}, kWhere},
      {Saving({{5, ""}, {6, "X8"}}), {}, kWhere},
      {Anova({{"cboYvar", "X1:QUIt"}}), {}, "The Y variate cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Anova({{"cboFactor", "X2;RES X1"}}), {}, "The factor cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Saving({{1, "X5\nREMove X1"}}), {}, "The column to save into cannot contain a line break"},
      {Saving({{5, "X7"}, {6, "X8:QUIt"}}), {},
       "The column to save into cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Anova({{"cboFactor", ""}}), {}, "You must specify the Y variate and the factor"},
  };
  ExpectGolden(kOnewayForm, kRows);
}

TEST(OnewayCommand, TheEmptyColumnBoxGetsTheFocusAndTheWorksheetScrollsToTheSavedColumns) {
  const CommandOutcome missing = BuildFrom(kOnewayForm, Saving({{5, "X7"}, {6, ""}}));
  EXPECT_EQ(missing.focus, "cboStatInto6");

  const CommandOutcome saved = BuildFrom(kOnewayForm, Saving({{1, "X5"}, {5, "X9"}, {6, "X8"}}));
  ASSERT_TRUE(saved.scrollTo);
  EXPECT_EQ(saved.scrollTo->elements, "X5 X9 X8 ");
  EXPECT_EQ(saved.scrollTo->row, 1);
  EXPECT_FALSE(BuildFrom(kOnewayForm, Anova({})).scrollTo);
}

// The plots with the real plot class over a worksheet file: the response X1, the factors X2 (4
// levels, "block") and X3 (3 levels), X4 to X15 empty. Each plot's text is the shared block's
// for the dialogue's choices; the rows say where it goes and what the dialogue gives it.
class OnewayPlotTest : public ::testing::Test {
 protected:
  AnovaPlotStart Start(std::string_view switches, std::string saved = {}, bool keep = false) const {
    return {*view, switches, std::move(saved), keep};
  }
  static Changes Plotting(int plot, Changes changes) {
    for (int i = 0; i < 4; ++i) changes.emplace("OptPlot" + std::to_string(i), i == plot ? "1" : "0");
    changes.emplace("cboFactor", "X3");
    return changes;
  }
  TermWorksheetView view{TermWorksheet({Variate(), Factor(4, "block"), Factor(3)}, 12)};
};

TEST_F(OnewayPlotTest, ThePlotFollowsTheOnewayLineAndTheNamesFollowThePlot) {
  const std::string means = OneFactorMeansPlotBlock(
      Start(kPlotSwitches), {.response = "X1", .factor = "X3", .errorsOption = ";SE ", .dataPoints = true}).text;
  // The plot adds the column it has the analysis save the means into, then its lines.
  ASSERT_THAT(means, StartsWith(";MEA X4\r\n"));
  const std::string savedMeans =
      OneFactorMeansPlotBlock(Start(kPlotSwitches, "X5X6X7"), {.response = "X1",
                                                                .means = "X5",
                                                                .standardErrors = "X6",
                                                                .factor = "X3",
                                                                .errorsOption = ";SE ",
                                                                .connect = true,
                                                                .limits = "95"})
          .text;
  const std::string residuals =
      ResidualsPlotBlock(Start(kPlotSwitches, "X5X6"), {.residuals = "X6", .fitted = "X5"}).text;
  const std::string otherColumn = ResidualsPlotBlock(
      Start(kPlotSwitches), {.against = ResidualsAgainst::kOtherColumn, .otherX = "X2(block)"}).text;
  const std::string normalKept = ResidualsPlotBlock(
      Start(kPlotSwitches, "X5", true), {.against = ResidualsAgainst::kNormalProbability, .residuals = "X5"}).text;
  const std::string picture = AnovaPictureBlock(
      Start(kPlotSwitchesCommentsOff, "X4X5"), {.response = "X1", .means = "X4", .residuals = "X5", .factor = "X3"}).text;
  for (const std::string* text : {&savedMeans, &residuals, &otherColumn, &normalKept, &picture})
    ASSERT_FALSE(text->empty());

  const GoldenRow kRows[] = {
      {Plotting(0, {{"cboYvar", "X1"}}), "YVAr X1\r\nONEway X3" + means},
      {Plotting(0, {{"cboYvar", "X1"}, {"PlotData0", "0"}, {"PlotData1", "1"}, {"PlotData2", "1"}, {"chkSave", "1"},
                    {"chkStats1", "1"}, {"cboStatInto1", "X5"}, {"chkStats2", "1"}, {"cboStatInto2", "X6(se)"},
                    {"chkStats4", "1"}, {"cboStatInto4", "X7"}}),
       "YVAr X1\r\nONEway X3;MEA X5;SE  'se';RES X7" + savedMeans + "\r\nname X5 'mea:name X6 'se :name X7 'res"},
      {Plotting(1, {{"cboYvar", "X1"}, {"chkSave", "1"}, {"chkStats3", "1"}, {"cboStatInto3", "X5"}, {"chkStats4", "1"},
                    {"cboStatInto4", "X6"}}),
       "YVAr X1\r\nONEway X3;FVA X5;RES X6" + residuals + "\r\nname X5 'fva:name X6 'res"},
      {Plotting(1, {{"cboYvar", "X1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot1", "1"}, {"CboOtherX", "X2(block)"}}),
       "YVAr X1\r\nONEway X3" + otherColumn},
      {Plotting(1, {{"cboYvar", "X1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot3", "1"}, {"ChkKeep", "1"}, {"chkSave", "1"},
                    {"chkStats4", "1"}, {"cboStatInto4", "X5"}}),
       "YVAr X1\r\nONEway X3;RES X5" + normalKept + "\r\nname X5 'res"},
      {Plotting(2, {{"cboYvar", "X1"}, {"chkSave", "1"}, {"chkStats1", "1"}, {"cboStatInto1", "X4"}, {"chkStats4", "1"},
                    {"cboStatInto4", "X5"}}),
       "YVAr X1\r\nONEway X3;MEA X4;RES X5" + picture + "\r\nname X4 'mea:name X5 'res"},
      // Statistics that are not being saved give the plot no column.
      {Plotting(0, {{"cboYvar", "X1"}, {"chkSave", "0"}, {"chkStats1", "1"}, {"cboStatInto1", "X5"}}),
       "YVAr X1\r\nONEway X3" + means},
      {Plotting(1, {{"cboYvar", "X1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot1", "1"}}), {},
       std::string(kOtherXMissingMessage)},
      {Plotting(1, {{"cboYvar", "X1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot1", "1"}, {"CboOtherX", "X2:QUIt"}}), {},
       "The column to plot the residuals against cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kOnewayForm, kRows, *view);
}

TEST(OnewayPlotRefusal, APlotThatCannotBeMadeRefusesTheWholeCommand) {
  // No free column for the means the plot needs: its message, and nothing is sent.
  const TermWorksheetView full(TermWorksheet({Variate(), Factor(3)}, 0));
  const CommandOutcome outcome =
      BuildFrom(kOnewayForm, {{"cboYvar", "X1"}, {"cboFactor", "X2"}, {"OptPlot0", "1"}, {"OptPlot3", "0"}}, *full);
  EXPECT_TRUE(outcome.Refused());
  EXPECT_TRUE(outcome.text.empty());
  EXPECT_TRUE(outcome.untickAfterSending.empty());
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
