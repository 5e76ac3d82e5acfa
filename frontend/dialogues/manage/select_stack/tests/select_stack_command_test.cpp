// The Select and stack lines from the form's values, under the C locale and a "," locale.

#include <gtest/gtest.h>

#include "frontend/dialogues/manage/select_stack/select_stack_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::GoldenRow;

// Checks the exact text SelectAndStackCommand builds from the form, one row per case. This helper
// fills in a source range, a target and a condition, and since insert leaves existing keys alone,
// a row's own values win: a row with txtData X3 keeps X3 instead of X1-X2. A row gives the changed
// values, the expected lines and, for a refusal, the expected message. Controls that a row does
// not name keep the form's starting values, which is why many rows end in FIRst 1.
Changes SelectStackWith(Changes changes) {
  changes.insert({{"txtData", "X1-X2"}, {"cboInto", "X10"}, {"txtFormula", "col>0"}});
  return changes;
}

// Rows that pick another option set OptSel0 to "0" themselves, as the form starts with it ticked.
// Keys join the control name and its index, so txtFirst1 is the count beside "Last". Refused rows
// expect empty command text along with the message.
TEST(SelectAndStackCommand, Golden) {
  const GoldenRow rows[] = {
      {SelectStackWith({}), "SELect X1 ;INTo X10 ;IF X1>0;APP;FIRst 1\r\nSELect X2 ;INTo X10 ;IF X2>0;APP;FIRst 1\r\n"},
      {SelectStackWith({{"OptSel0", "0"}, {"OptSel2", "1"}}),
       "SELect X1 ;INTo X10 ;IF X1>0;APP\r\nSELect X2 ;INTo X10 ;IF X2>0;APP\r\n"},
      {SelectStackWith({{"OptSel0", "0"}, {"OptSel1", "1"}, {"txtFirst1", ""}}),
       "SELect X1 ;INTo X10 ;IF X1>0;APP;LASt\r\nSELect X2 ;INTo X10 ;IF X2>0;APP;LASt\r\n"},
      {SelectStackWith({{"cboCarry", "X5(Year)"}, {"cboCarryInto", "X11"}}),
       "SELect X1 'Year';INTo X10 X11;IF X1>0;APP;FIRst 1\r\nSELect X2 'Year';INTo X10 X11;IF X2>0;APP;FIRst 1\r\n"},
      // "col" in any case as a word; never inside a longer word.
      {SelectStackWith({{"txtFormula", "(Colour<92) and (COL>=2.5)"}, {"txtData", "X3"}}),
       "SELect X3 ;INTo X10 ;IF (Colour<92) and (X3>=2.5);APP;FIRst 1\r\n"},
      // The counts go as typed: the server reads them.
      {SelectStackWith({{"txtFirst0", "2,0"}, {"txtData", "X3"}}), "SELect X3 ;INTo X10 ;IF X3>0;APP;FIRst 2,0\r\n"},
      {SelectStackWith({{"txtFirst0", " 2.0"}, {"txtData", "X3"}}), "SELect X3 ;INTo X10 ;IF X3>0;APP;FIRst  2.0\r\n"},
      {SelectStackWith({{"OptSel0", "0"}, {"OptSel1", "1"}, {"txtFirst1", "3"}, {"txtData", "X3"}}),
       "SELect X3 ;INTo X10 ;IF X3>0;APP;LASt 3\r\n"},
      {SelectStackWith({{"txtData", ""}}), ""},
      // Refused.
      {SelectStackWith({{"txtFormula", "col>0;QUIt"}}), "",
       "The condition cannot contain \":\" or \";\" outside a name in apostrophes"},
      {SelectStackWith({{"txtFirst0", "1;QUIt"}}), "",
       "The number of first rows cannot contain \":\" or \";\" outside a name in apostrophes"},
      {SelectStackWith({{"OptSel0", "0"}, {"OptSel1", "1"}, {"txtFirst1", "1\r\nQUIt"}}), "",
       "The number of last rows cannot contain a line break"},
  };
  dialogues::testing::ExpectGolden(kSelectAndStackForm, rows);
}

}  // namespace
}  // namespace tolvar::dialogues::manage
