// The Friedman dialogue's command from its values: the worked example, the refusal while a
// column is missing, and what would alter the command.

#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/descriptive/np_twoway/np_twoway_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

constexpr char kMissing[] = "The data column and two factor columns must be specified";

TEST(NpTwoWayCommand, TheVariateThenBothFactors) {
  const GoldenRow kRows[] = {
      {{{"cboData", "X1"}, {"cboFactor", "X2"}, {"cboFactor2", "X3"}}, "YVAr X1\r\nFRIedman X2 X3"},
      {{{"cboData", "X5(score)"}, {"cboFactor", "X2(judge)"}, {"cboFactor2", "X7"}}, "YVAr 'score'\r\nFRIedman 'judge' X7"},
      {{{"cboData", "X1"}, {"cboFactor", "X2"}}, {}, kMissing},
      {{{"cboData", "X1"}, {"cboFactor2", "X3"}}, {}, kMissing},
      {{{"cboFactor", "X2"}, {"cboFactor2", "X3"}}, {}, kMissing},
      {{{"cboData", "X1"}, {"cboFactor", "X2"}, {"cboFactor2", "X3:QUIt"}}, {},
       "The column factor cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kNpTwoWayForm, kRows);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
