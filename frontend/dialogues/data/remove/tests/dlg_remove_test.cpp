// The Remove dialogue driven by the names of its controls: the kind chooses the list and the
// frames, the mode the rows and its note, the matrix box only with a matrix, an invalid first
// row keeps the dialogue open, and the settings come back at the next opening.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/remove/remove_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

worksheet::Worksheet RemoveSample() {
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns({{"Height", 20}, {"", 20}, {"", 0}, {"Site", 20}});
  ws.strings[1] = "Rainfall at three sites";
  ws.labelColumns[0].labels = {"north", "south"};
  ws.constants[0] = 3.5;
  ws.constants[2] = 7;
  return ws;
}

std::vector<std::string> Items(DialogueDriver& d) {
  return GetListItems(static_cast<ui::ListBox&>(d.Control("lstData")));
}

class RemoveDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(RemoveSample(), "rain.wor"); }

  DialogueBench bench;
};

TEST_F(RemoveDialogueTest, TheKindChoosesTheListAndTheModeTheRows) {
  Dialogue dialogue(kRemoveForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Remove");
  EXPECT_THAT(Items(d), ElementsAre("X1(Height)", "X2", "X4(Site)"));
  EXPECT_TRUE(d.Usable("chkLabel"));
  EXPECT_FALSE(d.Usable("fraRows"));
  EXPECT_FALSE(d.Usable("chkvc"));  // no matrix
  EXPECT_FALSE(d.Usable("cmdOkay"));

  d.Select("lstData", {"X1(Height)", "X2"});
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X1, X2");
  EXPECT_TRUE(d.Usable("cmdOkay"));

  // Another kind empties the typed list and hides what only data columns have.
  d.Tick("optType", 2);
  EXPECT_EQ(d.Text("txtData"), "");
  EXPECT_THAT(Items(d), ElementsAre("K1", "K3"));
  EXPECT_FALSE(d.Usable("fraColumns"));
  EXPECT_FALSE(d.Usable("chkLabel"));
  d.Tick("optType", 0);
  EXPECT_THAT(Items(d), ElementsAre("S2"));
  d.Tick("optType", 1);
  EXPECT_THAT(Items(d), ElementsAre("L1"));

  d.Tick("optType", 3);
  d.Tick("OptColumn", 1);
  EXPECT_TRUE(d.Usable("txtrow", 0));
  EXPECT_FALSE(d.Usable("chkLabel"));
  EXPECT_EQ(static_cast<ui::Label&>(d.Control("LblRows")).Caption(),
            "Unless these are the last rows containing data,  any data in the rows below are moved up.");
  d.Tick("OptColumn", 2);
  EXPECT_EQ(static_cast<ui::Label&>(d.Control("LblRows")).Caption(),
            "Unless these are the last rows, missing values are inserted. Any data in the rows below are left unchanged.");
  d.Tick("OptColumn", 0);
  EXPECT_FALSE(d.Usable("fraRows"));
  EXPECT_TRUE(d.Usable("chkLabel"));
  d.PressCancel();
}

TEST_F(RemoveDialogueTest, AnInvalidStartRowKeepsTheDialogueOpenAndSendsNothing) {
  Dialogue dialogue(kRemoveForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1-X2");
  d.Tick("OptColumn", 1);
  d.SetText("txtrow", "0", 0);
  d.SetText("txtrow", "5", 1);
  bench.prompts.Answer(ui::Reply::Ok, "Invalid start row number");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(bench.prompts.Questions().at(0).title, "Remove");

  d.SetText("txtrow", "3", 0);
  d.SaveScreenshot("dlg_Remove");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("DELete 3 5 X1-X2"));
  EXPECT_EQ(bench.output.Text(), "");  // no heading is echoed

  // The kind, the mode and the rows come back; the list and the matrix box start empty.
  d.Open();
  EXPECT_EQ(d.Text("OptColumn", 1), "1");
  EXPECT_EQ(d.Text("txtrow", 0), "3");
  EXPECT_EQ(d.Text("txtrow", 1), "5");
  EXPECT_TRUE(d.Usable("fraRows"));
  EXPECT_EQ(d.Text("txtData"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.PressCancel();
}

TEST_F(RemoveDialogueTest, TheMatrixBoxAloneRemovesTheMatrix) {
  worksheet::WorksheetSizes sizes;
  sizes.columns = 4;
  sizes.columnLength = 20;
  sizes.matrixOrder = 3;
  worksheet::Worksheet ws = worksheet::NewWorksheet(sizes);
  ws.matrix.order = 3;
  ws.matrix.packed.assign(50, 0);
  bench.OpenWorksheet(ws, "matrix.wor");

  Dialogue dialogue(kRemoveForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Tick("chkvc");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("REMove V1:"));
}

}  // namespace
}  // namespace tolvar::dialogues::data
