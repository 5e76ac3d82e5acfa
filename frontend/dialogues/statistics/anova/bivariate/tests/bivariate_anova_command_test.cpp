// The Bivariate analysis of variance command from the form's values: the worked examples and
// the edge cases as golden rows (C, "," and Turkish locales).

#include "frontend/dialogues/statistics/anova/bivariate/bivariate_anova_command.h"

#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/anova/bivariate/bivariate_anova_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// Responses X1 and X2, treatment X3, and the changes of a case.
Changes Design(Changes changes) {
  changes.emplace("cboData", "X1");
  changes.emplace("cboData2", "X2");
  changes.emplace("cboFactor", "X3");
  return changes;
}

// "Save results" ticked with the six boxes on X6 to X11, and the changes of a case.
Changes Saved(Changes changes) {
  const char* columns[] = {"X6", "X7", "X8", "X9", "X10", "X11"};
  for (int i = 0; i < 6; ++i) changes.emplace(ui::ControlKey("cboInto", i), columns[i]);
  changes.emplace("chkSave", "1");
  return Design(changes);
}

TEST(BivariateAnovaCommand, WorkedExamplesAndEdgeCases) {
  const GoldenRow kRows[] = {
      {Design({}), "BIV X1 X2;TRE X3"},
      {Saved({{"cboFactor2", "X4"}, {"chkContrast", "1"}, {"txtContrast", "X5"}}),
       "BIV X1 X2;TRE X3;BLO X4;CON X5;MEA X6 X7;TME X8 X9;RES X10 X11"},
      // A row with one empty box is left out; the others go.
      {Saved({{"cboInto2", ""}}), "BIV X1 X2;TRE X3;MEA X6 X7;RES X10 X11"},
      {Saved({{"cboInto1", " "}, {"cboInto5", ""}}), "BIV X1 X2;TRE X3;TME X8 X9"},
      // The boxes count only while "Save results" is ticked.
      {Saved({{"chkSave", "0"}}), "BIV X1 X2;TRE X3"},
      // Named columns: responses and factors by name, save columns by reference.
      {Saved({{"cboData", "X1(height)"}, {"cboFactor2", "X4(block)"}, {"cboInto0", "X6(m)"}, {"cboInto3", "X9(t)"}}),
       "BIV 'height' X2;TRE X3;BLO 'block';MEA X6 X7;TME X8 X9;RES X10 X11"},
      // The contrast counts only while "Contrasts" is ticked, and as typed.
      {Design({{"chkContrast", "0"}, {"txtContrast", "X5"}}), "BIV X1 X2;TRE X3"},
      {Design({{"chkContrast", "1"}, {"txtContrast", ""}}), "BIV X1 X2;TRE X3"},
      {Design({{"chkContrast", "1"}, {"txtContrast", "X5, 'coef'"}}), "BIV X1 X2;TRE X3;CON X5, 'coef'"},
      // Typed text that would alter the command is refused.
      {Design({{"cboData2", "X2;TRE X9"}}), "",
       "The second response cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Design({{"cboFactor", "X3\r\nQUIt"}}), "", "The treatment factor cannot contain a line break"},
      {Design({{"chkContrast", "1"}, {"txtContrast", "X5:QUIt"}}), "",
       "The contrast cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Saved({{"cboInto4", "X10;RES X1"}}), "",
       "The columns for the results cannot contain \":\" or \";\" outside a name in apostrophes"},
      // A contrast that does not go is not checked.
      {Design({{"chkContrast", "0"}, {"txtContrast", "X5:QUIt"}}), "BIV X1 X2;TRE X3"},
  };
  ExpectGolden(kBivariateAnovaForm, kRows);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
