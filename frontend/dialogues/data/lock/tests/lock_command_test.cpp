// The Lock/Unlock command: control values in, the exact command text out, under the C locale
// and under a locale with "," as the decimal separator.

#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogues/data/lock/dlg_lock.h"
#include "frontend/dialogues/data/lock/lock_command.h"
#include "frontend/dialogues/data/tests/form_values.h"
#include "frontend/dialogues/support/tests/comma_locale.h"

namespace tolvar::dialogues::data {
namespace {

ControlValues Values(const testing::Changes& changes) {
  return testing::FormValues(dlg_Lock::kForm, changes, {{"txtData", ""}});
}

TEST(LockCommand, GoldenCommands) {
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {{{"txtData", "X1-X4"}}, "LOCk X1-X4"},
      {{{"txtData", "X7"}, {"optLock", "0"}, {"optUnlock", "1"}}, "UNLock X7"},
      // The reserve box changes the list, never the command.
      {{{"txtData", "X9-X12"}, {"chkReserve", "1"}}, "LOCk X9-X12"},
      {{{"txtData", "X3, 'Site'"}, {"optLock", "0"}, {"optUnlock", "1"}, {"chkReserve", "1"}}, "UNLock X3, 'Site'"},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const auto& [changes, command] : cases) {
      const CommandOutcome outcome = LockCommand(Values(changes));
      EXPECT_EQ(outcome.refusal, "") << command;
      EXPECT_EQ(outcome.text, command);
    }
  });
}

TEST(LockCommand, EmptyOrCommandBreakingListsAreRefused) {
  EXPECT_EQ(LockCommand(Values({})).refusal, "You must specify the columns to be locked or unlocked");
  const CommandOutcome outcome = LockCommand(Values({{"txtData", "X1:REMove X1"}}));
  EXPECT_EQ(outcome.refusal, "The data columns cannot contain \":\" or \";\" outside a name in apostrophes");
  EXPECT_EQ(outcome.text, "");
}

}  // namespace
}  // namespace tolvar::dialogues::data
