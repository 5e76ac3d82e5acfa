// The Factor level sorting form over a stand-in table window: the factors offered, the grid of
// the other factors with their default levels, a level picked in the grid, and OK handing the
// window its sort (factor, the level of every factor, direction); Cancel sorts nothing; the
// factor and the direction come back at the next opening.

#include <gtest/gtest.h>

#include <QComboBox>

#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/sort/sort_factor_form.h"
#include "frontend/dialogues/tables/tests/dialogue_tables.h"
#include "frontend/tables/engine/statistics.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using tables::testing::FormGrid;
using tables::testing::StandInWindow;
using Levels = std::vector<std::pair<std::string, std::string>>;

// The grid's rows below its header as (factor, level).
Levels GridRows(const Dialogue& dialogue) {
  const grid::GridModel& g = FormGrid(dialogue).Model();
  Levels rows;
  for (std::int32_t r = 1; r < g.Rows(); ++r) rows.emplace_back(g.TextMatrix(r, 0), g.TextMatrix(r, 1));
  return rows;
}

// Picks `level` in the level cell of grid row `row` as the user does: the cell's editor offers
// the levels of the row's factor. Unless `leaveOpen`, the edit is then finished as Enter does.
void PickLevel(const Dialogue& dialogue, std::int32_t row, const std::string& level, bool leaveOpen = false) {
  ui::FlexGrid& grid = FormGrid(dialogue);
  grid.Model().SetRow(row);
  grid.Model().SetCol(1);
  ASSERT_TRUE(grid.EditCell());
  auto* combo = qobject_cast<QComboBox*>(grid.View().Editor());
  ASSERT_NE(combo, nullptr);
  const int index = combo->findText(QString::fromStdString(level));
  ASSERT_GE(index, 0) << level;
  combo->setCurrentIndex(index);
  if (!leaveOpen) ASSERT_TRUE(grid.FinishEditing(true));
}

class SortFactorForm : public ::testing::Test {
 protected:
  void SetUp() override {
    tables::testing::LayOutSmallTable(window.table, {tolvar::tables::kSum, tolvar::tables::kMean});
    // The saved choices come back for the worksheet they were made with.
    bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"Sex", 12, 0, worksheet::kFactor}}), "crops.wor");
  }
  DialogueBench bench;
  StandInWindow window;
};

