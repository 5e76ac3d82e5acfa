// The gamma and extreme-value fits from the forms' values: the worked examples and edge cases as
// golden rows, the typed texts refused, and the probability plot over a real worksheet file.

#include "frontend/dialogues/statistics/simplemodels/fitting/fitting_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/simplemodels/fitting/fitting_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/macros/probability_plot.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// The gamma form with several columns typed.
Changes Multiple(Changes changes) {
  changes.emplace("optSingle", "0");
  changes.emplace("optMultiple", "1");
  return changes;
}
Changes Gev(Changes changes) {
  changes.emplace("optDistrib0", "0");
  changes.emplace("optDistrib1", "1");
  return changes;
}

constexpr const char* kColon = " cannot contain \":\" or \";\" outside a name in apostrophes";

TEST(GammaCommand, WorkedExamplesAndEdgeCases) {
  const GoldenRow kRows[] = {
      {{{"cboData", "X3(Rain)"}, {"cboMaxlike", "X10"}, {"chkRestrict", "1"}, {"txtFrom", "0.1"}, {"txtTo", "500"},
        {"chkZero", "1"}, {"txtZero", "0"}},
       "GAMma X3;MAX X10;RES 0.1 500;ZER 0"},
      {Multiple({{"txtData", "X1-X12"}, {"chkMoment", "1"}, {"chkSave", "1"}, {"cboMeans", "X20"}, {"cboKhat", "X21"},
                 {"chkSaveExtra", "1"}, {"cboPercent", "X22"}, {"cboNonzero", "X23"}}),
       "GAMma X1-X12;MAX;MOM;STO X20 X21 X22 X23"},
      // A single column goes without its name.
      {{{"cboData", "X3"}}, "GAMma X3;MAX"},
      {{{"cboData", "X3(Rain)"}}, "GAMma X3;MAX"},
      // Moments alone, its column chosen from the list of empty columns.
      {{{"cboData", "X3"}, {"chkMaxlike", "0"}, {"chkMoment", "1"}, {"cboMoment", "X11(Est)"}}, "GAMma X3;MOM X11"},
      // A range needs its lower limit; the upper one may be left out.
      {{{"cboData", "X3"}, {"chkRestrict", "1"}, {"txtFrom", "0.1"}}, "GAMma X3;MAX;RES 0.1"},
      {{{"cboData", "X3"}, {"chkRestrict", "1"}, {"txtTo", "500"}}, "GAMma X3;MAX"},
      {{{"cboData", "X3"}, {"txtFrom", "0.1"}, {"txtTo", "500"}}, "GAMma X3;MAX"},
      // The zero value only while ticked and given.
      {{{"cboData", "X3"}, {"txtZero", "0.01"}}, "GAMma X3;MAX"},
      {{{"cboData", "X3"}, {"chkZero", "1"}, {"txtZero", " "}}, "GAMma X3;MAX"},
      // ";STO" needs both its columns; the zero information both of its own.
      {Multiple({{"txtData", "X1-X12"}, {"chkSave", "1"}, {"cboMeans", "X20"}}), "GAMma X1-X12;MAX"},
      {Multiple({{"txtData", "X1-X12"}, {"chkSave", "1"}, {"cboMeans", "X20"}, {"cboKhat", "X21"},
                 {"chkSaveExtra", "1"}, {"cboPercent", "X22"}}),
       "GAMma X1-X12;MAX;STO X20 X21"},
      // What the other layout shows adds nothing: the estimates' boxes with several columns, the
      // results with a single column, a moments box left behind by an unticked method.
      {Multiple({{"txtData", "X1 X2"}, {"cboMaxlike", "X10"}, {"cboData", "X4"}}), "GAMma X1 X2;MAX"},
      {{{"cboData", "X3"}, {"txtData", "X1-X12"}, {"chkSave", "1"}, {"cboMeans", "X20"}, {"cboKhat", "X21"}},
       "GAMma X3;MAX"},
      {{{"cboData", "X3"}, {"cboMoment", "X11"}}, "GAMma X3;MAX"},
  };
  ExpectGolden(kGammaForm, kRows);
}

