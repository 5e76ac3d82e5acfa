// The Kruskal-Wallis dialogue's command from its values: the worked example, typed columns,
// and what would alter the command.

#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/descriptive/np_oneway/np_oneway_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

TEST(NpOnewayCommand, TheVariateThenTheFactorOnLinesOfTheirOwn) {
  const GoldenRow kRows[] = {
      {{{"cboYvar", "X1"}, {"cboFactor", "X3(Treat)"}}, "YVAr X1\r\nKRUskal 'Treat'"},
      {{{"cboYvar", "X12(yield)"}, {"cboFactor", "X2"}}, "YVAr 'yield'\r\nKRUskal X2"},
      // A typed column goes as typed, a name in apostrophes too.
      {{{"cboYvar", "'yield'"}, {"cboFactor", "x4"}}, "YVAr 'yield'\r\nKRUskal x4"},
      {{{"cboYvar", "X1"}, {"cboFactor", ""}}, {}, "The Y variate and the factor must be specified"},
      {{{"cboYvar", "X1;RES X2"}, {"cboFactor", "X3"}}, {},
       "The Y variate cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"cboYvar", "X1"}, {"cboFactor", "X3\nQUIt"}}, {}, "The factor cannot contain a line break"},
  };
  ExpectGolden(kNpOnewayForm, kRows);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