TEST_F(SortFactorForm, OkHandsTheWindowItsSort) {
  const std::string margin = window.Engine().MarginName;
  Dialogue dialogue(kSortFactorForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Sort Table by Factor");
  auto& factors = dynamic_cast<ui::ComboBox&>(d.Control("cboFactor"));
  ASSERT_EQ(factors.ListCount(), 3);
  EXPECT_EQ(factors.List(2), "Summary");
  EXPECT_EQ(d.Text("cboFactor"), "Sex");
  EXPECT_EQ(d.Text("optAscending"), "1");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_EQ(FormGrid(dialogue).Model().TextMatrix(0, 0), "Factor");
  EXPECT_EQ(FormGrid(dialogue).Model().TextMatrix(0, 1), "Level");
  // Read at the margin, or at the first statistic, which has none.
  EXPECT_EQ(GridRows(dialogue), (Levels{{"Site", margin}, {"Summary", "Sum Yield"}}));

  // The sorted factor leaves the grid; the other comes back with its default level.
  d.Choose("cboFactor", "Site");
  EXPECT_EQ(GridRows(dialogue), (Levels{{"Sex", margin}, {"Summary", "Sum Yield"}}));
  PickLevel(dialogue, 2, "Mean Yield");
  PickLevel(dialogue, 1, "F");
  EXPECT_EQ(GridRows(dialogue), (Levels{{"Sex", "F"}, {"Summary", "Mean Yield"}}));
  d.Tick("optDescending");
  d.SaveScreenshot("dlg_SortFactor");
  EXPECT_TRUE(window.sorts.empty());  // nothing sorted before OK

  EXPECT_TRUE(window.cancelled);
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_FALSE(window.cancelled);
  ASSERT_EQ(window.sorts.size(), 1u);
  EXPECT_EQ(window.sorts[0].factor, "Site");
  EXPECT_EQ(window.sorts[0].levels, (Levels{{"Sex", "F"}, {"Site", margin}, {"Summary", "Mean Yield"}}));
  EXPECT_EQ(window.sorts[0].sortType, 1);

  // Opened again: the factor and the direction come back, the level choices do not.
  d.Open();
  EXPECT_EQ(d.Text("cboFactor"), "Site");
  EXPECT_EQ(d.Text("optDescending"), "1");
  EXPECT_EQ(GridRows(dialogue), (Levels{{"Sex", margin}, {"Summary", "Sum Yield"}}));
  d.Tick("optAscending");
  d.PressOk();
  ASSERT_EQ(window.sorts.size(), 2u);
  EXPECT_EQ(window.sorts[1].levels, (Levels{{"Sex", margin}, {"Site", margin}, {"Summary", "Sum Yield"}}));
  EXPECT_EQ(window.sorts[1].sortType, 0);
}

// OK takes the level still in the cell's open editor, as it takes one whose edit Enter finished.
TEST_F(SortFactorForm, OkTakesALevelPickedButNotYetEntered) {
  const std::string margin = window.Engine().MarginName;
  Dialogue dialogue(kSortFactorForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboFactor", "Site");
  PickLevel(dialogue, 1, "F", /*leaveOpen=*/true);
  ASSERT_TRUE(FormGrid(dialogue).IsEditing());
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  ASSERT_EQ(window.sorts.size(), 1u);
  EXPECT_EQ(window.sorts[0].levels, (Levels{{"Sex", "F"}, {"Site", margin}, {"Summary", "Sum Yield"}}));
}

TEST_F(SortFactorForm, HiddenFactorsUnknownNamesAndCancel) {
  const std::string margin = window.Engine().MarginName;
  window.Engine().Factor->Item("Sex")->Hidden = true;
  Dialogue dialogue(kSortFactorForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  // A hidden factor is offered neither as the factor nor in the grid, but read at its margin.
  auto& factors = dynamic_cast<ui::ComboBox&>(d.Control("cboFactor"));
  ASSERT_EQ(factors.ListCount(), 2);
  EXPECT_EQ(factors.List(0), "Site");
  d.Choose("cboFactor", "Site");
  EXPECT_EQ(GridRows(dialogue), (Levels{{"Summary", "Sum Yield"}}));
  // No factor: OK disabled.
  d.SetText("cboFactor", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("cboFactor", "site");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.PressCancel();
  EXPECT_TRUE(window.sorts.empty());
  EXPECT_TRUE(window.cancelled);

  Dialogue again(kSortFactorForm, bench.With(window));
  DialogueDriver d2(again);
  d2.Open();
  d2.SetText("cboFactor", "Rain");  // no factor of the table: OK sorts nothing and closes
  d2.PressOk();
  EXPECT_FALSE(d2.IsOpen());
  EXPECT_FALSE(window.cancelled);
  EXPECT_TRUE(window.sorts.empty());
  Dialogue third(kSortFactorForm, bench.With(window));
  DialogueDriver d3(third);
  d3.Open();
  // A level picked for a factor whose row the next factor's grid fills anew stays picked: the
  // grid shows it, and the sort reads it.
  PickLevel(third, 2, "Mean Yield");
  d3.Choose("cboFactor", "Site");
  EXPECT_EQ(GridRows(third), (Levels{{"Summary", "Mean Yield"}}));
  d3.PressOk();
  ASSERT_EQ(window.sorts.size(), 1u);
  EXPECT_EQ(window.sorts[0].levels, (Levels{{"Sex", margin}, {"Site", margin}, {"Summary", "Mean Yield"}}));
}

// The levels picked in the grid stay picked while the dialogue is open, whatever factor is sorted
// meanwhile: the grid shows each factor's pick, not its default, and OK reads every pick, also
// the one of the factor now sorted, whose row the grid no longer has.
TEST_F(SortFactorForm, LevelsPickedStayPickedWhenTheSortedFactorChanges) {
  const std::string margin = window.Engine().MarginName;
  Dialogue dialogue(kSortFactorForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  ASSERT_EQ(GridRows(dialogue), (Levels{{"Site", margin}, {"Summary", "Sum Yield"}}));
  PickLevel(dialogue, 1, "b");
  PickLevel(dialogue, 2, "Mean Yield");
  const struct {
    const char* sorted;
    Levels grid;
  } kSteps[] = {
      {"Site", {{"Sex", margin}, {"Summary", "Mean Yield"}}},
      {"Summary", {{"Sex", margin}, {"Site", "b"}}},
      {"Sex", {{"Site", "b"}, {"Summary", "Mean Yield"}}},
      {"Site", {{"Sex", margin}, {"Summary", "Mean Yield"}}},
  };
  for (const auto& step : kSteps) {
    d.Choose("cboFactor", step.sorted);
    EXPECT_EQ(GridRows(dialogue), step.grid) << step.sorted;
  }
  PickLevel(dialogue, 1, "F");
  d.Choose("cboFactor", "Summary");
  EXPECT_EQ(GridRows(dialogue), (Levels{{"Sex", "F"}, {"Site", "b"}}));
  d.SaveScreenshot("dlg_SortFactor_kept_picks");
  d.PressOk();
  ASSERT_EQ(window.sorts.size(), 1u);
  EXPECT_EQ(window.sorts[0].factor, "Summary");
  EXPECT_EQ(window.sorts[0].levels, (Levels{{"Sex", "F"}, {"Site", "b"}, {"Summary", "Mean Yield"}}));

  // Each opening starts with nothing picked.
  d.Open();
  d.Choose("cboFactor", "Sex");
  EXPECT_EQ(GridRows(dialogue), (Levels{{"Site", margin}, {"Summary", "Sum Yield"}}));
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::tables