TEST(ExtremeCommand, WorkedExamplesAndEdgeCases) {
  const GoldenRow kRows[] = {
      {{{"txtData", "X5"}}, "EXTreme X5;GUMbel;MAX;MOM"},
      {{{"txtData", "X5"}, {"cboMoment", "X12"}}, "EXTreme X5;GUMbel;MAX;MOM X12"},
      // Moments unticked: maximum likelihood, greyed, is still asked for.
      {{{"txtData", "X5"}, {"chkMoment", "0"}}, "EXTreme X5;GUMbel;MAX"},
      // The greyed box shows no save box, so its column is not written.
      {{{"txtData", "X5"}, {"cboMaxlike", "X13"}}, "EXTreme X5;GUMbel;MAX;MOM"},
      {{{"txtData", "X5"}, {"chkMaxlike", "1"}, {"cboMaxlike", "X13"}}, "EXTreme X5;GUMbel;MAX X13;MOM"},
      {{{"txtData", "'Rain'"}, {"chkRestrict", "1"}, {"txtFrom", "10"}, {"txtTo", "90"}},
       "EXTreme 'Rain';GUMbel;MAX;MOM;RES 10 90"},
      // Several columns: the results stored, the moments box hidden.
      {{{"txtData", "X5-X7"}, {"cboMoment", "X12"}, {"chkSave", "1"}, {"cboMeans", "X20"}, {"cboAhat", "X21"},
        {"cboKhat", "X22"}},
       "EXTreme X5-X7;GUMbel;MAX;MOM;STO X20 X21"},
      {{{"txtData", "X5-X7"}, {"chkSave", "1"}, {"cboMeans", "X20"}}, "EXTreme X5-X7;GUMbel;MAX;MOM"},
      // GEV adds the third column, given or not.
      {Gev({{"txtData", "X5 X6"}, {"chkSave", "1"}, {"cboMeans", "X20"}, {"cboAhat", "X21"}, {"cboKhat", "X22"}}),
       "EXTreme X5 X6;GEV;MAX;MOM;STO X20 X21 X22"},
      {Gev({{"txtData", "X5 X6"}, {"chkSave", "1"}, {"cboMeans", "X20"}, {"cboAhat", "X21"}}),
       "EXTreme X5 X6;GEV;MAX;MOM;STO X20 X21 "},
      // A probability plot ticked for one column and hidden by a list adds nothing (with no
      // worksheet a plot that went in would be refused for want of free columns).
      {{{"txtData", "X5 X6"}, {"chkProbabilityPlot", "1"}}, "EXTreme X5 X6;GUMbel;MAX;MOM"},
      {{{"txtData", "X5"}, {"chkProbabilityPlot", "1"}}, {},
       "Not enough free columns in the worksheet\r\nEither resize or remove some columns and try again"},
  };
  ExpectGolden(kExtremeDistribForm, kRows);
}

TEST(FittingCommand, RefusesMissingDataAndTypedTextThatWouldAlterTheCommand) {
  const std::string colon = kColon;
  const GoldenRow kGamma[] = {
      {{{"cboData", ""}}, {}, "You must specify the data to be fitted"},
      {Multiple({{"txtData", "  "}, {"cboData", "X3"}}), {}, "You must specify the data to be fitted"},
      {{{"cboData", "X3;QUIt"}}, {}, "The data to be fitted" + colon},
      {Multiple({{"txtData", "X1-X12:QUIt"}}), {}, "The data to be fitted" + colon},
      {{{"cboData", "X3"}, {"chkRestrict", "1"}, {"txtFrom", "0;QUIt"}}, {}, "The lower limit" + colon},
      {{{"cboData", "X3"}, {"chkRestrict", "1"}, {"txtFrom", "0"}, {"txtTo", "5\r\nQUIt"}}, {},
       "The upper limit cannot contain a line break"},
      {{{"cboData", "X3"}, {"chkZero", "1"}, {"txtZero", "0:QUIt"}}, {}, "The zero value" + colon},
      {{{"cboData", "X3"}, {"cboMaxlike", "X10;QUIt"}}, {}, "The column to save into" + colon},
      {Multiple({{"txtData", "X1"}, {"chkSave", "1"}, {"cboMeans", "X20"}, {"cboKhat", "X21"}, {"chkSaveExtra", "1"},
                 {"cboPercent", "X22"}, {"cboNonzero", "X23;RES"}}),
       {}, "The column to save into" + colon},
      // Boxes out of use are neither sent nor checked.
      {{{"cboData", "X3"}, {"txtZero", "0:QUIt"}, {"txtFrom", "0;QUIt"}}, "GAMma X3;MAX"},
  };
  ExpectGolden(kGammaForm, kGamma);
  const GoldenRow kExtreme[] = {
      {{{"txtData", ""}}, {}, "You must specify the data to be fitted"},
      {{{"txtData", "X5:QUIt"}}, {}, "The data to be fitted" + colon},
      {{{"txtData", "X5"}, {"cboMoment", "X12\r\nREMove X5"}}, {}, "The column to save into cannot contain a line break"},
      {{{"txtData", "X5 X6"}, {"chkSave", "1"}, {"cboMeans", "X20"}, {"cboAhat", "X21;QUIt"}}, {},
       "The column to save into" + colon},
  };
  ExpectGolden(kExtremeDistribForm, kExtreme);
}

