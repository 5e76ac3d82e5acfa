// The Scaling form driven by the names of its controls over a stand-in table window: opening
// and refused entries leave the table as it was, the grid's cells are checked as the boxes are,
// Apply and OK scale the laid-out cells.

#include <gtest/gtest.h>

#include "frontend/dialogues/support/tests/comma_locale.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/scale/scale_form.h"
#include "frontend/dialogues/tables/scale/scale_command.h"
#include "frontend/dialogues/tables/tests/table_window_forms.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {
namespace {

using dialogues::testing::DialogueDriver;
using tolvar::tables::kMean;

class ScaleForm : public testing::TableWindowForm {};

const tolvar::tables::KeyValueList kMeanMa = {{"Sex", "M"}, {"Site", "a"}, {"Summary", "Mean Yield"}};
const tolvar::tables::KeyValueList kSumMa = {{"Sex", "M"}, {"Site", "a"}, {"Summary", "Sum Yield"}};

TEST_F(ScaleForm, BoxesAndCellsAreCheckedAndOnlyApplyScales) {
  const testing::TableState before = testing::StateOf(window);
  Dialogue dialogue(kScaleForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Scaling of data in table");
  EXPECT_EQ(testing::StateOf(window), before);
  EXPECT_EQ(d.Text("TxtScale"), "1");
  EXPECT_TRUE(d.Usable("OptNumStats", 1));  // two statistics
  EXPECT_FALSE(d.Usable("TxtOrigin"));
  EXPECT_FALSE(testing::GridOf(dialogue).Visible());
  const grid::GridModel& cells = testing::GridOf(dialogue).Model();
  EXPECT_EQ(cells.TextMatrix(0, 1), "Origin");
  EXPECT_EQ(cells.TextMatrix(0, 2), "Scale");
  ASSERT_EQ(ScaleGridRows(dialogue.CurrentValues(), window.Engine()), (std::vector<ScaleRow>{{"Mean Yield", "0", "1", 0}, {"Sum Yield", "0", "1", 1}}));

  // A refused box: a message, nothing stored, the dialogue open (OK too).
  d.SetText("TxtScale", "2x");
  bench.prompts.Answer(ui::Reply::Ok, "Scaling value is not numeric");
  d.PressApply();
  d.Tick("ChkOrigin");
  d.SetText("TxtScale", "2");
  d.SetText("TxtOrigin", "ten");
  bench.prompts.Answer(ui::Reply::Ok, "Origin value is not numeric");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(testing::StateOf(window), before);
  EXPECT_EQ(window.resized, 0);

  // Scale 2 and origin 10 on every statistic: a mean of 1.5 shows 13, a sum of 3 shows 16.
  d.SetText("TxtOrigin", "10");
  d.PressApply();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(window.At(kMeanMa), "13");
  EXPECT_EQ(window.At(kSumMa), "16");
  EXPECT_EQ(window.resized, 1);
  EXPECT_EQ(window.caption, window.Engine().Title);
  const testing::TableState applied = testing::StateOf(window);

  // The grid's cells are checked as the boxes are: one bad cell stores nothing, the message is
  // the box's, and the cursor goes to the cell.
  d.Tick("OptNumStats", 1);
  testing::GridOf(dialogue).SetFocus();  // the user goes to the grid: the next OK applies again
  EXPECT_TRUE(testing::GridOf(dialogue).Visible());
  EXPECT_FALSE(d.Usable("TxtScale"));
  grid::GridModel& grid = testing::GridOf(dialogue).Model();
  grid.SetTextMatrix(1, 2, "3");
  grid.SetTextMatrix(2, 1, "1O");
  bench.prompts.Answer(ui::Reply::Ok, "Origin value is not numeric");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Col(), 1);
  grid.SetTextMatrix(2, 1, "");
  grid.SetTextMatrix(2, 2, "abc");
  bench.prompts.Answer(ui::Reply::Ok, "Scaling value is not numeric");
  d.PressOk();
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(testing::StateOf(window), applied);
  EXPECT_EQ(bench.prompts.Questions().back().text, "Scaling value is not numeric");

  // Each row's scale and origin go to its own statistic; an empty origin is 0, a "," decimal
  // point is read too; OK reports the scaling.
  grid.SetTextMatrix(2, 2, "0,5");
  d.SaveScreenshot("dlg_TablesScale");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(window.Engine().GetScalingValue(0), 3);
  EXPECT_EQ(window.Engine().GetOriginValue(0), 0);
  EXPECT_EQ(window.Engine().GetScalingValue(1), 0.5);
  EXPECT_EQ(window.At(kMeanMa), "4.5");
  EXPECT_EQ(window.At(kSumMa), "1.5");
  ASSERT_FALSE(window.table.services.output.empty());
  EXPECT_NE(window.table.services.output.back().find("Scal"), std::string::npos);

  // Opening again shows what the engine holds now; Cancel then changes nothing.
  const testing::TableState scaled = testing::StateOf(window);
  Dialogue again(kScaleForm, bench.With(window));
  DialogueDriver d2(again);
  d2.Open();
  EXPECT_EQ(ScaleGridRows(again.CurrentValues(), window.Engine()), (std::vector<ScaleRow>{{"Mean Yield", "0", "3", 0}, {"Sum Yield", "0", "0.5", 1}}));
  d2.PressCancel();
  EXPECT_EQ(testing::StateOf(window), scaled);
}

TEST_F(ScaleForm, OneStatisticOpensWithItsOwnScale) {
  testing::WindowWithTable one({kMean});
  one.Engine().SetScalingValue(0, 2.5);
  one.Engine().SetOriginValue(0, -1);
  // The numbers are written with "." whatever the locale.
  dialogues::testing::UnderCAndCommaLocale([&] {
    Dialogue dialogue(kScaleForm, bench.With(one));
    DialogueDriver d(dialogue);
    d.Open();
    EXPECT_FALSE(d.Usable("OptNumStats", 1));
    EXPECT_EQ(d.Text("TxtScale"), "2.5");
    d.Tick("ChkOrigin");
    EXPECT_EQ(d.Text("TxtOrigin"), "-1");
    d.SetText("TxtScale", "0,25");
    d.PressOk();
    EXPECT_EQ(one.Engine().GetScalingValue(0), 0.25);
    EXPECT_EQ(one.Engine().GetOriginValue(0), -1);
    one.Engine().SetScalingValue(0, 2.5);
  });
}

}  // namespace
}  // namespace tolvar::dialogues::tables
