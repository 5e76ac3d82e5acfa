// The simple regression dialogue's builder over a real worksheet file: X1 to X4 hold data, X5
// to X16 are empty, and S1 to S7 are strings (empty unless a test fills some).

#include "frontend/dialogues/statistics/regression/simple/simple_regress_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/statistics/common/analysis_plots.h"
#include "frontend/dialogues/statistics/regression/simple/simple_regress_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// The response X1 and the explanatory X2, with the changes.
Changes Fit(Changes changes) {
  changes.emplace("cboYvar", "X1");
  changes.emplace("cboXvar", "X2");
  return changes;
}

// A kind of plot chosen on the Plot page, with "Plots" ticked.
Changes Plot(int type, Changes changes) {
  for (int i = 1; i <= 3; ++i) changes.emplace("OptPlotType" + std::to_string(i), i == type ? "1" : "0");
  changes.emplace("chkPlot", "1");
  return Fit(std::move(changes));
}

class SimpleRegressCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(0); }
  // The worksheet with its first `filledStrings` strings holding text.
  void Open(int filledStrings, std::vector<dialogues::testing::ColumnSpec> columns = {}) {
    if (columns.empty()) {
      columns = {{"", 12}, {"", 12}, {"", 12}, {"", 12}};
      columns.resize(16);
    }
    worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(columns);
    ws.strings.assign(7, "");
    for (int i = 0; i < filledStrings; ++i) ws.strings[i] = "x+1";
    files.Open(view, ws, "regress" + std::to_string(++opened) + ".wor");
  }
  CommandOutcome Build(const Changes& changes) const { return BuildFrom(kSimpleRegressForm, changes, view, facts); }

  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
  ProgramFacts facts = [] {
    ProgramFacts f;
    f.graphTableSettings = {3, 0, 1, 5, 1, 0, 1};
    return f;
  }();
  int opened = 0;
};

