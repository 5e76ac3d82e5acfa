// Comparison of regression lines: the form's values and the worksheet in, the exact command
// text out (under the C locale and under locales with "," as the decimal separator), the
// matrix the fits need, and the refusals of what cannot be fitted or plotted.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/regression/compreg/compreg_command.h"
#include "frontend/dialogues/statistics/regression/compreg/compreg_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// X1 the response, X2 the explanatory column (named `explanatory` when given), X3 a factor of
// `levels` levels, then `free` empty columns.
worksheet::Worksheet GroupsWorksheet(int levels, int free, const std::string& explanatory = "") {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"", 20}, {explanatory, 20}, {"", 20, 0, worksheet::kFactor}};
  for (int i = 0; i < free; ++i) columns.push_back({"", 0});
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(columns);
  ws.columns[2].degreesOfFreedom = levels - 1;
  return ws;
}

Changes Chosen(Changes changes) {
  changes.emplace("cboYvar", "X1");
  changes.emplace("cboXvar", "X2");
  changes.emplace("cboBy", "X3");
  return changes;
}
// Only the models given ticked.
Changes Models(std::initializer_list<int> models, Changes changes) {
  for (int i = 0; i < 4; ++i) changes["chkSummary" + std::to_string(i)] = "0";
  for (const int model : models) changes["chkSummary" + std::to_string(model)] = "1";
  return Chosen(std::move(changes));
}
const std::pair<std::string, std::string> kAbsolute[] = {{"OptModel0", "0"}, {"OptModel1", "1"}};
Changes Absolute(Changes changes) {
  for (const auto& [key, value] : kAbsolute) changes[key] = value;
  return changes;
}
Changes Titles(int option, Changes changes) {
  for (int i = 0; i < 3; ++i) changes["optPlot" + std::to_string(i)] = i == option ? "1" : "0";
  changes["chkPlot"] = "1";
  return changes;
}

class CompregCommandTest : public ::testing::Test {
 protected:
  void Open(const worksheet::Worksheet& ws) { files.Open(view, ws); }
  dialogues::testing::WorksheetFileView view;
  dialogues::testing::WorksheetFiles files;
};

// X5, empty but named by the user, is passed over while other columns are free: the removal of
// the indicator columns would take its name. With only four columns free it is taken last, and its
// removal gives 'Later' back (Remove used to wipe it).
TEST_F(CompregCommandTest, GeneratedColumnsKeepOffAUsersNameWhileOthersAreFree) {
  const std::pair<int, std::string> kFreeColumns[] = {
      {13,
       "Ind X3 X4, X6\r\nInd X3 X7, X8;var X2\r\nTERms X1 X2 X4, X6X7, X8\r\nYVAr X1\r\n :Fit X2:Est\r\n"
       "Add X4, X6:Est\r\nAdd X7, X8:Est\r\nremove v1\r\nRemove X4, X6-X8"},
      {4,
       "Ind X3 X4, X6\r\nInd X3 X7, X5;var X2\r\nTERms X1 X2 X4, X6X7, X5\r\nYVAr X1\r\n :Fit X2:Est\r\n"
       "Add X4, X6:Est\r\nAdd X7, X5:Est\r\nremove v1\r\nRemove X4, X6, X7, X5\r\nNAMe X5 'Later'"},
  };
  for (const auto& [free, command] : kFreeColumns) {
    worksheet::Worksheet ws = GroupsWorksheet(3, free);
    ws.columns[4].name = "Later";
    Open(ws);
    const GoldenRow cases[] = {{Chosen({}), command}};
    ExpectGolden(kCompregForm, cases, view);
  }
}

