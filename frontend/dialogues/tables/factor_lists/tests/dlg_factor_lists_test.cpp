// The Factor lists form over a stand-in table window: the grid of factors as it opens, clicks on
// its Yes/No cells, rows dragged (also with the mouse), Apply and OK laying the table out in the
// new arrangement, a refused order changing nothing, Cancel applying nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/frame/grid_mouse.h"
#include "frontend/dialogues/tables/factor_lists/factor_lists_form.h"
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

class FactorListsForm : public ::testing::Test {
 protected:
  void SetUp() override { tables::testing::LayOutSmallTable(window.table, {tolvar::tables::kSum}); }
  // The table window's grid rows of the cells of sex M at sites a and b.
  std::pair<std::int32_t, std::int32_t> RowsOfMAtAAndB() {
    std::int32_t ra = -1, rb = -1, c = 0;
    window.Engine().FindCell(window.table.fg, {{"Sex", "M"}, {"Site", "a"}, {"Summary", "Sum Yield"}}, ra, c);
    window.Engine().FindCell(window.table.fg, {{"Sex", "M"}, {"Site", "b"}, {"Summary", "Sum Yield"}}, rb, c);
    return {ra, rb};
  }
  DialogueBench bench;
  StandInWindow window;
};

TEST_F(FactorListsForm, DragClickAndApply) {
  Dialogue dialogue(kFactorListsForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Layout and inclusion of table factors and data ");
  EXPECT_EQ(d.Text("txtExplain"),
            "Drag the items to specify the factors for the rows and columns.\r\n"
            "Click on the Yes/No text to change what is to be included in the table.");
  EXPECT_EQ(dialogue.FindControl("cmdReset"), nullptr);  // no Reset
  const grid::GridModel& g = FormGrid(dialogue).Model();
  EXPECT_EQ(g.TextMatrix(0, 1), "Include");
  EXPECT_EQ(g.TextMatrix(0, 2), "Titles");
  // Sex in the rows; Site and the statistics in the columns.
  EXPECT_EQ(Column(dialogue, 0), (std::vector<std::string>{"   Row Factors", "Sex", "   Column Factors", "Site", "Summary"}));
  EXPECT_EQ(Column(dialogue, 1), (std::vector<std::string>{"", "Yes", "", "Yes", "Yes"}));
  EXPECT_TRUE(grid::ValueBool(g.Cell(grid::CellProperty::FontBold, 1, 0)));
  EXPECT_TRUE(grid::ValueBool(g.Cell(grid::CellProperty::FontBold, 3, 0)));
  // The statistics factor has no margin: its Include cell is yellow and does not switch.
  EXPECT_EQ(grid::ValueNumber(g.Cell(grid::CellProperty::BackColor, 5, 1)), 0x00FFFF);
  EXPECT_NE(grid::ValueNumber(g.Cell(grid::CellProperty::BackColor, 4, 1)), 0x00FFFF);
  EXPECT_EQ(Column(dialogue, 2), (std::vector<std::string>{"", "Yes", "", "Yes", "No"}));
  ClickGridCell(FormGrid(dialogue), 5, 1);
  ClickGridCell(FormGrid(dialogue), 5, 2);
  EXPECT_EQ(g.TextMatrix(5, 1), "Yes");
  EXPECT_EQ(g.TextMatrix(5, 2), "Yes");
  ClickGridCell(FormGrid(dialogue), 5, 2);
  ClickGridCell(FormGrid(dialogue), 3, 1);  // the separator: nothing
  EXPECT_EQ(g.TextMatrix(3, 1), "");
  ClickGridCell(FormGrid(dialogue), 2, 2);  // Sex's titles off
  // The header and the "   Row Factors" row never move, and nothing goes above them.
  DragGridRow(FormGrid(dialogue), 1, 3);
  DragGridRow(FormGrid(dialogue), 3, 1);
  DragGridRow(FormGrid(dialogue), 4, 0);
  EXPECT_EQ(Column(dialogue, 0), (std::vector<std::string>{"   Row Factors", "Sex", "   Column Factors", "Site", "Summary"}));
  // The separator down by one: Site becomes the last row factor.
  DragGridRow(FormGrid(dialogue), 3, 4);
  EXPECT_EQ(Column(dialogue, 0), (std::vector<std::string>{"   Row Factors", "Sex", "Site", "   Column Factors", "Summary"}));
  d.SaveScreenshot("dlg_TablesSetFactorLists");
  EXPECT_EQ(window.Engine().NumRowFactors, 1);  // nothing applied yet
  const auto [ra, rb] = RowsOfMAtAAndB();
  EXPECT_EQ(ra, rb);

  d.PressApply();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(window.resized, 1);
  ASSERT_EQ(window.Engine().NumRowFactors, 2);
  EXPECT_EQ(window.Engine().GetRowFactor(1), "Site");
  EXPECT_TRUE(window.Engine().Factor->Item("Sex")->HideTitles);
  const auto [ra2, rb2] = RowsOfMAtAAndB();  // the sites one below the other now
  EXPECT_LT(ra2, rb2);
  EXPECT_EQ(window.Shown({{"Sex", "M"}, {"Site", "b"}, {"Summary", "Sum Yield"}}), "7");

  // The separator dragged to the top: no row factor is left; refused, nothing changed.
  FormGrid(dialogue).SetFocus();  // the user goes from Apply to the grid
  DragGridRow(FormGrid(dialogue), 4, 2);
  EXPECT_EQ(Column(dialogue, 0), (std::vector<std::string>{"   Row Factors", "   Column Factors", "Sex", "Site", "Summary"}));
  ClickGridCell(FormGrid(dialogue), 3, 2);  // Sex's titles back on: not applied with a refused order
  bench.prompts.Answer(ui::Reply::Ok, "Could Not implement the given order.");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(window.Engine().NumRowFactors, 2);
  EXPECT_TRUE(window.Engine().Factor->Item("Sex")->HideTitles);
  EXPECT_EQ(window.resized, 1);
  // Sex above the separator again: OK applies and closes.
  DragGridRow(FormGrid(dialogue), 1, 2);  // refused: the "   Row Factors" row stays
  DragGridRow(FormGrid(dialogue), 3, 2);
  EXPECT_EQ(Column(dialogue, 0), (std::vector<std::string>{"   Row Factors", "Sex", "   Column Factors", "Site", "Summary"}));
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(window.Engine().NumRowFactors, 1);
  EXPECT_FALSE(window.Engine().Factor->Item("Sex")->HideTitles);
  EXPECT_EQ(window.resized, 2);
}

TEST_F(FactorListsForm, CancelAppliesNothing) {
  Dialogue dialogue(kFactorListsForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  ClickGridCell(FormGrid(dialogue), 2, 1);  // Sex's Include to "No"
  DragGridRow(FormGrid(dialogue), 3, 4);
  d.PressCancel();
  EXPECT_FALSE(window.Engine().Factor->Item("Sex")->Hidden);
  EXPECT_EQ(window.Engine().NumRowFactors, 1);
  EXPECT_EQ(window.resized, 0);
}

// The mouse on the grid: a press and release on a Yes/No cell switches it; a row's name pressed
// and released over another row drags it there.
TEST_F(FactorListsForm, TheMouseClicksAndDrags) {
  Dialogue dialogue(kFactorListsForm, bench.With(window));
  DialogueDriver d(dialogue);
  d.Open();
  dialogue.Show();
  ui::grid::FlexGridView& view = FormGrid(dialogue).View();
  const auto mouse = [&](QEvent::Type type, std::int32_t row, std::int32_t col) {
    const QPoint at = view.CellRect(row, col).center();
    QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
  };
  ASSERT_FALSE(view.CellRect(2, 2).isEmpty());
  mouse(QEvent::MouseButtonPress, 2, 2);
  mouse(QEvent::MouseButtonRelease, 2, 2);
  EXPECT_EQ(FormGrid(dialogue).Model().TextMatrix(2, 2), "No");
  mouse(QEvent::MouseButtonPress, 3, 0);
  mouse(QEvent::MouseButtonRelease, 4, 0);
  EXPECT_EQ(Column(dialogue, 0), (std::vector<std::string>{"   Row Factors", "Sex", "Site", "   Column Factors", "Summary"}));
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::tables
