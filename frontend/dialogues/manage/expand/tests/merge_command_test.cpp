// The Expand command from the form's values, under the C locale and a "," locale.

#include <gtest/gtest.h>

#include "frontend/dialogues/manage/expand/merge_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::GoldenRow;

// Relies on insert leaving a key that is already present alone, so a row's own value wins: a row
// that gives cboTo as "X8(Code)" keeps it and gets the defaults for the other three.
Changes With(Changes changes) {
  changes.insert({{"txtData", "X1 X2"}, {"txtInto", "X10-X11"}, {"cboFrom", "X3"}, {"cboTo", "X8"}});
  return changes;
}

// Group members are keyed by name and index. The form starts with optMatch0 ticked, so the second
// row clears it as well as ticking optMatch1. A refused row expects an empty command and the
// message.
TEST(MergeCommand, Golden) {
  const GoldenRow rows[] = {
      {With({}), "COPy X1 X2;INTo X10-X11;MATch X3 X8"},
      {With({{"optMatch0", "0"}, {"optMatch1", "1"}}), "COPy X1 X2;INTo X10-X11;MATch X8"},
      {With({{"cboTo", "X8(Code)"}}), "COPy X1 X2;INTo X10-X11;MATch X3 'Code'"},
      {With({{"cboFrom", ""}}), "COPy X1 X2;INTo X10-X11;MATch  X8"},
      {With({{"cboTo", "X8:QUIt"}}), "",
       "The column to match with cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  dialogues::testing::ExpectGolden(kMergeForm, rows);
}

}  // namespace
}  // namespace tolvar::dialogues::manage