TEST_F(CompregCommandTest, GoldenCommandsOfThreeGroups) {
  Open(GroupsWorksheet(3, 13));
  const std::string summary = "%9 = edf%:K4 = -int(ess+0.5)*(ess>=10)- ess*(ess<10):par 9 K4;ele\r\n"
                              "rem K4:par 9 resid ssq = %p9 with %9 d.f.;str\r\n";
  const GoldenRow cases[] = {
      // The worked examples: the design choices, relative and absolute estimates.
      {Chosen({}),
       "Ind X3 X4, X5\r\nInd X3 X6, X7;var X2\r\nTERms X1 X2 X4, X5X6, X7\r\nYVAr X1\r\n :Fit X2:Est\r\n"
       "Add X4, X5:Est\r\nAdd X6, X7:Est\r\nremove v1\r\nRemove X4-X7"},
      {Absolute(Chosen({})),
       "Ind X3 X4-X6\r\nInd X3 X7-X9;var X2\r\nTERms X1 X2 X4-X6X7-X9\r\nYVAr X1\r\n :Fit X2:Est\r\n"
       "Fit X4-X6X2;Noconstant:Est\r\nFit X4-X6X7-X9;Comp ;Noconstant :Est\r\nremove v1\r\nRemove X4-X9"},
      {Titles(2, Models({0}, {{"cboBy", ""}})), "TERms X1 X2\r\nYVAr X1 :Fit X2;Fval X4:Est\r\nLine X4 1 1 1\r\nPlot X1 X4X2\r\nremove v1\r\n"},
      // Only the single line with a factor chosen: fitted without groups.
      {Models({0}, {}), "TERms X1 X2\r\nYVAr X1 :Fit X2:Est\r\nremove v1\r\n"},
      // A grouping factor typed as no column reference counts as none: the group models go.
      {Chosen({{"cboBy", "'Group'"}}), "TERms X1 X2\r\nYVAr X1 :Fit X2:Est\r\nremove v1\r\n"},
      // Each model alone and in pairs: an addition to the model before it when nested in it.
      {Models({1}, {}),
       "Ind X3 X4, X5;var X2\r\nTERms X1 X2 X4, X5\r\nYVAr X1\r\nFit X2 X4, X5;Comp :Est\r\nremove v1\r\nRemove X4, X5"},
      {Models({0, 1}, {}),
       "Ind X3 X4, X5;var X2\r\nTERms X1 X2 X4, X5\r\nYVAr X1\r\n :Fit X2:Est\r\nAdd X4, X5:Est\r\nremove v1\r\nRemove X4, X5"},
      {Models({2}, {{"chkRemove", "0"}}),
       "Ind X3 X4, X5\r\nTERms X1 X2 X4, X5\r\nYVAr X1\r\nFit X2 X4, X5;Comp :Est\r\n"},
      {Models({0, 3}, {}),
       "Ind X3 X4, X5\r\nInd X3 X6, X7;var X2\r\nTERms X1 X2 X4, X5X6, X7\r\nYVAr X1\r\n :Fit X2:Est\r\n"
       "Add X4, X5X6, X7:Est\r\nremove v1\r\nRemove X4-X7"},
      {Models({1, 3}, {}),
       "Ind X3 X4, X5\r\nInd X3 X6, X7;var X2\r\nTERms X1 X2 X4, X5X6, X7\r\nYVAr X1\r\nFit X2 X6, X7;Comp :Est\r\n"
       "Add X4, X5:Est\r\nremove v1\r\nRemove X4-X7"},
      {Models({0, 1, 2, 3}, {}),
       "Ind X3 X4, X5\r\nInd X3 X6, X7;var X2\r\nTERms X1 X2 X4, X5X6, X7\r\nYVAr X1\r\n :Fit X2:Est\r\n"
       "Add X6, X7:Est\r\nFit X2 X4, X5;Comp :Est\r\nAdd X6, X7:Est\r\nremove v1\r\nRemove X4-X7"},
      {Models({3}, {}),
       "Ind X3 X4, X5\r\nInd X3 X6, X7;var X2\r\nTERms X1 X2 X4, X5X6, X7\r\nYVAr X1\r\nFit X2 X4, X5X6, X7;Comp :Est\r\n"
       "remove v1\r\nRemove X4-X7"},
      {Absolute(Models({1}, {})),
       "Ind X3 X4-X6;var X2\r\nTERms X1 X2 X4-X6\r\nYVAr X1\r\nFit X4-X6:Est\r\nremove v1\r\nRemove X4-X6"},
      // Plotted models: a fitted-value column each, titled as chosen; the summary title's
      // constant is a free one.
      {Titles(1, Chosen({})),
       "Ind X3 X4, X5\r\nInd X3 X6, X7;var X2\r\nTERms X1 X2 X4, X5X6, X7\r\nYVAr X1\r\n"
       "Fit X2;Fval X8:Est\r\nLine X8 1 1 1\r\nPlot X1 X2;By X3;Overlay X8 X2;Title \"Single line\"\r\n"
       "Add X4, X5;Fval X9:Est\r\nLine X9 1 1 1\r\nPlot X9X2;By X3;Title \"Parallel lines\"\r\n"
       "Add X6, X7;Fval X10:Est\r\nLine X10 1 1 1\r\nPlot X10X2;By X3;Title \"Different intercepts and slopes\"\r\n"
       "remove v1\r\nRemove X4-X10"},
      {Titles(1, Models({1}, {{"chkRemove", "0"}})),
       "Ind X3 X4, X5;var X2\r\nTERms X1 X2 X4, X5\r\nYVAr X1\r\n"
       "Fit X2 X4, X5;Comp ;Fval X6:Est\r\nLine X6 1 1 1\r\nPlot X6X2;By X3;Title \"Lines with common intercept\"\r\n"},
      {Titles(2, Chosen({})),
       "Ind X3 X4, X5\r\nInd X3 X6, X7;var X2\r\nTERms X1 X2 X4, X5X6, X7\r\nYVAr X1\r\n"
       "Fit X2;Fval X8:Est\r\n" + summary + "Line X8 1 1 1\r\nPlot X1 X2;By X3;Overlay X8 X2;Title %p9\r\n"
       "Add X4, X5;Fval X9:Est\r\n" + summary + "Line X9 1 1 1\r\nPlot X9X2;By X3;Title %p9\r\n"
       "Add X6, X7;Fval X10:Est\r\n" + summary + "Line X10 1 1 1\r\nPlot X10X2;By X3;Title %p9\r\n"
       "remove v1\r\nRemove X4-X10"},
      {Titles(0, Absolute(Models({2}, {}))),
       "Ind X3 X4-X6\r\nTERms X1 X2 X4-X6\r\nYVAr X1\r\n"
       "Fit X4-X6X2;Noconstant;Fval X7:Est\r\nLine X7 1 1 1\r\nPlot X7X2;By X3\r\nremove v1\r\nRemove X4-X7"},
      // Checks: no model (the factor does not matter).
      {Models({}, {}), "", std::string(kNoModelMessage)},
      {Models({1, 2, 3}, {{"cboBy", ""}}), "", std::string(kNoModelMessage)},
      {Chosen({{"cboBy", "X2"}}), "", "The grouping factor must be a factor column with at least 2 levels"},
  };
  ExpectGolden(kCompregForm, cases, view);
}