TEST_F(SimpleRegressCommandTest, TheWorkedExamplesAndTheOptionsOfTheFit) {
  const GoldenRow kRows[] = {
      {Fit({}), "Yva X1 :Reg X2"},
      {Fit({{"cboConfidence", "99"}, {"chkSigTest", "1"}, {"chkStats0", "1"}, {"cboStatInto0", "X5"},
            {"chkStats2", "1"}, {"cboStatInto2", "X6"}}),
       ":restore:warn off\r\nREM V1:Yva X1 :Reg X2;lev 99;test;SAVe:REFit;FVA X5;SRE X6\r\nname X5 'fva':name X6 'sre'"},
      {Plot(1, {{"OptPlot0", "0"}, {"OptPlot1", "1"}, {"OptConf0", "0"}, {"OptConf2", "1"}}),
       "Yva X1 :Reg X2;NOPlot;CONfbands 95 S1 S2 S3 S4 S5\r\nLIN S2 1 2 2\r\nLIN S3 1 2 2\r\nLIN S4 1 3 3\r\n"
       "LIN S5 1 3 3\r\nplot X1S1S2S3S4S5X2;nol;title \"Data with confidence bands\""},
      // A named column goes by its name.
      {{{"cboYvar", "X1(Height)"}, {"cboXvar", "X2"}}, "Yva 'Height' :Reg X2"},

      // The level: the default and what is no level give no option; another goes as the user left
      // it, a "%" after it and blanks included (a decimal comma is written ".").
      {Fit({{"cboConfidence", "95.0"}}), "Yva X1 :Reg X2"},
      {Fit({{"cboConfidence", " 95"}}), "Yva X1 :Reg X2"},
      {Fit({{"cboConfidence", "95%"}}), "Yva X1 :Reg X2"},
      {Fit({{"cboConfidence", "99.0"}}), "Yva X1 :Reg X2;lev 99.0"},
      {Fit({{"cboConfidence", "9.9E1"}}), "Yva X1 :Reg X2;lev 9.9E1"},
      {Fit({{"cboConfidence", " 99"}}), "Yva X1 :Reg X2;lev  99"},
      {Fit({{"cboConfidence", "99%"}}), "Yva X1 :Reg X2;lev 99%"},
      {Fit({{"cboConfidence", "97,5 %"}}), "Yva X1 :Reg X2;lev 97.5 %"},
      {Fit({{"cboConfidence", "2x"}}), "", "The confidence level must be a number"},
      {Fit({{"cboConfidence", "0.95"}}), "Yva X1 :Reg X2"},
      {Fit({{"cboConfidence", "0"}}), "Yva X1 :Reg X2"},
      {Fit({{"cboConfidence", "100"}}), "Yva X1 :Reg X2"},
      {Fit({{"cboConfidence", "abc"}}), "", "The confidence level must be a number"},
      {Fit({{"cboConfidence", "1e300"}}), "", "The confidence level must be a number"},
      {Fit({{"cboConfidence", "99.9"}}), "Yva X1 :Reg X2;lev 99.9"},
      {Fit({{"cboConfidence", "99,9"}}), "Yva X1 :Reg X2;lev 99.9"},
      {Fit({{"cboConfidence", "90;QUIt"}}), "",
       "The confidence level cannot contain \":\" or \";\" outside a name in apostrophes"},

      // The significance test: a value that is 0 or none adds nothing; one-sided adds ";one".
      {Fit({{"chkSigTest", "1"}, {"txtValue", ""}}), "Yva X1 :Reg X2;test"},
      {Fit({{"chkSigTest", "1"}, {"txtValue", "abc"}}), "", "The value to test against must be a number"},
      {Fit({{"chkSigTest", "1"}, {"txtValue", "1.5"}}), "Yva X1 :Reg X2;test 1.5"},
      {Fit({{"chkSigTest", "1"}, {"txtValue", "1.50"}}), "Yva X1 :Reg X2;test 1.50"},
      {Fit({{"chkSigTest", "1"}, {"txtValue", " 1.5"}}), "Yva X1 :Reg X2;test  1.5"},
      {Fit({{"chkSigTest", "1"}, {"txtValue", "1,5"}}), "Yva X1 :Reg X2;test 1.5"},
      {Fit({{"chkSigTest", "1"}, {"txtValue", "1,5:QUIt"}, {"chk2sided", "0"}}), "",
       "The value to test against cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Fit({{"chkSigTest", "0"}, {"txtValue", "3"}, {"chk2sided", "0"}}), "Yva X1 :Reg X2"},

      // What keeps the fit: the ANOVA table, lack of fit, diagnostic plots (with or without Plots).
      {Fit({{"chkDisplayAnova", "1"}}), "REM V1:Yva X1 :Reg X2;SAVe:REFit"},
      {Fit({{"ChkPure", "1"}, {"TxtPure0", "2.5"}, {"TxtPure1", "10"}}), "REM V1:Yva X1 :Reg X2;SAVe:REFit;lack 2.5 10"},
      {Fit({{"ChkPure", "1"}, {"TxtPure0", "2,5"}, {"TxtPure1", "1.5"}}), "REM V1:Yva X1 :Reg X2;SAVe:REFit;lack 2.5 1.5"},
      {Fit({{"ChkPure", "1"}, {"TxtPure0", "2.50"}, {"TxtPure1", "1E1"}}), "REM V1:Yva X1 :Reg X2;SAVe:REFit;lack 2.50 1E1"},
      {Fit({{"ChkPure", "0"}, {"TxtPure0", "0"}}), "Yva X1 :Reg X2"},
      {Fit({{"ChkPure", "1"}, {"TxtPure0", "0"}, {"TxtPure1", "10"}}), "", std::string(kLackOfFitMessage)},
      {Fit({{"ChkPure", "1"}, {"TxtPure0", "2.5"}, {"TxtPure1", "0.5"}}), "", std::string(kLackOfFitMessage)},
      {Fit({{"ChkPure", "1"}, {"TxtPure0", ""}, {"TxtPure1", ""}}), "", std::string(kLackOfFitMessage)},
      {Fit({{"OptPlotType1", "0"}, {"OptPlotType2", "1"}}), "REM V1:Yva X1 :Reg X2;SAVe:REFit"},
      {Fit({{"OptPlotType1", "0"}, {"OptPlotType3", "1"}}), "REM V1:Yva X1 :Reg X2;SAVe:REFit"},
      {Fit({{"OptPlotType1", "0"}, {"OptPlotType3", "1"}, {"OptPlotTeach0", "0"}, {"OptPlotTeach1", "1"}}),
       "Yva X1 :Reg X2"},

      // Saved statistics: a ticked box without a column is passed over; a named column by its name.
      {Fit({{"chkStats1", "1"}, {"cboStatInto1", ""}, {"chkStats4", "1"}, {"cboStatInto4", "X7"}}),
       ":restore:warn off\r\nREM V1:Yva X1 :Reg X2;SAVe:REFit;COO X7\r\nname X7 'coo'"},
      {Fit({{"chkStats0", "1"}, {"cboStatInto0", "X5(Old)"}, {"chkStats3", "1"}, {"cboStatInto3", "X6"}}),
       ":restore:warn off\r\nREM V1:Yva X1 :Reg X2;SAVe:REFit;FVA 'Old';LEV X6\r\nname 'Old' 'fva':name X6 'lev'"},

      // Model plots: the fitted line, or the bands for the mean or for individual values.
      {Plot(1, {}), "Yva X1 :Reg X2;PLOt"},
      {Plot(1, {{"chkDisplayAnova", "1"}}), "REM V1:Yva X1 :Reg X2;SAVe;PLOt:REFit"},
      {Plot(1, {{"OptPlot0", "0"}, {"OptPlot1", "1"}, {"cboConfidence", "99,9"}, {"chkDisplayAnova", "1"}}),
       "REM V1:Yva X1 :Reg X2;lev 99.9;SAVe;NOPlot;CONfbands 99.9 S1 S2 S3 S4 S5:REFit\r\nLIN S2 1 2 2\r\n"
       "LIN S3 1 2 2\r\nLIN S4 1 3 3\r\nLIN S5 1 3 3\r\nplot X1S1S2S3X2;nol;title \"Data with confidence bands for mean\""},
      // The bands take the level as a number; the level option, as the user left it.
      {Plot(1, {{"OptPlot0", "0"}, {"OptPlot1", "1"}, {"cboConfidence", "99.0%"}}),
       "Yva X1 :Reg X2;lev 99.0%;NOPlot;CONfbands 99 S1 S2 S3 S4 S5\r\nLIN S2 1 2 2\r\nLIN S3 1 2 2\r\nLIN S4 1 3 3\r\n"
       "LIN S5 1 3 3\r\nplot X1S1S2S3X2;nol;title \"Data with confidence bands for mean\""},
      {Plot(1, {{"OptPlot0", "0"}, {"OptPlot1", "1"}, {"OptConf0", "0"}, {"OptConf1", "1"}, {"cboConfidence", "abc"}}),
       "", "The confidence level must be a number"},

      // Fitting a line by hand: the macro of the chosen criterion, after the explanatory column.
      {Plot(3, {{"OptPlotTeach0", "0"}, {"OptPlotTeach1", "1"}}), "Yva X1 :Reg X2\r\npar 9 Reg X2\r\n@leastsqu"},
      {Plot(3, {{"OptPlotTeach0", "0"}, {"OptPlotTeach1", "1"}, {"OptSel0", "0"}, {"OptSel1", "1"}}),
       "Yva X1 :Reg X2\r\npar 9 Reg X2\r\n@leastabs"},
      {Plot(3, {{"OptPlotTeach0", "0"}, {"OptPlotTeach1", "1"}, {"OptSel0", "0"}, {"OptSel2", "1"},
                {"cboXvar", "X3(Dose)"}, {"chkStats1", "1"}, {"cboStatInto1", "X6"}}),
       ":restore:warn off\r\nREM V1:Yva X1 :Reg 'Dose';SAVe:REFit;RES X6\r\npar 9 Reg 'Dose'\r\n@leastpow\r\n"
       "name X6 'res'"},

      // Typed text that would end the command or start another is refused.
      {Fit({{"cboYvar", "X1:QUIt"}}), "", *TypedTextProblem("X1:QUIt", "The response variable")},
      {Fit({{"cboXvar", "X2;SAVe"}}), "", *TypedTextProblem("X2;SAVe", "The explanatory variable")},
      {Fit({{"chkStats0", "1"}, {"cboStatInto0", "X5:QUIt"}}), "",
       *TypedTextProblem("X5:QUIt", "The column to save into")},
  };
  ExpectGolden(kSimpleRegressForm, kRows, view, facts);
}

TEST_F(SimpleRegressCommandTest, TheBandsTakeColoursThatAreNotTheBackgroundsFromTheGraphSettings) {
  const Changes bands = Plot(1, {{"OptPlot0", "0"}, {"OptPlot1", "1"}, {"OptConf0", "0"}, {"OptConf2", "1"}});
  const struct {
    std::int32_t lines, background;
    std::string_view colours;
  } kCases[] = {
      {1, 5, "LIN S2 1 2 2\r\nLIN S3 1 2 2\r\nLIN S4 1 3 3\r\nLIN S5 1 3 3\r\n"},
      {1, 2, "LIN S2 1 2 3\r\nLIN S3 1 2 3\r\nLIN S4 1 3 4\r\nLIN S5 1 3 4\r\n"},
      {1, 3, "LIN S2 1 2 2\r\nLIN S3 1 2 2\r\nLIN S4 1 3 4\r\nLIN S5 1 3 4\r\n"},
      {7, 9, "LIN S2 1 2 8\r\nLIN S3 1 2 8\r\nLIN S4 1 3 10\r\nLIN S5 1 3 10\r\n"},
  };
  for (const auto& c : kCases) {
    facts.graphTableSettings[2] = c.lines;
    facts.graphTableSettings[3] = c.background;
    EXPECT_THAT(Build(bands).text, HasSubstr(std::string(c.colours))) << c.lines << " " << c.background;
  }
}

TEST_F(SimpleRegressCommandTest, ModelPlotsTakeOnlyStringsThatHoldNothing) {
  const Changes line = Plot(1, {});
  const Changes bands = Plot(1, {{"OptPlot0", "0"}, {"OptPlot1", "1"}});
  // S1 and S2 hold functions: the bands go into S3 to S7, and no string is removed.
  Open(2);
  const CommandOutcome around = Build(bands);
  EXPECT_EQ(around.refusal, "");
  EXPECT_THAT(around.text, StartsWith("Yva X1 :Reg X2;NOPlot;CONfbands 95 S3 S4 S5 S6 S7\r\n"));
  EXPECT_THAT(around.text, HasSubstr("plot X1S3S4S5X2;nol;"));
  EXPECT_THAT(around.text, ::testing::Not(HasSubstr("REM")));
  // Three free strings are too few for the bands but enough for the line.
  Open(4);
  EXPECT_EQ(Build(bands).refusal, kTooFewStringsMessage);
  EXPECT_EQ(Build(bands).refusalStyle, BoxStyle::kInformation);
  EXPECT_EQ(Build(line).text, "Yva X1 :Reg X2;PLOt");
  // Every string holds text: no model plot, and no string is taken over.
  Open(7);
  EXPECT_EQ(Build(line).refusal, kTooFewStringsMessage);
  EXPECT_EQ(Build(bands).refusal, kTooFewStringsMessage);
  EXPECT_EQ(Build(Fit({})).text, "Yva X1 :Reg X2") << "a fit without a model plot needs no string";
}

TEST_F(SimpleRegressCommandTest, AKeptFitNeedsTheMatrixOfOrderTenAndTheWorksheetScrollsToTheSaveColumns) {
  const CommandOutcome plain = Build(Fit({}));
  EXPECT_EQ(plain.matrixOrder, 0);
  EXPECT_FALSE(plain.scrollTo);
  const CommandOutcome saved = Build(Fit({{"chkStats2", "1"}, {"cboStatInto2", "X9"}, {"chkStats4", "1"}, {"cboStatInto4", "X6"}}));
  EXPECT_EQ(saved.matrixOrder, 10);
  ASSERT_TRUE(saved.scrollTo);
  EXPECT_EQ(dialogues::CountElements(saved.scrollTo->elements), 2);
  EXPECT_THAT(saved.scrollTo->elements, HasSubstr("X9"));
  EXPECT_EQ(Build(Fit({{"chkDisplayAnova", "1"}})).matrixOrder, 10);
}

TEST_F(SimpleRegressCommandTest, ASaveRequestIsUsedOnceUnlessAnotherChoiceKeepsTheFit) {
  const Changes boxes = Fit({{"chkStats0", "1"}, {"cboStatInto0", "X5"}});
  const ControlValues values = dialogues::testing::ValuesFrom(kSimpleRegressForm, boxes);
  const SimpleRegression first = SimpleRegressOutcome({values, view, facts}, true);
  EXPECT_EQ(first.outcome.text, ":restore:warn off\r\nREM V1:Yva X1 :Reg X2;SAVe:REFit;FVA X5\r\nname X5 'fva'");
  EXPECT_TRUE(first.statisticsNamed);

  const SimpleRegression again = SimpleRegressOutcome({values, view, facts}, false);
  EXPECT_EQ(again.outcome.text, "Yva X1 :Reg X2");
  EXPECT_FALSE(again.statisticsNamed);

  const ControlValues withTable = dialogues::testing::ValuesFrom(kSimpleRegressForm, Fit({{"chkStats0", "1"}, {"cboStatInto0", "X5"}, {"chkDisplayAnova", "1"}}));
  const SimpleRegression table = SimpleRegressOutcome({withTable, view, facts}, false);
  EXPECT_EQ(table.outcome.text, ":restore:warn off\r\nREM V1:Yva X1 :Reg X2;SAVe:REFit;FVA X5\r\nname X5 'fva'");
  EXPECT_TRUE(table.statisticsNamed);
}

TEST_F(SimpleRegressCommandTest, ResidualPlotsFollowTheRefitLineAndReadTheSavedColumnsWhileARequestStands) {
  // Nothing saved: the plot has the analysis fill free columns and removes them at the end.
  const CommandOutcome fitted = Build(Plot(2, {}));
  ASSERT_EQ(fitted.refusal, "");
  EXPECT_THAT(fitted.text, StartsWith("REM V1:Yva X1 :Reg X2;SAVe:REFit;fval X5;Sresids X6\r\nREStore:WARn OFF:COM OFF\r\n"));
  EXPECT_THAT(fitted.text, EndsWith("REMove X5-X7\r\n"));
  EXPECT_EQ(Build(Plot(2, {{"ChkKeep", "1"}})).text.find("REMove"), std::string::npos) << "Keep Columns";

  // The saved fitted values and standardised residuals are plotted, not filled again.
  const CommandOutcome saved =
      Build(Plot(2, {{"chkStats0", "1"}, {"cboStatInto0", "X9"}, {"chkStats2", "1"}, {"cboStatInto2", "X10(Sres)"}}));
  ASSERT_EQ(saved.refusal, "");
  EXPECT_THAT(saved.text, StartsWith(":restore:warn off\r\nREM V1:Yva X1 :Reg X2;SAVe:REFit;FVA X9;SRE 'Sres';fval X9;Sresids X10\r\n"));
  EXPECT_THAT(saved.text, EndsWith("\r\nname X9 'fva':name 'Sres' 'sre'"));

  // Against another column: that column by its name; none chosen is refused.
  const CommandOutcome other = Build(Plot(2, {{"OptDiagPlot0", "0"}, {"OptDiagPlot1", "1"}, {"CboOtherX", "X3(Dose)"}}));
  EXPECT_THAT(other.text, StartsWith("REM V1:Yva X1 :Reg X2;SAVe:REFit;Sresids X5\r\n"));
  EXPECT_THAT(other.text, HasSubstr("Dose"));
  EXPECT_EQ(Build(Plot(2, {{"OptDiagPlot0", "0"}, {"OptDiagPlot1", "1"}})).refusal, kOtherXMissingMessage);

  // A normal probability plot of the standardised residuals, saved into a free column.
  const CommandOutcome normal = Build(Plot(2, {{"OptDiagPlot0", "0"}, {"OptDiagPlot3", "1"}}));
  ASSERT_EQ(normal.refusal, "");
  EXPECT_THAT(normal.text, StartsWith("REM V1:Yva X1 :Reg X2;SAVe:REFit;SRE X5\r\nREStore:COM OFF:WARn OFF\r\n"));
  // Residuals saved under a new name, which the server gives X5: the plot's own columns come after it.
  const CommandOutcome named =
      Build(Plot(2, {{"chkStats1", "1"}, {"cboStatInto1", "'res'"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot3", "1"}}));
  ASSERT_EQ(named.refusal, "");
  EXPECT_THAT(named.text, HasSubstr("REFit;RES 'res';SRE X6\r\nREStore:COM OFF:WARn OFF\r\n"));
  const CommandOutcome namedFitted = Build(Plot(2, {{"chkStats1", "1"}, {"cboStatInto1", "'res'"}}));
  EXPECT_THAT(namedFitted.text, HasSubstr("REFit;RES 'res';fval X6;Sresids X7\r\n"));
}

TEST_F(SimpleRegressCommandTest, TeachingAnovaPlotsUseTheSaveColumnsAndAlwaysRemoveTheirWorkColumns) {
  const CommandOutcome plot = Build(Plot(3, {{"chkStats1", "1"}, {"cboStatInto1", "X8"}, {"ChkKeep", "1"}}));
  ASSERT_EQ(plot.refusal, "");
  EXPECT_THAT(plot.text, StartsWith(":restore:warn off\r\nREM V1:Yva X1 :Reg X2;SAVe:REFit;RES X8;fval X5;resid X8\r\n"
                                    "REStore:WARn OFF:COM OFF\r\n"));
  EXPECT_THAT(plot.text, EndsWith("REMove X5-X7, X9\r\n\r\nname X8 'res'"));

  // Too few free columns for the plot: refused, nothing sent.
  Open(0, {{"", 12}, {"", 12}, {"", 12}, {"", 0}});
  EXPECT_NE(Build(Plot(3, {})).refusal, "");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
