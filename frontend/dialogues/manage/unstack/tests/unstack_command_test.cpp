// The unstack command from the form's values, under the C locale and a "," locale.

#include <gtest/gtest.h>

#include "frontend/dialogues/manage/unstack/unstack_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::GoldenRow;

TEST(UnstackCommand, Golden) {
  const GoldenRow rows[] = {
      {{{"cboData", "X1"}, {"cboFactor", "X2"}, {"txtInto", "X10-X12"}}, "SPLit X1;INTo X10-X12;BY X2"},
      {{{"cboData", "X1(Yield)"}, {"cboFactor", "X2(Site)"}, {"txtInto", "X10-X12"}},
       "SPLit 'Yield';INTo X10-X12;BY 'Site'"},
      {{{"cboData", "X1"}, {"cboFactor", "X2"}, {"txtInto", "X10-X12"}, {"chkRow", "1"}, {"cboRow", "X3(Plot)"}},
       "SPLit X1;INTo X10-X12;BY X2;ROW X3(Plot)"},
      {{{"cboData", "X1"}, {"cboFactor", "X2"}, {"txtInto", "X10-X12"}, {"chkCarry", "1"}, {"txtCarry", "X5 X6"},
        {"txtCarryInto", "X13-X18"}},
       "SPLit X1;INTo X10-X12;BY X2;CARry X5 X6;CINto X13-X18"},
      // A part without its columns is left out; an empty factor goes for the server to refuse.
      {{{"cboData", "X1"}, {"cboFactor", "X2"}, {"txtInto", "X10"}, {"chkCarry", "1"}, {"txtCarry", "X5"}},
       "SPLit X1;INTo X10;BY X2"},
      {{{"cboData", "X1"}, {"cboFactor", ""}, {"txtInto", "X10"}}, "SPLit X1;INTo X10;BY "},
      {{{"cboData", "X1"}, {"cboFactor", "X2;QUIt"}, {"txtInto", "X10"}}, "",
       "The factor cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  dialogues::testing::ExpectGolden(kUnstackForm, rows);
}

}  // namespace
}  // namespace tolvar::dialogues::manage
