// The Lock/Unlock command: control values in, the exact command text out, under the C locale
// and under a locale with "," as the decimal separator.

#include <gtest/gtest.h>

#include "frontend/dialogues/data/lock/lock_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::data {
namespace {

using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

TEST(LockCommand, GoldenCommands) {
  const GoldenRow cases[] = {
      {{{"txtData", "X1-X4"}}, "LOCk X1-X4"},
      {{{"txtData", "X7"}, {"optLock", "0"}, {"optUnlock", "1"}}, "UNLock X7"},
      // The reserve box changes the list, never the command.
      {{{"txtData", "X9-X12"}, {"chkReserve", "1"}}, "LOCk X9-X12"},
      {{{"txtData", "X3, 'Site'"}, {"optLock", "0"}, {"optUnlock", "1"}, {"chkReserve", "1"}}, "UNLock X3, 'Site'"},
      // Empty or command-breaking lists are refused.
      {{}, {}, "You must specify the columns to be locked or unlocked"},
      {{{"txtData", "X1:REMove X1"}}, {}, "The data columns cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kLockForm, cases);
}

}  // namespace
}  // namespace tolvar::dialogues::data
