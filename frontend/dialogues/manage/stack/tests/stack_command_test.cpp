// The stack command from the form's values and a real worksheet (its missing-value codes), under
// the C locale and a "," locale; the repeat count message.

#include <gtest/gtest.h>

#include "frontend/dialogues/manage/stack/stack_command.h"
#include "frontend/dialogues/manage/stack/stack_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::GoldenRow;

Changes WithStack(Changes changes) {
  changes.insert({{"txtData", "X1-X3"}, {"cboInto", "X10"}});
  return changes;
}

TEST(StackCommand, Golden) {
  // Missing-value codes -9999, 1E+30 and 0.25.
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns({{"", 10}, {"", 10}, {"", 10}, {"", 10}, {"", 6}});
  ws.missingCodes = {-9999.0, 1e30, 0.25};
  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
  files.Open(view, ws);
  const GoldenRow rows[] = {
      {WithStack({}), "JOIn X1-X3;INTo X10"},
      {WithStack({{"chkSubscripts", "1"}, {"cboSubscripts", "X11"}}), "JOIn X1-X3;INTo X10;FACtor X11"},
      {WithStack({{"chkSubscripts", "1"}, {"cboSubscripts", "X11"}, {"chkLabel", "1"}, {"cboLabel", "L1"}}),
       "JOIn X1-X3;INTo X10;FACtor X11 L1"},
      // "with label" ticked but no factor: no factor part at all.
      {WithStack({{"chkLabel", "1"}, {"cboLabel", "L1"}}), "JOIn X1-X3;INTo X10"},
      {WithStack({{"chkRepeat", "1"}, {"txtData1", "X4"}, {"txtInto1", "X12"}}), "JOIn X1-X3;INTo X10;REPeat X4;RINto X12"},
      // The value to leave out: trimmed, and otherwise as typed for the server to read (a decimal
      // comma too); the stars stand for the missing-value codes, written with ".".
      {WithStack({{"chkOmit", "1"}, {"TxtOmit", "  5 "}}), "JOIn X1-X3;INTo X10;omit 5"},
      {WithStack({{"chkOmit", "1"}, {"TxtOmit", "2,5"}}), "JOIn X1-X3;INTo X10;omit 2,5"},
      {WithStack({{"chkOmit", "1"}, {"TxtOmit", "5.0"}}), "JOIn X1-X3;INTo X10;omit 5.0"},
      {WithStack({{"chkOmit", "1"}, {"TxtOmit", " "}}), "JOIn X1-X3;INTo X10"},
      {WithStack({{"chkOmit", "1"}, {"TxtOmit", "*"}}), "JOIn X1-X3;INTo X10;omit -9999"},
      {WithStack({{"chkOmit", "1"}, {"TxtOmit", "**"}}), "JOIn X1-X3;INTo X10;omit " + conv::CStr(WsGetMissingValue(view, 1))},
      {WithStack({{"chkOmit", "1"}, {"TxtOmit", "***"}}), "JOIn X1-X3;INTo X10;omit 0.25"},
      {WithStack({{"chkOmit", "0"}, {"TxtOmit", "5"}}), "JOIn X1-X3;INTo X10"},
      // Refused.
      {WithStack({{"chkRepeat", "1"}, {"txtData1", "X4"}, {"txtInto1", "X20-X21"}}), "", std::string(kRepeatCountMessage)},
      {WithStack({{"chkOmit", "1"}, {"TxtOmit", "5;QUIt"}}), "",
       "The value to omit cannot contain \":\" or \";\" outside a name in apostrophes"},
      {WithStack({{"cboInto", "X10:QUIt"}}), "",
       "The column to stack into cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  dialogues::testing::ExpectGolden(kStackForm, rows, view);
}

}  // namespace
}  // namespace tolvar::dialogues::manage
