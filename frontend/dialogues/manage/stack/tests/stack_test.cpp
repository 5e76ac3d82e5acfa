// The stack dialogue driven by name: the proposed into, factor and label
// columns, the repeat list.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/common/tests/control_items.h"
#include "frontend/dialogues/manage/stack/stack_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using testing::ItemsOf;

// X1 to X3 of 10 values, X4 of 10, X5 of 6, X6 to X14 free; missing-value codes -9999, 1E+30
// and 0.25.
worksheet::Worksheet StackSample() {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"", 10}, {"", 10}, {"", 10}, {"", 10}, {"", 6}};
  for (int i = 0; i < 9; ++i) columns.push_back({"", 0});
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(columns);
  ws.missingCodes = {-9999.0, 1e30, 0.25};
  return ws;
}

TEST(StackDialogue, ProposesFreeColumnsAndSendsTheStack) {
  DialogueBench bench;
  bench.OpenWorksheet(StackSample());
  Dialogue dialogue(kStackForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Stack (join) columns");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_EQ(d.Text("cboInto"), "X6");
  d.SetText("txtData", "X1-X3");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Tick("chkRepeat");
  EXPECT_THAT(ItemsOf(d, "lstData1"), ElementsAre("X4", "X5"));
  d.SetText("txtData1", "X4");
  EXPECT_EQ(d.Text("txtInto1"), "X7");
  d.Tick("chkSubscripts");
  EXPECT_EQ(d.Text("cboSubscripts"), "X8");
  d.Tick("chkLabel");
  EXPECT_EQ(d.Text("cboLabel"), "L1");
  d.Tick("chkOmit");
  d.SetText("TxtOmit", "*");
  d.SaveScreenshot("dlg_Stack");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("JOIn X1-X3;INTo X6;FACtor X8 L1;REPeat X4;RINto X7;omit -9999"));
  EXPECT_THAT(bench.output.appends, IsEmpty());
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 6"));

  // A single stacked column lists only other columns of its length to repeat; unticking Factor
  // empties and hides its column, so no factor part goes even with "with label" kept.
  d.Open();
  EXPECT_EQ(d.Text("chkSubscripts"), "1");
  d.SetText("txtData", "X5");
  EXPECT_THAT(ItemsOf(d, "lstData1"), IsEmpty());
  d.SetText("txtData", "X1");
  EXPECT_THAT(ItemsOf(d, "lstData1"), ElementsAre("X2", "X3", "X4"));
  d.Untick("chkSubscripts");
  EXPECT_EQ(d.Text("cboSubscripts"), "");
  EXPECT_FALSE(d.Usable("chkLabel"));
  d.Untick("chkRepeat");
  d.Untick("chkOmit");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "JOIn X1;INTo X6");
}

}  // namespace
}  // namespace tolvar::dialogues::manage
