// The Lock/Unlock Columns dialogue driven by the names of its controls: the choice and the
// reserve box choose the candidate columns and empty the typed list; OK sends the command.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/lock/lock_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

std::vector<std::string> Items(DialogueDriver& d) {
  return GetListItems(static_cast<ui::ListBox&>(d.Control("lstData")));
}

TEST(LockDialogue, TheChoiceAndTheReserveBoxChooseTheCandidates) {
  DialogueBench bench;
  // X1 data, X2 data locked, X3 empty, X4 empty locked.
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"Rain", 5}, {"", 5, 1}, {"", 0}, {"", 0, 1}}), "lock.wor");
  Dialogue dialogue(kLockForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Lock/Unlock Columns");
  EXPECT_THAT(Items(d), ElementsAre("X1(Rain)"));
  EXPECT_FALSE(d.Usable("cmdOkay"));

  d.Select("lstData", {"X1(Rain)"});
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X1");
  d.Tick("optUnlock");
  EXPECT_EQ(d.Text("txtData"), "");  // emptied by the switch
  EXPECT_THAT(Items(d), ElementsAre("X2"));
  d.Tick("chkReserve");
  EXPECT_THAT(Items(d), ElementsAre("X4"));
  d.Tick("optLock");
  EXPECT_THAT(Items(d), ElementsAre("X3"));

  d.SetText("txtData", "X3, X9");  // typed columns go as typed
  d.SaveScreenshot("dlg_Lock");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("LOCk X3, X9"));
  EXPECT_EQ(bench.output.Text(), "");

  // The choice and the box come back; the typed columns do not.
  d.Open();
  EXPECT_EQ(d.Text("chkReserve"), "1");
  EXPECT_EQ(d.Text("txtData"), "");
  EXPECT_THAT(Items(d), ElementsAre("X3"));
  d.PressCancel();
}

TEST(LockDialogue, NoLockedColumnsLeaveUnlockWithoutCandidates) {
  DialogueBench bench;
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 5}, {"", 0}}), "open.wor");
  Dialogue dialogue(kLockForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("optUnlock");
  EXPECT_THAT(Items(d), IsEmpty());
  d.Tick("chkReserve");
  EXPECT_THAT(Items(d), IsEmpty());
  d.SetText("txtData", "X2");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("UNLock X2"));
}

}  // namespace
}  // namespace tolvar::dialogues::data
