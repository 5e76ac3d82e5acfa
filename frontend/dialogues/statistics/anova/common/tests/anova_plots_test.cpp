// The analysis-of-variance plot blocks with the real plot class over a worksheet file: the
// response X1, the factors X2 (4 levels, named "block") and X3 (3 levels), X4 to X15 empty.

#include "frontend/dialogues/statistics/anova/common/anova_plots.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/support/macros/probability_plot.h"

namespace tolvar::dialogues::statistics {
namespace {

using glm::testing::Empty;
using glm::testing::Factor;
using glm::testing::TermWorksheet;
using glm::testing::TermWorksheetView;
using glm::testing::Variate;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class AnovaPlotsTest : public ::testing::Test {
 protected:
  AnovaPlotStart Start(std::string_view switches, std::string saved = {}, bool keep = false) const {
    return {*view, switches, std::move(saved), keep};
  }
  TermWorksheetView view{TermWorksheet({Variate(), Factor(4, "block"), Factor(3)}, 12)};
};

TEST_F(AnovaPlotsTest, MeansOfOneFactorHaveTheAnalysisSaveTheMeansIntoAFreeColumnUnlessTheyAreSaved) {
  const PlotBlock unsaved = OneFactorMeansPlotBlock(
      Start(kPlotSwitches), {.response = "X1", .factor = "X2(block)", .dataPoints = true, .limits = "95"});
  ASSERT_FALSE(unsaved.refused);
  EXPECT_THAT(unsaved.text, StartsWith(";MEA X4"));
  EXPECT_THAT(unsaved.text, HasSubstr("\r\nREStore:WARn OFF\r\n"));

  // The analysis saves the means into X4: the plot reads them there and adds no option; the
  // work columns it takes avoid the saved ones.
  const PlotBlock saved = OneFactorMeansPlotBlock(Start(kPlotSwitches, "X4"),
                                                  {.response = "X1", .means = "X4", .factor = "X2(block)"});
  ASSERT_FALSE(saved.refused);
  EXPECT_THAT(saved.text, Not(HasSubstr(";MEA")));
  EXPECT_THAT(saved.text, HasSubstr("block"));
}

TEST_F(AnovaPlotsTest, KeepColumnsLeavesOutTheRemovalOfTheWorkColumns) {
  const OneFactorMeansPlot means{.response = "X1", .factor = "X3", .connect = true};
  const PlotBlock removed = OneFactorMeansPlotBlock(Start(kPlotSwitches), means);
  const PlotBlock kept = OneFactorMeansPlotBlock(Start(kPlotSwitches, "", true), means);
  ASSERT_FALSE(removed.refused);
  ASSERT_FALSE(kept.refused);
  EXPECT_THAT(removed.text, StartsWith(kept.text));
  EXPECT_GT(removed.text.size(), kept.text.size());
}

TEST_F(AnovaPlotsTest, ResidualPlotsAgainstFittedValuesAnotherColumnOrANormalProbabilityPlot) {
  const PlotBlock fitted = ResidualsPlotBlock(Start(kPlotSwitchesCommOff), {.residuals = "X5", .fitted = "X4"});
  ASSERT_FALSE(fitted.refused);
  EXPECT_THAT(fitted.text, HasSubstr("REStore:WARn OFF:COMM OFF\r\n"));
  EXPECT_THAT(fitted.text, StartsWith(";fval X4;Resids X5\r\n"));

  const PlotBlock other = ResidualsPlotBlock(
      Start(kPlotSwitchesResidualsNote),
      {.against = ResidualsAgainst::kOtherColumn, .residuals = "X5", .otherX = "X2(block)"});
  ASSERT_FALSE(other.refused);
  EXPECT_THAT(other.text, HasSubstr("Simple residuals against block"));

  const PlotBlock none = ResidualsPlotBlock(Start(kPlotSwitches), {.against = ResidualsAgainst::kOtherColumn});
  ASSERT_TRUE(none.refused);
  EXPECT_EQ(none.refused->refusal, kOtherXMissingMessage);

  // The normal probability plot is the probability plot's own text; Keep Columns keeps its columns.
  const PlotBlock normal = ResidualsPlotBlock(Start(kPlotSwitches, "X5", true),
                                              {.against = ResidualsAgainst::kNormalProbability, .residuals = "X5(r)"});
  ASSERT_FALSE(normal.refused) << normal.refused->refusal;
  EXPECT_EQ(normal.text,
            macros::DrawProbabilityPlot(*view, "X5", 1, ";RES", true, false, "", "", false, "", "", "X5").text);
}

// Only X4 to X6 are empty, X6 named 'keep' by the user: the plot's last working column takes it
// only because no other is left, and the removal gives 'keep' back (REMove X4-X6 used to wipe it).
TEST(AnovaPlotsOverAUsersName, ResidualsAgainstFittedValuesGiveTheNameBack) {
  worksheet::Worksheet ws = TermWorksheet({Variate(), Factor(4, "block"), Factor(3)}, 3);
  ws.columns[5].name = "keep";
  const TermWorksheetView view(ws);
  const PlotBlock fitted = ResidualsPlotBlock({*view, kPlotSwitches, {}, false}, {});
  ASSERT_FALSE(fitted.refused) << fitted.refused->refusal;
  EXPECT_THAT(fitted.text, StartsWith(";fval X4;Resids X5\r\n"));
  EXPECT_THAT(fitted.text, EndsWith("REMove X4-X6\r\nNAMe X6 'keep'\r\n"));
}

TEST_F(AnovaPlotsTest, MeansOfTwoFactorsAndThePictureOfTheAnalysis) {
  const PlotBlock two = TwoFactorMeansPlotBlock(
      Start(kPlotSwitches), {.response = "X1", .xFactor = "X2(block)", .lineFactor = "X3", .connect = true});
  ASSERT_FALSE(two.refused);
  EXPECT_THAT(two.text, StartsWith(";FVA X4"));

  const PlotBlock picture =
      AnovaPictureBlock(Start(kPlotSwitchesCommentsOff), {.response = "X1", .factor = "X3"});
  ASSERT_FALSE(picture.refused);
  EXPECT_THAT(picture.text, HasSubstr("REStore:WARn OFF:COM OFF\r\n"));
}

TEST(AnovaPlotsRefusal, AWorksheetWithoutFreeColumnsRefusesThePlot) {
  const TermWorksheetView full(TermWorksheet({Variate(), Factor(3)}, 0));
  const PlotBlock block = OneFactorMeansPlotBlock({*full, kPlotSwitches, "", false}, {.response = "X1", .factor = "X2"});
  ASSERT_TRUE(block.refused);
  EXPECT_FALSE(block.refused->refusal.empty());
  EXPECT_TRUE(block.text.empty());
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
