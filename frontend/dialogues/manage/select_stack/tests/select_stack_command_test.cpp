// The Select and stack lines from the form's values, under the C locale and a "," locale.

#include <gtest/gtest.h>

#include "frontend/dialogues/manage/select_stack/select_stack_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::manage {
namespace {

using testing::Changes;
using testing::GoldenRow;

Changes With(Changes changes) {
  changes.insert({{"txtData", "X1-X2"}, {"cboInto", "X10"}, {"txtFormula", "col>0"}});
  return changes;
}

TEST(SelectAndStackCommand, Golden) {
  const GoldenRow rows[] = {
      {With({}), "SELect X1 ;INTo X10 ;IF X1>0;APP;FIRst 1\r\nSELect X2 ;INTo X10 ;IF X2>0;APP;FIRst 1\r\n"},
      {With({{"OptSel0", "0"}, {"OptSel2", "1"}}),
       "SELect X1 ;INTo X10 ;IF X1>0;APP\r\nSELect X2 ;INTo X10 ;IF X2>0;APP\r\n"},
      {With({{"OptSel0", "0"}, {"OptSel1", "1"}, {"txtFirst1", ""}}),
       "SELect X1 ;INTo X10 ;IF X1>0;APP;LASt\r\nSELect X2 ;INTo X10 ;IF X2>0;APP;LASt\r\n"},
      {With({{"cboCarry", "X5(Year)"}, {"cboCarryInto", "X11"}}),
       "SELect X1 'Year';INTo X10 X11;IF X1>0;APP;FIRst 1\r\nSELect X2 'Year';INTo X10 X11;IF X2>0;APP;FIRst 1\r\n"},
      // "col" in any case as a word; never inside a longer word.
      {With({{"txtFormula", "(Colour<92) and (COL>=2.5)"}, {"txtData", "X3"}}),
       "SELect X3 ;INTo X10 ;IF (Colour<92) and (X3>=2.5);APP;FIRst 1\r\n"},
      {With({{"txtFirst0", "2,0"}, {"txtData", "X3"}}), "SELect X3 ;INTo X10 ;IF X3>0;APP;FIRst 2\r\n"},
      {With({{"txtData", ""}}), ""},
      // Refused.
      {With({{"txtFormula", "col>0;QUIt"}}), "",
       "The condition cannot contain \":\" or \";\" outside a name in apostrophes"},
      {With({{"txtFirst0", "1;QUIt"}}), "", std::string(kNotANumberMessage)},
  };
  testing::ExpectGolden(kSelectAndStackForm, rows);
}

}  // namespace
}  // namespace tolvar::dialogues::manage
