// The General analysis of variance dialogue's builder: the worked examples and edge cases as
// golden rows, then the plot blocks over a real worksheet file written by the plot class.

#include "frontend/dialogues/statistics/anova/general/general_anova_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/anova/general/general_anova_form.h"
#include "frontend/dialogues/statistics/common/analysis_plots.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// The response X1 and the treatment factor X2, with the changes.
Changes Design(Changes changes) {
  changes.emplace("cboData", "X1");
  changes.emplace("cboFactor", "X2");
  return changes;
}

// A dummy analysis of X2 with the assumed standard deviation typed.
Changes Dummy(std::string deviation) { return Design({{"chkDummy", "1"}, {"txtDummyStdev", std::move(deviation)}}); }

TEST(GeneralAnovaCommand, WorkedExamplesAndEdgeCases) {
  // clang-format off
  const GoldenRow kRows[] = {
      {Design({}), "YVA X1\r\nSWE X2"},
      {Design({{"cboFactor2", "X3"},
               {"chkCovariate", "1"}, {"cboCovariate0", "X4"}, {"txtAdjustment0", "10"},
               {"chkContrast", "1"}, {"txtContrast", "X5"},
               {"chkSave", "1"}, {"chkStats0", "1"}, {"cboStatInto0", "X7"}}),
       ":restore:warn off\r\nYVA X1\r\nSWE X2;BLO X3;COV X4 10;CON X5;MEA X7\r\nname X7 'mea"},
      // Named columns: the response and factors by their names, a covariate by its reference.
      {Design({{"cboData", "X1(yield)"}, {"cboFactor", "X2(diet)"}, {"cboFactor2", "X3(block)"},
               {"chkCovariate", "1"}, {"cboCovariate0", "X4(weight)"}}),
       "YVA 'yield'\r\nSWE 'diet';BLO 'block';COV X4"},
      // A dummy analysis has no response; the server assumes a standard deviation of 1. Another
      // goes as read, a decimal comma as ".".
      {Dummy("2"), "SWE X2;DUM 2"},
      {Dummy("1"), "SWE X2;DUM"},
      {Dummy("1.0"), "SWE X2;DUM"},
      {Dummy("1,0"), "SWE X2;DUM"},
      {Dummy(" 0.5 "), "SWE X2;DUM  0.5 "},
      {Dummy("2.50"), "SWE X2;DUM 2.50"},
      {Dummy("2E0"), "SWE X2;DUM 2E0"},
      {Dummy("2,5"), "SWE X2;DUM 2.5"},
      {Dummy(""), "SWE X2;DUM "},
      // Letters are no standard deviation: refused naming the box, never read as 0 and sent.
      {Dummy("abc"), {}, "The assumed standard deviation must be a number"},
      {Dummy("2x"), {}, "The assumed standard deviation must be a number"},
      // Both covariates; an adjustment goes only with its covariate, covariates only while ticked.
      {Design({{"chkCovariate", "1"}, {"cboCovariate0", "X4"}, {"cboCovariate1", "X6"}, {"txtAdjustment1", "2.5"}}),
       "YVA X1\r\nSWE X2;COV X4;COV X6 2.5"},
      {Design({{"chkCovariate", "1"}, {"txtAdjustment0", "10"}, {"cboCovariate1", "X6"}}), "YVA X1\r\nSWE X2;COV X6"},
      {Design({{"chkCovariate", "0"}, {"cboCovariate0", "X4"}, {"txtAdjustment0", "10"}}), "YVA X1\r\nSWE X2"},
      {Design({{"chkContrast", "0"}, {"txtContrast", "X5"}}), "YVA X1\r\nSWE X2"},
      {Design({{"chkContrast", "1"}, {"txtContrast", "X5 'Lin'"}}), "YVA X1\r\nSWE X2;CON X5 'Lin'"},
      // The saved statistics in the order means, residuals, fitted values, named after them.
      {Design({{"chkSave", "1"}, {"chkStats2", "1"}, {"cboStatInto2", "X9"}, {"chkStats1", "1"},
               {"cboStatInto1", "X8(old)"}, {"chkStats0", "1"}, {"cboStatInto0", "X7"}}),
       ":restore:warn off\r\nYVA X1\r\nSWE X2;MEA X7;RES 'old';FVA X9\r\nname X7 'mea:name 'old' 'res:name X9 'fva"},
      {Design({{"chkSave", "0"}, {"chkStats0", "1"}, {"cboStatInto0", "X7"}}), "YVA X1\r\nSWE X2"},
      // Refusals: a statistic without its column, typed text that would alter the command.
      {Design({{"chkSave", "1"}, {"chkStats1", "1"}, {"cboStatInto1", ""}}), {},
       "You must specify where to save each statistic"},
      {Design({{"cboData", "X1:QUIt"}}), {},
       "The response variable cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Design({{"cboFactor", "X2;DROP"}}), {},
       "The treatment factor cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Design({{"cboFactor2", "X3:QUIt"}}), {},
       "The blocking factor cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Design({{"chkCovariate", "1"}, {"cboCovariate1", "X4;COV X9"}}), {},
       "The covariate cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Design({{"chkCovariate", "1"}, {"cboCovariate0", "X4"}, {"txtAdjustment0", "10:QUIt"}}), {},
       "The adjustment cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Design({{"chkContrast", "1"}, {"txtContrast", "X5\r\nQUIt"}}), {},
       "The contrast cannot contain a line break"},
      {Dummy("2;BLO X3"), {},
       "The assumed standard deviation cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  // clang-format on
  ExpectGolden(kGeneralAnovaForm, kRows);
}

// The response X1 and the factors X2 (three levels) and X3, X4 a covariate, X5 to X16 empty:
// the plot blocks as the plot class writes them.
class GeneralAnovaPlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<dialogues::testing::ColumnSpec> columns = {
        {"", 12}, {"", 12, 0, worksheet::kFactor}, {"", 12, 0, worksheet::kFactor}, {"", 12}};
    columns.resize(16);
    worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(columns);
    ws.columns[1].degreesOfFreedom = 2;
    ws.columns[2].degreesOfFreedom = 3;
    files.Open(view, ws, "anova.wor");
  }

  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
};

