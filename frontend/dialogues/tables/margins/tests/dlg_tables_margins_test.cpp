// The Margins form driven by the names of its controls over a stand-in table window: opening
// and choosing leave the table as it was, Apply and OK hide the chosen margins in the laid-out
// grid, Cancel keeps what an Apply did, and OK's view and choices come back at the next opening.

#include <gtest/gtest.h>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/margins/margins_form.h"
#include "frontend/dialogues/tables/margins/margins_command.h"
#include "frontend/dialogues/tables/tests/table_window_forms.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {
namespace {

using dialogues::testing::DialogueDriver;

class MarginsForm : public testing::TableWindowForm {
 protected:
  // Sex x Site in the rows: Site's margin within each sex, and Sex's margin by site, are inner
  // margins; the margin of both is the outer margin of the rows.
  testing::WindowWithTable window{{tolvar::tables::kMean, tolvar::tables::kSum}, 0};

  // The key of the factor's margin level.
  std::string MarginOf(const std::string& factor) {
    for (const auto& level : *window.Engine().Factor->Item(factor)->Level)
      if (level->IsMargin) return level->Name;
    ADD_FAILURE() << factor << " has no margin level";
    return {};
  }
  // Whether the cells of the margin of Sex (at Site a), of Site (for M) and of both show.
  std::array<bool, 3> MarginsShown() {
    return {!window.Hidden({{"Sex", MarginOf("Sex")}, {"Site", "a"}, {"Summary", "Mean Yield"}}),
            !window.Hidden({{"Sex", "M"}, {"Site", MarginOf("Site")}, {"Summary", "Mean Yield"}}),
            !window.Hidden({{"Sex", MarginOf("Sex")}, {"Site", MarginOf("Site")}, {"Summary", "Mean Yield"}})};
  }
};

TEST_F(MarginsForm, OnlyApplyAndOkChangeTheTable) {
  EXPECT_EQ(MarginsShown(), (std::array<bool, 3>{true, true, true}));
  const testing::TableState before = testing::StateOf(window);
  Dialogue dialogue(kMarginsForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Margins");
  EXPECT_EQ(d.Text("OptDisplay", 0), "1");
  EXPECT_EQ(d.Text("optMargin", 1), "1");  // "Outside"
  EXPECT_FALSE(testing::GridOf(dialogue).Visible());
  EXPECT_FALSE(d.Usable("chkRowMargins"));
  d.Tick("optMargin", 2);  // "None": nothing happens before Apply
  EXPECT_EQ(testing::StateOf(window), before);
  d.PressCancel();
  EXPECT_EQ(testing::StateOf(window), before);
  EXPECT_EQ(window.resized, 0);

  struct Case {
    int option;
    std::array<bool, 3> shown;  // Sex's margin, Site's margin, the corner
  };
  const Case cases[] = {{2, {false, false, false}}, {1, {false, false, true}}, {0, {true, true, true}}};
  for (const Case& c : cases) {
    d.Open();
    d.Tick("optMargin", c.option);
    d.PressApply();
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(MarginsShown(), c.shown) << "option " << c.option;
    const testing::TableState applied = testing::StateOf(window);
    d.PressCancel();  // what Apply did stays
    EXPECT_EQ(testing::StateOf(window), applied);
  }
  EXPECT_EQ(window.resized, 3);
}

TEST_F(MarginsForm, DetailedViewAndTheValuesOkSaves) {
  Dialogue dialogue(kMarginsForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("OptDisplay", 1);
  EXPECT_TRUE(testing::GridOf(dialogue).Visible());
  EXPECT_FALSE(d.Usable("optMargin", 0));
  EXPECT_EQ(d.Text("chkRowMargins"), "1");
  EXPECT_EQ(d.Text("chkColMargins"), "1");
  grid::GridModel& grid = testing::GridOf(dialogue).Model();
  EXPECT_EQ(grid.TextMatrix(0, 1), "Visible Inner Margins");
  ASSERT_EQ(MarginGridRows(dialogue.CurrentValues()), (std::vector<MarginRow>{{"Sex", true}, {"Site", true}}));
  // The space bar flips the cursor's cell, never the header.
  grid.Select(2, 1, 2, 1);
  ui::KeyArgs space{ui::kKeySpace, 0};
  testing::GridOf(dialogue).OnKeyDown(space);
  EXPECT_EQ(grid.TextMatrix(2, 1), "False");
  grid.Select(0, 1, 0, 1);
  testing::GridOf(dialogue).OnKeyDown(space);
  EXPECT_EQ(grid.TextMatrix(0, 1), "Visible Inner Margins");
  d.Untick("chkRowMargins");
  d.SaveScreenshot("dlg_TablesMargins");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_TRUE(window.Engine().HideRowOuterMargins);
  EXPECT_FALSE(window.Engine().HideColumnOuterMargins);
  EXPECT_FALSE(window.Engine().Factor->Item("Sex")->IsMarginHidden());
  EXPECT_TRUE(window.Engine().Factor->Item("Site")->IsMarginHidden());
  EXPECT_EQ(MarginsShown(), (std::array<bool, 3>{true, false, false}));

  // A new dialogue (the window makes one per opening): the saved view and checks, the grid as
  // the engine holds it; opening changes nothing.
  const testing::TableState after = testing::StateOf(window);
  Dialogue again(kMarginsForm, bench.With(window));
  DialogueDriver d2(again);
  d2.Open();
  EXPECT_EQ(d2.Text("OptDisplay", 1), "1");
  EXPECT_TRUE(testing::GridOf(again).Visible());
  EXPECT_EQ(d2.Text("chkRowMargins"), "0");
  EXPECT_EQ(MarginGridRows(again.CurrentValues()), (std::vector<MarginRow>{{"Sex", true}, {"Site", false}}));
  EXPECT_EQ(testing::StateOf(window), after);
  d2.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::tables
