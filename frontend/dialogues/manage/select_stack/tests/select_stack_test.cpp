// The Select and stack dialogue driven by name: the carry target, the keypad, the remembered conditions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/common/tests/control_items.h"
#include "frontend/dialogues/manage/common/condition_dialogue.h"
#include "frontend/dialogues/manage/select_stack/select_stack_form.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using testing::ItemsOf;

// Works the Select and stack form through a bench, from opening to the command sent and on to a
// second opening. The dialogue is made straight from the form table and NameFromListItem, so the
// tests cover the table's rules together with the shared condition frame. What the first OK leaves
// behind, the kept values and the remembered condition, is looked at after reopening the same
// dialogue object.
TEST(SelectAndStackDialogue, CarriesIntoTheNextFreeColumnAndRemembersTheCondition) {
  DialogueBench bench;
  std::vector<dialogues::testing::ColumnSpec> columns = {{"", 10}, {"", 10}, {"", 10}, {"", 10}, {"Year", 10}};
  // X1 to X5 hold data and X6 to X11 are free, so the first target offered is X6.
  for (int i = 0; i < 6; ++i) columns.push_back({"", 0});
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns(columns));
  ConditionDialogueOf<kSelectAndStackForm, NameFromListItem> dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Select into single column");
  EXPECT_EQ(d.Text("cboInto"), "X6");
  d.SetText("txtData", "X1-X2");
  d.Choose("cboCarry", "X5(Year)");
  // The next free column after the target X6, proposed as soon as a carried column is chosen.
  EXPECT_EQ(d.Text("cboCarryInto"), "X7");
  d.Tick("chkShowcalc");
  d.Click("cmddigit", 26);  // col
  d.Click("cmddigit", 21);  // >
  d.Click("cmddigit", 5);
  EXPECT_EQ(d.Text("txtFormula"), "col>5");
  // "All" replaces the starting choice "First", so the lines below end in ;APP without a count.
  d.Tick("OptSel", 2);
  d.SaveScreenshot("dlg_SelectAndStack");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("SELect X1 'Year';INTo X6 X7;IF X1>5;APP\r\nSELect X2 'Year';INTo X6 X7;IF X2>5;APP\r\n"));
  EXPECT_THAT(bench.output.appends, IsEmpty());
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 6"));

  d.Open();
  // The form's four examples come first and the condition just used is added after them, with
  // "col" still in it.
  EXPECT_THAT(ItemsOf(d, "cboFormula"),
              ElementsAre("col>0", "col=max(col)", "(x1<92) and (col>=20)", "(row<92) and (col<-4)", "col>5"));
  // The tick is among the kept values, and it brings the keypad frame back with it.
  EXPECT_EQ(d.Text("chkShowcalc"), "1");
  EXPECT_TRUE(d.Usable("fraCalc2"));
  d.PressCancel();
}

// A named column enters as its name in apostrophes, while X1, which has no name, enters as its
// reference.
TEST(SelectAndStackDialogue, TheDataInUseGoIntoTheConditionByTheirNames) {
  DialogueBench bench;
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 10}, {"Year", 10}, {"", 0}}));
  ConditionDialogueOf<kSelectAndStackForm, NameFromListItem> dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("chkShowcalc");
  d.Choose("lstDataAvailable", "X2(Year)");
  d.Click("cmddigit", 21);  // >
  d.Choose("lstDataAvailable", "X1");
  EXPECT_EQ(d.Text("txtFormula"), "'Year'>X1");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