// The probability plot over a worksheet file: X1 to X3 "Rain", "Flow" and "Peak" with data, free
// columns after them.
class FittingPlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<dialogues::testing::ColumnSpec> columns = {{"Rain", 12}, {"Flow", 12}, {"Peak", 10}};
    columns.resize(14);
    files.Open(view, dialogues::testing::WorksheetWithColumns(columns));
  }
  std::string PlotOf(std::string_view data, int model, std::string_view saved = "") const {
    const macros::MacroText plot =
        macros::DrawProbabilityPlot(view, data, model, "", true, false, "", "", true, "", "", saved);
    EXPECT_FALSE(plot.refusal);
    return plot.text;
  }

  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
};

TEST_F(FittingPlotTest, ThePlotOfTheFittedDistributionFollowsTheFit) {
  ASSERT_THAT(PlotOf("X3", 2), HasSubstr("gamma "));
  ASSERT_THAT(PlotOf("X3", 4), HasSubstr("ext "));
  const GoldenRow kGamma[] = {
      {{{"cboData", "X3(Peak)"}, {"chkProbabilityPlot", "1"}}, "GAMma X3;MAX\r\n" + PlotOf("X3", 2)},
      {Multiple({{"txtData", "X1-X2"}, {"chkProbabilityPlot", "1"}}), "GAMma X1-X2;MAX\r\n" + PlotOf("X1-X2", 2)},
  };
  ExpectGolden(kGammaForm, kGamma, view);
  const GoldenRow kExtreme[] = {
      {{{"txtData", "X2"}, {"chkProbabilityPlot", "1"}}, "EXTreme X2;GUMbel;MAX;MOM\r\n" + PlotOf("X2", 4)},
      {{{"txtData", "X1 X2"}, {"chkProbabilityPlot", "1"}}, "EXTreme X1 X2;GUMbel;MAX;MOM"},
  };
  ExpectGolden(kExtremeDistribForm, kExtreme, view);
}

// The plot's work columns are the first empty ones and it removes them at its end: never the
// columns the fit has just saved its estimates into.
TEST_F(FittingPlotTest, ThePlotTakesNoColumnTheFitSavesInto) {
  ASSERT_THAT(PlotOf("X3", 2), HasSubstr("sort X3X4"));
  const CommandOutcome single = BuildFrom(
      kGammaForm, {{"cboData", "X3"}, {"cboMaxlike", "X4"}, {"chkProbabilityPlot", "1"}}, view);
  ASSERT_THAT(single.text, HasSubstr("GAMma X3;MAX X4\r\n"));
  EXPECT_THAT(single.text.substr(single.text.find("\r\n")), Not(HasSubstr("X4")));

  const CommandOutcome moments = BuildFrom(
      kExtremeDistribForm, {{"txtData", "X3"}, {"cboMoment", "X4(Est)"}, {"chkProbabilityPlot", "1"}}, view);
  ASSERT_THAT(moments.text, HasSubstr("EXTreme X3;GUMbel;MAX;MOM X4\r\n"));
  EXPECT_THAT(moments.text.substr(moments.text.find("\r\n")), Not(HasSubstr("X4")));

  const CommandOutcome stored = BuildFrom(
      kGammaForm,
      Multiple({{"txtData", "X1-X2"}, {"chkSave", "1"}, {"cboMeans", "X4"}, {"cboKhat", "X5"}, {"chkProbabilityPlot", "1"}}),
      view);
  ASSERT_THAT(stored.text, HasSubstr(";STO X4 X5\r\n"));
  const std::string plot = stored.text.substr(stored.text.find("\r\n"));
  EXPECT_THAT(plot, Not(HasSubstr("X4")));
  EXPECT_THAT(plot, Not(HasSubstr("X5")));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
