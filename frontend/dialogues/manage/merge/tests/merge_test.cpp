// The Expand dialogue: its command from control values (under the C locale and a "," locale),
// and the form driven by name: proposed targets and the OK rule.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogues/manage/merge/dlg_merge.h"
#include "frontend/dialogues/manage/merge/merge_command.h"
#include "frontend/dialogues/support/tests/comma_locale.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::DialogueBench;
using testing::DialogueDriver;

// Starts from the form's design values, where the first optMatch is ticked, and lets the given
// changes override them.
ControlValues Values(const std::map<std::string, std::string>& changes) {
  ControlValues values = DesignValues(dlg_Merge::kForm);
  values.Set("txtInto", "");
  for (const auto& [key, value] : changes) values.Set(key, value);
  return values;
}

TEST(MergeCommand, GoldenCommands) {
  const std::map<std::string, std::string> choices = {
      {"txtData", "X1 X2"}, {"txtInto", "X10-X11"}, {"cboFrom", "X3"}, {"cboTo", "X8"}};
  auto with = [&](std::map<std::string, std::string> changes) {
    // insert keeps keys that are already there, so a case's own change wins over the common
    // choice: a case with cboTo as X8(Code) does not fall back to X8.
    changes.insert(choices.begin(), choices.end());
    return changes;
  };
  // Ticking the second option drops the matching column; a list item with a name goes out as the
  // quoted name; an empty cboFrom leaves two blanks after MATch.
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {with({}), "COPy X1 X2;INTo X10-X11;MATch X3 X8"},
      {with({{"optMatch0", "0"}, {"optMatch1", "1"}}), "COPy X1 X2;INTo X10-X11;MATch X8"},
      {with({{"cboTo", "X8(Code)"}}), "COPy X1 X2;INTo X10-X11;MATch X3 'Code'"},
      {with({{"cboFrom", ""}}), "COPy X1 X2;INTo X10-X11;MATch  X8"},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const auto& [changes, command] : cases) {
      const CommandOutcome outcome = MergeCommand(Values(changes));
      EXPECT_EQ(outcome.refusal, "") << command;
      EXPECT_EQ(outcome.text, command);
    }
  });
  // A colon outside apostrophes is refused with a message instead of being copied into the
  // command.
  EXPECT_EQ(MergeCommand(Values(with({{"cboTo", "X8:QUIt"}}))).refusal,
            "The column to match with cannot contain \":\" or \";\" outside a name in apostrophes");
}

TEST(MergeDialogue, ProposesTargetsAndSendsTheMatch) {
  DialogueBench bench;
  // X1-X3 hold data, X4-X7 are empty, X8 is named Code and holds 4 rows, X9-X11 are empty. The
  // targets for two columns are therefore X4 and X5.
  bench.OpenWorksheet(testing::WorksheetWithColumns(
      {{"", 10}, {"", 10}, {"", 10}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"Code", 4}, {"", 0}, {"", 0}, {"", 0}}));
  dlg_Merge dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Expand");
  d.SetText("txtData", "X1 X2");
  EXPECT_EQ(d.Text("txtInto"), "X4, X5");
  // Data and targets are filled by now; cboTo is still empty and holds OK back.
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboFrom", "X3");
  d.Choose("cboTo", "X8(Code)");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SaveScreenshot("dlg_Merge");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("COPy X1 X2;INTo X4, X5;MATch X3 'Code'"));
  EXPECT_THAT(bench.output.appends, IsEmpty());
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 4"));

  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X1 X2");
  // With no elements to count there are no targets, so the old proposal must not stay behind.
  d.SetText("txtData", "");
  EXPECT_EQ(d.Text("txtInto"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
