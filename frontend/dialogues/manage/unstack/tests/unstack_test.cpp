// The unstack dialogue driven by name: factors of the column's length, one target per level, rows and
// carried columns excluding each other.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/common/tests/control_items.h"
#include "frontend/dialogues/manage/unstack/unstack_form.h"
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

// X1 of 12 values, X2 a factor of 12 values with 3 levels, X3 a factor of 12 with 2 levels, X4
// of 12, X5 a factor of 8 values; X6 to X14 free.
worksheet::Worksheet UnstackSample() {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"", 12}, {"Site", 12, 0, worksheet::kFactor},
                                              {"", 12, 0, worksheet::kFactor}, {"", 12}, {"", 8, 0, worksheet::kFactor}};
  for (int i = 0; i < 9; ++i) columns.push_back({"", 0});
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(columns);
  ws.columns[1].degreesOfFreedom = 2;
  for (double& v : ws.columns[1].values) v = 1 + static_cast<int>(v) % 3;
  ws.columns[2].degreesOfFreedom = 1;
  for (double& v : ws.columns[2].values) v = 1 + static_cast<int>(v) % 2;
  ws.columns[4].degreesOfFreedom = 1;
  for (double& v : ws.columns[4].values) v = 1 + static_cast<int>(v) % 2;
  return ws;
}

TEST(UnstackDialogue, FactorsOfTheColumnsLengthAndOneTargetPerLevel) {
  DialogueBench bench;
  bench.OpenWorksheet(UnstackSample());
  Dialogue dialogue(kUnstackForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Unstack (Split) Columns");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboData", "X1");
  EXPECT_THAT(ItemsOf(d, "cboFactor"), ElementsAre("X2(Site)", "X3"));
  d.Choose("cboFactor", "X2(Site)");
  EXPECT_EQ(d.Text("txtInto"), "X6-X8");
  d.Tick("chkCarry");
  d.SetText("txtCarry", "X4");
  EXPECT_EQ(d.Text("txtCarryInto"), "X9");
  d.Tick("chkRow");
  EXPECT_EQ(d.Text("chkCarry"), "0");
  EXPECT_FALSE(d.Usable("txtCarry"));
  d.Tick("chkCarry");
  EXPECT_EQ(d.Text("chkRow"), "0");
  EXPECT_FALSE(d.Usable("cboRow"));
  d.SaveScreenshot("dlg_Unstack");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SPLit X1;INTo X6-X8;BY 'Site';CARry X4;CINto X9"));
  EXPECT_THAT(bench.output.appends, IsEmpty());
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 6"));
}

}  // namespace
}  // namespace tolvar::dialogues::manage