TEST_F(CompregCommandTest, ANamedExplanatoryColumnGoesByItsName) {
  Open(GroupsWorksheet(3, 13, "Height"));
  const GoldenRow cases[] = {
      {Titles(0, Chosen({{"cboXvar", "X2(Height)"}})),
       "Ind X3 X4, X5\r\nInd X3 X6, X7;var 'Height'\r\nTERms X1 'Height' X4, X5X6, X7\r\nYVAr X1\r\n"
       "Fit 'Height';Fval X8:Est\r\nLine X8 1 1 1\r\nPlot X1 'Height';By X3;Overlay X8 'Height'\r\n"
       "Add X4, X5;Fval X9:Est\r\nLine X9 1 1 1\r\nPlot X9'Height';By X3\r\n"
       "Add X6, X7;Fval X10:Est\r\nLine X10 1 1 1\r\nPlot X10'Height';By X3\r\nremove v1\r\nRemove X4-X10"},
  };
  ExpectGolden(kCompregForm, cases, view);
}

TEST_F(CompregCommandTest, TheMatrixHoldsTheResponseTheExplanatoryColumnAndTheIndicators) {
  Open(GroupsWorksheet(4, 13));
  const std::pair<Changes, std::int32_t> cases[] = {
      {Chosen({}), 8},               // three intercepts and three slopes besides
      {Absolute(Chosen({})), 10},
      {Models({2}, {}), 5},
      {Models({0}, {}), 2},
  };
  for (const auto& [changes, order] : cases) EXPECT_EQ(BuildFrom(kCompregForm, changes, view).matrixOrder, order);
}

TEST_F(CompregCommandTest, FitsThatNeedMoreFreeColumnsThanThereAreAreRefused) {
  // Four levels: separate lines need 8 columns absolute, 6 relative, and one per plotted model.
  Open(GroupsWorksheet(4, 8));
  const std::string message = InsufficientFreeColumnsMessage(9);
  EXPECT_EQ(BuildFrom(kCompregForm, Titles(0, Absolute(Models({3}, {}))), view).refusal, message);
  EXPECT_THAT(BuildFrom(kCompregForm, Titles(0, Models({3}, {})), view).text, EndsWith("Remove X4-X10"));
  EXPECT_EQ(BuildFrom(kCompregForm, Absolute(Models({3}, {})), view).refusal, "");
}

TEST_F(CompregCommandTest, SummaryTitlesNeverTakeAConstantThatHoldsData) {
  worksheet::Worksheet ws = GroupsWorksheet(3, 13);
  ws.constants = {std::nullopt, std::nullopt, 5.0, 7.0};
  Open(ws);
  EXPECT_THAT(BuildFrom(kCompregForm, Titles(2, Models({2}, {})), view).text,
              HasSubstr("%9 = edf%:K2 = -int(ess+0.5)*(ess>=10)- ess*(ess<10):par 9 K2;ele\r\nrem K2:"));

  ws.constants = {1.0, 2.0, 5.0, 7.0};
  Open(ws);
  // The check comes before the check on the models.
  EXPECT_EQ(BuildFrom(kCompregForm, Titles(2, Models({}, {})), view).refusal, kNoConstantMessage);
  EXPECT_EQ(BuildFrom(kCompregForm, Titles(2, Models({2}, {})), view).text, "");
  EXPECT_EQ(BuildFrom(kCompregForm, Titles(1, Models({2}, {})), view).refusal, "");

  ws.constants.clear();
  Open(ws);
  EXPECT_EQ(BuildFrom(kCompregForm, Titles(2, Models({}, {})), view).refusal, kNoConstantMessage);
}

