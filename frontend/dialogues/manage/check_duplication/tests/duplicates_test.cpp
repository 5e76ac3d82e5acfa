// The duplicate check dialogue driven by name: free columns proposed for the frequencies, the
// echo and the scrolling.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/check_duplication/duplicates_command.h"
#include "frontend/dialogues/manage/check_duplication/duplicates_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

TEST(DuplicatesDialogue, ProposesFreeColumnsAndEchoesItsCaption) {
  DialogueBench bench;
  // Ten columns: X1 to X4 hold 20 rows, the other six are empty, and the third number on X6 locks
  // it. Five columns are left to propose, X5 and X7 to X10.
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns(
      {{"", 20}, {"", 20}, {"", 20}, {"", 20}, {"", 0}, {"", 0, 1}, {"", 0}, {"", 0}, {"", 0}, {"", 0}}));
  Dialogue dialogue(kDuplicatesForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Check duplication");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("txtData", "X1-X4");
  EXPECT_EQ(d.Text("txtInto"), "X5, X7-X9");  // X6 is locked
  d.Tick("chkSave");
  d.Tick("chkCumulative");
  d.SaveScreenshot("dlg_CheckDuplicates");
  d.PressOk();
  // The four lines go in one send, so the list has a single element. Targets follow position: X2
  // goes with X7, past the locked X6.
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("DUP X1;FRE X5;CUM\r\nDUP X2;FRE X7;CUM\r\nDUP X3;FRE X8;CUM\r\nDUP X4;FRE X9;CUM\r\n"));
  EXPECT_EQ(bench.output.Text(), "\r\nCheck duplication\r\n\r\n");
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 5"));

  // Too few free columns for six: the message, nothing sent, the dialogue open.
  bench.commands.Clear();
  d.Open();
  // chkSave is in the form's kept list, so its tick from the first run remains and the number of
  // targets is checked again.
  EXPECT_EQ(d.Text("chkSave"), "1");
  // X1 and X2 count again when named twice: four and two make six, one more than the five free
  // columns, and the proposal is left empty rather than short.
  d.SetText("txtData", "X1-X4, X1, X2");
  EXPECT_EQ(d.Text("txtInto"), "");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kOneFrequencyColumnEachMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(bench.prompts.Questions().back().text, kOneFrequencyColumnEachMessage);
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
