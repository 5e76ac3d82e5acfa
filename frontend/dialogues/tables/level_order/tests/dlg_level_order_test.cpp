// The Level order form over a stand-in table window: the level grid of the chosen factor, the
// margin row that never moves, Exclude and Visible clicks, Apply laying the table out with the
// levels in the new order, and what is not applied being dropped (another factor, Cancel).

#include <gtest/gtest.h>

#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/frame/grid_mouse.h"
#include "frontend/dialogues/tables/level_order/level_order_form.h"
#include "frontend/dialogues/tables/tests/dialogue_tables.h"
#include "frontend/tables/engine/statistics.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using tables::testing::FormGrid;
using tables::testing::StandInWindow;

std::vector<std::string> Column(const Dialogue& dialogue, std::int32_t col) {
  return tables::testing::GridColumn(FormGrid(dialogue).Model(), col);
}

class LevelOrderForm : public ::testing::Test {
 protected:
  void SetUp() override { tables::testing::LayOutSmallTable(window.table, {tolvar::tables::kSum}); }
  // The table window's grid column of the cell of sex `sex` at site `site` (-1 when not shown).
  std::int32_t ColOf(const std::string& sex, const std::string& site) {
    std::int32_t r = 0, c = -1;
    if (!window.Engine().FindCell(window.table.fg, {{"Sex", sex}, {"Site", site}, {"Summary", "Sum Yield"}}, r, c)) return -1;
    return window.table.fg.ColHidden(c) ? -1 : c;
  }
  std::vector<std::string> Order(const std::string& factor) {
    return window.Engine().Factor->Item(factor)->Level->DisplayOrder;
  }
  DialogueBench bench;
  StandInWindow window;
};

TEST_F(LevelOrderForm, ReorderExcludeAndApply) {
  const std::string margin = window.Engine().MarginName;
  Dialogue dialogue(kLevelOrderForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Order and visibility of factor levels");
  EXPECT_EQ(d.Text("txtExplain"),
            "Choose the factor. Then drag the levels to the required order.  Levels can also be excluded from the table.");
  EXPECT_EQ(dialogue.cmdReset, nullptr);
  const grid::GridModel& g = FormGrid(dialogue).Model();
  EXPECT_EQ(d.Text("CboFactor"), "Sex");
  EXPECT_EQ(g.TextMatrix(0, 0), "Sex");
  EXPECT_EQ(Column(dialogue, 0), (std::vector<std::string>{"M", "F", margin}));

  d.Choose("CboFactor", "Site");
  EXPECT_EQ(g.TextMatrix(0, 0), "Site");
  EXPECT_EQ(g.TextMatrix(0, 1), "Exclude");
  EXPECT_EQ(g.TextMatrix(0, 2), "Visible");
  EXPECT_EQ(Column(dialogue, 0), (std::vector<std::string>{"a", "b", "c", margin}));
  EXPECT_EQ(Column(dialogue, 1), (std::vector<std::string>{"False", "False", "False", "False"}));
  EXPECT_EQ(Column(dialogue, 2), (std::vector<std::string>{"True", "True", "True", "True"}));
  EXPECT_EQ(g.RowData(1), "Site,a");
  EXPECT_TRUE(g.RowHidden(4));  // the margin: in the order, not shown
  EXPECT_FALSE(g.ColHidden(1));

  // The margin in the last row neither moves nor lets a level pass behind it.
  DragGridRow(FormGrid(dialogue), 4, 1);
  DragGridRow(FormGrid(dialogue), 1, 4);
  EXPECT_EQ(Column(dialogue, 0), (std::vector<std::string>{"a", "b", "c", margin}));
  DragGridRow(FormGrid(dialogue), 3, 1);
  EXPECT_EQ(Column(dialogue, 0), (std::vector<std::string>{"c", "a", "b", margin}));
  EXPECT_EQ(g.RowData(1), "Site,c");
  // Excluding b hides it too; clearing Exclude leaves it hidden; Visible alone switches.
  ClickGridCell(FormGrid(dialogue), 3, 1);
  EXPECT_EQ(g.TextMatrix(3, 1), "True");
  EXPECT_EQ(g.TextMatrix(3, 2), "False");
  ClickGridCell(FormGrid(dialogue), 3, 1);
  EXPECT_EQ(g.TextMatrix(3, 2), "False");
  ClickGridCell(FormGrid(dialogue), 3, 1);
  ClickGridCell(FormGrid(dialogue), 0, 1);  // the header: nothing
  ClickGridCell(FormGrid(dialogue), 1, 0);  // a name: nothing
  d.SaveScreenshot("dlg_TablesLevelOrder");
  EXPECT_EQ(Order("Site"), (std::vector<std::string>{"a", "b", "c", margin}));  // nothing before Apply
  EXPECT_LT(ColOf("M", "a"), ColOf("M", "b"));

  d.PressApply();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(window.resized, 1);
  EXPECT_EQ(Order("Site"), (std::vector<std::string>{"c", "a", "b", margin}));
  EXPECT_TRUE(window.Engine().Factor->Item("Site")->Level->Item("b")->Excluded);
  // The table in the new order: c before a; b neither shown nor counted in the margin.
  EXPECT_LT(ColOf("M", "c"), ColOf("M", "a"));
  EXPECT_EQ(ColOf("M", "b"), -1);
  EXPECT_EQ(window.Shown({{"Sex", "M"}, {"Site", margin}, {"Summary", "Sum Yield"}}), "14");  // 1 + 2 + 5 + 6

  // The statistics factor: no Exclude column.
  d.Control("CboFactor").SetFocus();  // the user goes from Apply to the factors
  d.Choose("CboFactor", "Summary");
  EXPECT_TRUE(g.ColHidden(1));
  // Reordering Sex, then choosing another factor: OK stores nothing for Sex.
  d.Choose("CboFactor", "Sex");
  DragGridRow(FormGrid(dialogue), 2, 1);
  EXPECT_EQ(Column(dialogue, 0), (std::vector<std::string>{"F", "M", margin}));
  d.Choose("CboFactor", "Site");
  // The grid shows Site as applied: OK has nothing more to store and closes.
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(Order("Sex"), (std::vector<std::string>{"M", "F", margin}));
  EXPECT_EQ(window.resized, 1);
}

TEST_F(LevelOrderForm, OkStoresTheFactorTheGridShows) {
  const std::string margin = window.Engine().MarginName;
  Dialogue dialogue(kLevelOrderForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("CboFactor", "Site");
  DragGridRow(FormGrid(dialogue), 2, 1);
  ClickGridCell(FormGrid(dialogue), 1, 2);  // b: not visible
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(Order("Site"), (std::vector<std::string>{"b", "a", "c", margin}));
  EXPECT_TRUE(window.Engine().Factor->Item("Site")->Level->Item("b")->Hidden);
  EXPECT_EQ(Order("Sex"), (std::vector<std::string>{"M", "F", margin}));
  EXPECT_EQ(window.resized, 1);
}

TEST_F(LevelOrderForm, CancelKeepsTheOrder) {
  Dialogue dialogue(kLevelOrderForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  DragGridRow(FormGrid(dialogue), 2, 1);
  ClickGridCell(FormGrid(dialogue), 1, 2);
  d.PressCancel();
  EXPECT_EQ(Order("Sex"), (std::vector<std::string>{"M", "F", window.Engine().MarginName}));
  EXPECT_FALSE(window.Engine().Factor->Item("Sex")->Level->Item("F")->Hidden);
  EXPECT_EQ(window.resized, 0);
}

}  // namespace
}  // namespace tolvar::dialogues::tables