// The refit saves fitted values and standardised residuals into the next free columns, the plot
// macro follows it, and the columns go at the end with the generated ones; the macro's own work
// columns go only when the generated columns do.
TEST_F(CompregCommandTest, ResidualPlotsFollowTheRefitAndTheirColumnsGoWithTheGeneratedOnes) {
  Open(GroupsWorksheet(3, 13));
  const std::string fits = "Ind X3 X4, X5\r\nInd X3 X6, X7;var X2\r\nTERms X1 X2 X4, X5X6, X7\r\nYVAr X1\r\n"
                           " :Fit X2:Est\r\nAdd X4, X5:Est\r\nAdd X6, X7:Est\r\n:REFit;FVA X8;SRE X9";
  const std::string removed = BuildFrom(kCompregForm, Chosen({{"chkResidual", "1"}}), view).text;
  EXPECT_THAT(removed, StartsWith(fits));
  EXPECT_THAT(removed, HasSubstr("\r\nREStore:WARn OFF:COM OFF\r\n"));
  EXPECT_THAT(removed, HasSubstr("PLOt X9X8;"));
  EXPECT_THAT(removed, HasSubstr("\r\nREMove X10\r\n"));  // the macro's work column
  EXPECT_THAT(removed, EndsWith("\r\nremove v1\r\nRemove X4-X9"));

  const std::string kept = BuildFrom(kCompregForm, Chosen({{"chkResidual", "1"}, {"chkRemove", "0"}}), view).text;
  EXPECT_THAT(kept, StartsWith(fits));
  EXPECT_THAT(kept, Not(HasSubstr("REMove")));
  EXPECT_THAT(kept, Not(HasSubstr("remove v1")));

  const Changes otherX = {{"chkResidual", "1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot1", "1"}, {"CboOtherX", "X2"}};
  const std::string against = BuildFrom(kCompregForm, Chosen(otherX), view).text;
  EXPECT_THAT(against, StartsWith(fits));
  EXPECT_THAT(against, HasSubstr("PLOt X9X2;"));
  EXPECT_THAT(against, EndsWith("\r\nremove v1\r\nRemove X4-X9"));
}

TEST_F(CompregCommandTest, AResidualPlotThatCannotBeWrittenStopsTheWholeCommand) {
  // Six free columns: four indicators and the refit's two, none left for the plot's own.
  Open(GroupsWorksheet(3, 6));
  EXPECT_EQ(BuildFrom(kCompregForm, Chosen({{"chkResidual", "0"}}), view).refusal, "");
  CommandOutcome outcome = BuildFrom(kCompregForm, Chosen({{"chkResidual", "1"}}), view);
  EXPECT_THAT(outcome.refusal, StartsWith("No free columns"));
  EXPECT_EQ(outcome.text, "");
  // The normal probability plot needs eight work columns beside them.
  Open(GroupsWorksheet(3, 13));
  outcome = BuildFrom(kCompregForm, Chosen({{"chkResidual", "1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot3", "1"}}), view);
  EXPECT_THAT(outcome.refusal, StartsWith("Not enough free columns in the worksheet"));
  EXPECT_EQ(outcome.text, "");
  Open(GroupsWorksheet(3, 14));
  outcome = BuildFrom(kCompregForm, Chosen({{"chkResidual", "1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot3", "1"}}), view);
  EXPECT_EQ(outcome.refusal, "");
  EXPECT_THAT(outcome.text, HasSubstr(":REFit;FVA X8;SRE X9"));
  EXPECT_THAT(outcome.text, EndsWith("\r\nremove v1\r\nRemove X4-X9"));
}

TEST_F(CompregCommandTest, TypedTextThatWouldAlterTheCommandIsRefused) {
  Open(GroupsWorksheet(3, 13));
  const std::pair<Changes, std::string> cases[] = {
      {Chosen({{"cboYvar", "X1:QUIt"}}), "The response variable cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Chosen({{"cboXvar", "X2\r\nREMove X1"}}), "The explanatory variable cannot contain a line break"},
      {Chosen({{"cboBy", "X3;X"}}), "The grouping factor cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Chosen({{"chkResidual", "1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot1", "1"}, {"CboOtherX", "X2:REM X1"}}),
       "The x column of the residual plot cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  for (const auto& [changes, message] : cases) {
    const CommandOutcome outcome = BuildFrom(kCompregForm, changes, view);
    EXPECT_EQ(outcome.refusal, message);
    EXPECT_EQ(outcome.text, "");
  }
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
