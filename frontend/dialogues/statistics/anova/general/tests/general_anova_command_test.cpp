// The General analysis of variance dialogue's builder: the worked examples and edge cases as
// golden rows, then the plot blocks over a real worksheet file written by the plot class.

#include "frontend/dialogues/statistics/anova/general/general_anova_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/anova/general/general_anova_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::statistics {
namespace {

using testing::BuildFrom;
using testing::Changes;
using ::testing::EndsWith;
using testing::ExpectGolden;
using testing::GoldenRow;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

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
      // A dummy analysis has no response; the server assumes a standard deviation of 1.
      {Dummy("2"), "SWE X2;DUM 2"},
      {Dummy("1"), "SWE X2;DUM"},
      {Dummy("1.0"), "SWE X2;DUM"},
      {Dummy("1,0"), "SWE X2;DUM"},
      {Dummy(" 0.5 "), "SWE X2;DUM  0.5 "},
      {Dummy(""), "SWE X2;DUM "},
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

}  // namespace
}  // namespace tolvar::dialogues::statistics
