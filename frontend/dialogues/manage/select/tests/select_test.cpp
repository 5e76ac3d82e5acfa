// The Select dialogue driven by name: proposed targets, transposing, the factor
// levels, the remembered conditions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/common/tests/control_items.h"
#include "frontend/dialogues/manage/select/dlg_select.h"
#include "frontend/dialogues/manage/select/select_command.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/manage/select/tests/select_sample.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using testing::ItemsOf;

// Drives the Select dialogue through its controls by name and compares the command text that
// reaches the bench. Each test opens a worksheet, builds the dialogue on the bench's services and
// opens it before touching a control. Values set in one control show their effect in others, such
// as the targets proposed in txtInto, and OK turns them into server lines. The bench records
// commands, output and worksheet window calls, so a refused OK can be told from a sent one.
TEST(SelectDialogue, ProposesTargetsAndSendsTheColumnRoute) {
  DialogueBench bench;
  bench.OpenWorksheet(SelectSample());
  dlg_Select dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Select");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("fraCalc2"));
  d.SetText("txtData", "X1-X2");
  EXPECT_EQ(d.Text("txtInto"), "X5, X6");
  EXPECT_THAT(ItemsOf(d, "cboFactor"), ElementsAre("X3(Site)"));
  d.Tick("chkTranspose");
  // Both columns hold 10 values, so transposing needs 10 targets, which is exactly the free run X5
  // to X14.
  EXPECT_EQ(d.Text("txtInto"), "X5-X14");  // one target per row
  d.Untick("chkTranspose");
  d.Tick("chkShowcalc");
  EXPECT_TRUE(d.Usable("fraCalc2"));
  d.Click("cmddigit", 26);  // col
  d.Click("cmddigit", 21);  // >
  d.Click("cmddigit", 0);
  EXPECT_EQ(d.Text("txtFormula"), "col>0");
  d.Tick("chkAppend");
  d.SaveScreenshot("dlg_Select");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // The word "col" becomes the source of each line, so col>0 reads X1>0 for X1 and X2>0 for X2.
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("SELect X1;INTo X5;IF X1>0;APP\r\nSELect X2;INTo X6;IF X2>0;APP\r\n"));
  EXPECT_THAT(bench.output.appends, IsEmpty());
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 5"));

  // The condition used comes after the examples next time.
  d.Open();
  // The condition is remembered as typed, with "col" in it, not in the form sent for X1 or X2.
  EXPECT_THAT(ItemsOf(d, "cboFormula"),
              ElementsAre("x1>=4", "x6>mean(x6)", "x3<(x1+x2)/2", "(row<10) and (x3>0)", "col>0"));
  d.PressCancel();
}

// The two lengths sit on either side of the limit: 128 values are refused, 127 are accepted.
TEST(SelectDialogue, TransposingTooLongAColumnIsRefusedAtOnce) {
  DialogueBench bench;
  std::vector<dialogues::testing::ColumnSpec> columns = {{"", 128}, {"", 127}};
  for (int i = 0; i < 125; ++i) columns.push_back({"", 0});
  // X1 and X2 hold data, which leaves the 125 columns X3 to X127 free.
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns(columns));
  dlg_Select dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1");
  // The answer is set up before the tick, because the message comes up while the box is being
  // ticked.
  bench.prompts.Answer(ui::Reply::Ok, std::string(kTooLongToTransposeMessage));
  d.Tick("chkTranspose");
  // The refusal takes the tick back, so the proposal stays at the single target X3.
  EXPECT_EQ(d.Text("chkTranspose"), "0");
  EXPECT_EQ(d.Text("txtInto"), "X3");
  d.SetText("txtData", "X2");
  d.Tick("chkTranspose");
  EXPECT_EQ(d.Text("chkTranspose"), "1");
  EXPECT_EQ(d.Text("txtInto"), "");  // 127 targets are more than are free: none proposed
  d.PressCancel();
}

TEST(SelectDialogue, FactorLevelsArePickedByPosition) {
  DialogueBench bench;
  bench.OpenWorksheet(SelectSample());
  dlg_Select dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1");
  d.Tick("optMethod", 1);
  EXPECT_FALSE(d.Usable("fraCondition"));
  d.Choose("cboFactor", "X3(Site)");
  d.Select("lstFactorValue", {"1", "3"});
  d.Click("cmdFactorvalue");
  // The picked levels are added as text, each with a space on both sides or in front, and are read
  // back from there at OK.
  EXPECT_EQ(d.Text("txtFactorValue"), " 1  3");
  // Columns of different lengths are refused and the data emptied.
  d.SetText("txtData", "X1 X4");
  // X1 has 10 values and X4 has 5, so one set of rows cannot serve both.
  bench.prompts.Answer(ui::Reply::Ok, std::string(kSameLengthMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(d.Text("txtData"), "");
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.SetText("txtData", "X1");
  d.SetText("txtInto", "X5");
  d.PressOk();
  // The picked levels 1 and 3 are recoded to 0 in X14, a free column away from the target X5. The
  // SELect line then tests X14=0, and REMove drops the helper column as the last step.
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("RECode X3 X14\r\n1 0\r\n3 0\r\n\r\nNAMe X14 'X14'\r\nSELect X1;INTo X5;IF X14=0\r\n"
                          "REMove X14"));
}

// Unlike Select and stack, a named column goes into the condition by its reference.
TEST(SelectDialogue, TheDataInUseGoIntoTheConditionByTheirReferences) {
  DialogueBench bench;
  bench.OpenWorksheet(SelectSample());
  dlg_Select dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("chkShowcalc");
  d.Choose("lstDataAvailable", "X3(Site)");
  d.Click("cmddigit", 10);  // =
  d.Click("cmddigit", 2);
  // X3 is named Site, yet the text holds X3: picking from the list inserts the reference.
  EXPECT_EQ(d.Text("txtFormula"), "X3=2");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