TEST_F(GeneralAnovaPlotTest, ThePlotBlocksFollowTheSweLineWithNoLineBreak) {
  // clang-format off
  const GoldenRow kRows[] = {
      // Nothing saved: the plot has the analysis save the means into a free column.
      {Design({{"ChkPlot0", "1"}}),
       "YVA X1\r\n"
       "SWE X2;MEA X5\r\n"
       "REStore:WARn OFF\r\n"
       "X6=mean(X1)*1;units  3\r\n"
       "line X6 1 1 65\r\n"
       "symbol X6 0\r\n"
       "PAR 9 X6;ELE 1\r\n"
       "name X5 'trmean\r\n"
       "LINe X5\r\n"
       "symbol X5 6,5,76\r\n"
       "enter X7;data (1]3)\r\n"
       "name X7 'Factor\r\n"
       "fac X7  3\r\n"
       "PLOt X5X7;xax 0  4;href %p9;tit \"Means for levels of X2\"\r\n"
       "REMove X5-X9\r\n"},
      // The saved means are plotted; the names follow the plot, whose switch line restores.
      {Design({{"ChkPlot0", "1"}, {"PlotData0", "1"}, {"PlotData1", "1"}, {"chkSave", "1"}, {"chkStats0", "1"},
              {"cboStatInto0", "X7"}}),
       "YVA X1\r\n"
       "SWE X2;MEA X7\r\n"
       "REStore:WARn OFF\r\n"
       "X5=mean(X1)*1;units  3\r\n"
       "line X5 1 1 65\r\n"
       "symbol X5 0\r\n"
       "PAR 9 X5;ELE 1\r\n"
       "LINe X1\r\n"
       "symbol X1 11,0,76\r\n"
       "name X7 'trmean\r\n"
       "line X7 1 1 76\r\n"
       "symbol X7 14,8,76\r\n"
       "enter X6;data (1]3)\r\n"
       "name X6 'Factor\r\n"
       "fac X6  3\r\n"
       "PLOt X7X6;xax 0  4;ove X1X2;href %p9;tit \"Data and means for factor X2\"\r\n"
       "REMove X5, X6, X8, X9\r\n"
       "\r\n"
       "name X7 'mea"},
      // The residuals against the fitted values, both into work columns the plot removes.
      {Design({{"ChkPlot1", "1"}}),
       "YVA X1\r\n"
       "SWE X2;fval X5;Resids X6\r\n"
       "REStore:WARn OFF:COMM OFF\r\n"
       "par 5 0\r\n"
       "name X6 'Resids\r\n"
       "LINe X6\r\n"
       "symbol X6 11,2,76\r\n"
       "name X5 'Fitted\r\n"
       "%6=10*min(X5)-1\r\n"
       "%7=10*max(X5)+1\r\n"
       "par 6 %6/10;eval:par 7 %7/10;eval\r\n"
       "PLOt X6X5;xax %p6 %p7;href %p5;tit \"Simple residuals against Fitted values\";nol\r\n"
       "REMove X5-X7\r\n"},
      // Both saved and Keep Columns: the plot reads them there and removes nothing.
      {Design({{"ChkPlot1", "1"}, {"ChkKeep", "1"}, {"chkSave", "1"}, {"chkStats1", "1"}, {"cboStatInto1", "X7"},
              {"chkStats2", "1"}, {"cboStatInto2", "X8(fit)"}}),
       "YVA X1\r\n"
       "SWE X2;RES X7;FVA 'fit';fval X8;Resids X7\r\n"
       "REStore:WARn OFF:COMM OFF\r\n"
       "par 5 0\r\n"
       "name X7 'Resids\r\n"
       "LINe X7\r\n"
       "symbol X7 11,2,76\r\n"
       "name X8 'Fitted\r\n"
       "%6=10*min(X8)-1\r\n"
       "%7=10*max(X8)+1\r\n"
       "par 6 %6/10;eval:par 7 %7/10;eval\r\n"
       "PLOt X7X8;xax %p6 %p7;href %p5;tit \"Simple residuals against Fitted values\";nol\r\n"
       "\r\n"
       "name X7 'res:name 'fit' 'fva"},
      // Against another column.
      {Design({{"ChkPlot1", "1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot1", "1"}, {"CboOtherX", "X4"}}),
       "YVA X1\r\n"
       "SWE X2;Resids X5\r\n"
       "REStore:WARn OFF:COMM OFF\r\n"
       "par 5 0\r\n"
       "name X5 'Resids\r\n"
       "LINe X5\r\n"
       "symbol X5 11,2,76\r\n"
       "%6=10*min(X4)-1\r\n"
       "%7=10*max(X4)+1\r\n"
       "par 6 %6/10;eval:par 7 %7/10;eval\r\n"
       "PLOt X5X4;xax %p6 %p7;href %p5;tit \"Simple residuals against X4\";nol\r\n"
       "REMove X5, X6\r\n"},
      // A normal probability plot of residuals not saved: its own free column, kept.
      {Design({{"ChkPlot1", "1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot3", "1"}, {"ChkKeep", "1"}}),
       "YVA X1\r\n"
       "SWE X2;RES X5\r\n"
       "REStore:COM OFF:WARn OFF\r\n"
       "name X6 'Resids\r\n"
       "STAts X5;per 20 X8;per 50 X9;per 80 X10\r\n"
       "enter X12;data 5 10 20 50 80 90 95\r\n"
       "name X7 'Normal\r\n"
       "enter S1;data x\r\n"
       "sort X5X6\r\n"
       "par 9 X8X9X10;acc 3;ele  1\r\n"
       "%9=cou(X6)\r\n"
       "exit;if %9<2;mess\"Not enough data for probability plot\"\r\n"
       "enter X7;data (1]%9)\r\n"
       "X7=X7*100/(%9+1)\r\n"
       "X11(1) = mean(X6):X11(2) = sde(X6)\r\n"
       "per X12X13;nodis;nor X11\r\n"
       "per X7X7;nodis;nor X11\r\n"
       "SYMbol X6  11 1 76\r\n"
       "LINe X6  1 1 76\r\n"
       "plot X6S1X7;nol;href %p9;vref X13;TITle \"Normal Probability Plot of X5\"\r\n"
       "rem S1:rem X8-X13\r\n"},
      // A plot that cannot be written refuses: nothing is sent, nothing saved.
      {Design({{"ChkPlot1", "1"}, {"OptDiagPlot0", "0"}, {"OptDiagPlot1", "1"}, {"chkSave", "1"}, {"chkStats0", "1"},
              {"cboStatInto0", "X7"}}), {},
       std::string(kOtherXMissingMessage)},
  };
  // clang-format on
  ExpectGolden(kGeneralAnovaForm, kRows, view);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
