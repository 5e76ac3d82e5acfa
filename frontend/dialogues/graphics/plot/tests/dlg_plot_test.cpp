// The plot dialogue driven by the names of its controls: the lists that follow the Y list, By and
// Weights excluding each other, the legend rule, the settings grids (their pick lists, Enter and
// Tab), OK with no heading echoed and the X column left for the graph windows, and what the next
// opening brings back in the order the dialogue restores it.

#include "frontend/dialogues/graphics/plot/dlg_plot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::graphics {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// X1 to X3 and X4 "time" with 10 values, X5 "Site" a factor, X6 shorter; S1 holds text.
worksheet::Worksheet PlotSample() {
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(
      {{"", 10}, {"", 10}, {"", 10}, {"time", 10}, {"Site", 10, 0, worksheet::kFactor}, {"", 5}});
  ws.strings[0] = "dates";
  return ws;
}

std::vector<std::string> Items(DialogueDriver& d, std::string_view combo) {
  std::vector<std::string> items;
  for (const std::string& item : d.Items(combo))
    if (!item.empty()) items.push_back(item);
  return items;
}

class PlotDialogueTest : public ::testing::Test {
 protected:
  void ShowTab(int tab) { static_cast<ui::TabContainer&>(d.Control("TabOne")).SetCurrTab(tab); }
  ui::FlexGrid& Grid(int index) { return static_cast<ui::FlexGrid&>(d.Control("fg", index)); }
  // A grid's shown texts, row by row, below its heading.
  std::vector<std::string> Shown(int index) {
    const grid::GridModel& model = Grid(index).Model();
    std::vector<std::string> rows;
    for (std::int32_t r = 1; r < model.Rows(); ++r) {
      std::string row = model.DisplayedText(r, 0);
      for (std::int32_t c = 1; c < model.Cols(); ++c) row += "|" + model.DisplayedText(r, c);
      rows.push_back(row);
    }
    return rows;
  }
  std::pair<std::int32_t, std::int32_t> Cursor(int index) {
    return {Grid(index).Model().Row(), Grid(index).Model().Col()};
  }

  DialogueBench bench;
  dlg_Plot plot{bench.services};
  DialogueDriver d{plot};
};

TEST_F(PlotDialogueTest, ListsFollowTheYListAndByAndWeightsExcludeEachOther) {
  bench.OpenWorksheet(PlotSample(), "growth.wor");
  d.Open();
  EXPECT_EQ(plot.Caption(), "Plot");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_EQ(d.Text("chkLegend"), "2");
  EXPECT_EQ(d.Text("chkSymbol"), "1");
  EXPECT_FALSE(d.Usable("cboBy"));
  EXPECT_FALSE(d.Usable("cboWeight"));
  EXPECT_THAT(d.Items("lstYvar"), ElementsAre("X1", "X2", "X3", "X4(time)", "X5(Site)", "X6", "S1"));

  // The X, factor and weight lists offer the columns of the first Y column's length.
  d.SetText("txtYvar", "X1-X2");
  EXPECT_THAT(Items(d, "cboXvar"), ElementsAre("X3", "X4(time)", "X5(Site)"));
  EXPECT_THAT(Items(d, "cboOYvar"), ElementsAre("X3", "X4(time)", "X5(Site)", "X6"));
  EXPECT_EQ(d.Text("chkLegend"), "1");  // two Y columns
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_THAT(Items(d, "cboWeight"), ElementsAre("X3", "X4(time)", "X5(Site)"));
  EXPECT_THAT(Items(d, "cboBy"), ElementsAre("X5(Site)"));
  d.Choose("cboXvar", "X4(time)");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("txtYvar", "X1, X2");  // the lists leave out the X column chosen
  EXPECT_THAT(Items(d, "cboWeight"), ElementsAre("X3", "X5(Site)"));

  d.Tick("chkBy");
  EXPECT_TRUE(d.Usable("cboBy"));
  d.Tick("chkWeight");
  EXPECT_EQ(d.Text("chkBy"), "0");
  EXPECT_FALSE(d.Usable("cboBy"));
  EXPECT_TRUE(d.Usable("cboWeight"));
  d.Tick("chkBy");
  EXPECT_EQ(d.Text("chkWeight"), "0");
  EXPECT_FALSE(d.Usable("cboWeight"));

  // The legend: one Y column unticks it, a factor chosen under By ticks it again.
  d.SetText("txtYvar", "X1");
  EXPECT_EQ(d.Text("chkLegend"), "0");
  d.Choose("cboBy", "X5(Site)");
  EXPECT_EQ(d.Text("chkLegend"), "1");
  d.Untick("chkBy");
  EXPECT_EQ(d.Text("chkLegend"), "0");

  // A string plots over the X-axis range when no X column is given.
  d.SetText("txtYvar", "S1");
  d.SetText("cboXvar", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  ShowTab(2);
  d.SetText("txtXaxisL", "0");
  d.SetText("txtXaxisH", "10");
  EXPECT_TRUE(d.Usable("cmdOkay"));

  // The overlay's X list offers the columns of its Y column's length that no other box names;
  // both grids get its row.
  ShowTab(0);
  d.SetText("txtYvar", "X1");
  d.SetText("cboXvar", "X2");
  d.Choose("cboOYvar", "X6");
  EXPECT_THAT(Items(d, "cboOXvar"), IsEmpty());
  d.Choose("cboOYvar", "X3");
  EXPECT_THAT(Items(d, "cboOXvar"), ElementsAre("X4(time)"));  // X5 is still the hidden factor
  EXPECT_THAT(Shown(0), ElementsAre("X1|Normal|Solid|Red", "X3|Normal|Solid|Green"));
  EXPECT_THAT(Shown(1), ElementsAre("X1|Solid Circle|2|Dark Red", "X3|Solid Diamond|2|Dark Green"));
  d.PressCancel();
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
}

TEST_F(PlotDialogueTest, EnterAndTabMoveThroughTheGridsCellsAndKeepAChosenValue) {
  bench.OpenWorksheet(PlotSample());
  d.Open();
  d.SetText("txtYvar", "X1-X2");
  ShowTab(1);
  ui::FlexGrid& lines = Grid(0);
  lines.Model().Select(1, 1, 1, 1);
  QWidget* view = &lines.View();
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(Cursor(0), std::pair(2, 1));
  QTest::keyClick(view, Qt::Key_Return);  // the last row: to the top of the next column
  EXPECT_EQ(Cursor(0), std::pair(1, 2));
  QTest::keyClick(view, Qt::Key_Tab);
  EXPECT_EQ(Cursor(0), std::pair(1, 3));
  QTest::keyClick(view, Qt::Key_Tab);  // the last column: to the start of the next row
  EXPECT_EQ(Cursor(0), std::pair(2, 1));

  // Enter in an open pick list keeps the chosen type's number and moves on.
  ASSERT_TRUE(lines.EditCell());
  auto* combo = qobject_cast<QComboBox*>(lines.View().Editor());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentText(), "Normal");
  d.SaveScreenshot("dlg_Plot_pick_list");
  combo->setCurrentIndex(combo->findText("Vertical"));
  QTest::keyClick(combo, Qt::Key_Return);
  EXPECT_FALSE(lines.IsEditing());
  EXPECT_EQ(lines.Model().TextMatrix(2, 1), "2");
  EXPECT_EQ(lines.Model().DisplayedText(2, 1), "Vertical");
  EXPECT_EQ(Cursor(0), std::pair(1, 2));
  d.PressCancel();
}

TEST_F(PlotDialogueTest, OkSendsTheGridsAndTheNextOpeningRestoresThemAfterTheLists) {
  bench.OpenWorksheet(PlotSample());
  d.Open();
  d.SetText("txtYvar", "X1-X2");
  d.Choose("cboXvar", "X4(time)");
  d.Tick("chkLine");
  d.Untick("chkLegend");  // the user's choice over the legend rule's
  ShowTab(1);
  Grid(1).Model().SetTextMatrix(1, 1, "7");
  Grid(0).Model().SetTextMatrix(2, 2, "3");
  d.Choose("cboBack", "Gray");
  ShowTab(3);
  d.SetText("txtTitle", "Growth");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("LINe X1 1 1 1\r\nLINe X2 1 3 2\r\nSYMbol X1 7 2 9\r\nSYMbol X2 12 2 10\r\nCOL;GRA 8 1\r\n"
                          "PLOt X1-X2 'time';NOL;TITle\"Growth\"\r\n"));
  EXPECT_EQ(bench.output.Text(), "");  // no heading
  EXPECT_EQ(bench.program.Exchange().plotXColumn, "X4(time)");

  // The Y list rebuilds the grids and ticks the legend box before the saved legend, symbol and
  // line boxes come back; then the saved settings go back into the grids.
  d.Open();
  EXPECT_EQ(d.Text("txtYvar"), "X1-X2");
  EXPECT_EQ(d.Text("chkLegend"), "0");
  EXPECT_EQ(d.Text("chkLine"), "1");
  EXPECT_EQ(d.Text("cboBack"), "Bright White");  // the colours are not kept
  EXPECT_THAT(Shown(1), ElementsAre("X1|Square|2|Dark Red", "X2|Solid Diamond|2|Dark Green"));
  EXPECT_EQ(Grid(0).Model().DisplayedText(2, 2), "Dotted");

  // A new Y list starts the grids afresh; Reset writes the saved settings into the rows there are.
  d.SetText("txtYvar", "X3");
  EXPECT_THAT(Shown(1), ElementsAre("X3|Solid Circle|2|Dark Red"));
  d.PressReset();
  EXPECT_EQ(d.Text("txtYvar"), "X1-X2");
  EXPECT_THAT(Shown(1), ElementsAre("X1|Square|2|Dark Red", "X2|Solid Diamond|2|Dark Green"));
  d.PressCancel();
}

TEST_F(PlotDialogueTest, ARefusalSendsNothingAndKeepsTheDialogueOpen) {
  bench.OpenWorksheet(PlotSample());
  d.Open();
  d.SetText("txtYvar", "X1");
  d.SetText("cboXvar", "X2;QUIt");
  bench.prompts.Answer(ui::Reply::Ok, "The X-variable cannot contain \":\" or \";\" outside a name in apostrophes");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(bench.program.Exchange().plotXColumn, "");
  d.PressCancel();
}

// A refused box on a page behind another comes to the front with the focus: an axis end typed
// on Axes while Titles shows, a symbol size typed in the Styles grid while General shows.
TEST_F(PlotDialogueTest, ARefusedBoxOnAPageBehindComesToTheFrontWithTheFocus) {
  bench.OpenWorksheet(PlotSample());
  d.Open();
  d.SetText("txtYvar", "X1");
  d.Choose("cboXvar", "X2");
  ShowTab(2);
  d.SetText("txtXaxisL", "abc");
  d.SetText("txtXaxisH", "10");
  ShowTab(3);
  d.Control("txtTitle").SetFocus();
  bench.prompts.Answer(ui::Reply::Ok, "The low end of the X-axis must be a number");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(static_cast<ui::TabContainer&>(d.Control("TabOne")).CurrTab(), 2);
  EXPECT_TRUE(d.Control("txtXaxisL").HasFocus());
  d.SaveScreenshot("dlg_Plot_refused_axis");

  d.SetText("txtXaxisL", "0");
  ShowTab(1);
  Grid(1).Model().SetTextMatrix(1, 2, "big");
  ShowTab(0);
  bench.prompts.Answer(ui::Reply::Ok, "The symbol size of X1 must be a number");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(static_cast<ui::TabContainer&>(d.Control("TabOne")).CurrTab(), 1);
  EXPECT_EQ(Cursor(1), std::pair(1, 2));
  EXPECT_TRUE(Grid(1).HasFocus());

  Grid(1).Model().SetTextMatrix(1, 2, "");  // an empty size goes as it stands
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("LINe X1\r\nSYMbol X1 11  9\r\nPLOt X1 X2;XAX 0 10;NOL"));
}

// Every tab, as it opens and with every box ticked, overlaps nothing and fits every caption.
TEST_F(PlotDialogueTest, NoControlOverlapsAnotherOnAnyTab) {
  bench.OpenWorksheet(PlotSample());
  d.Open();
  d.SetText("txtYvar", "X1-X3");
  d.Choose("cboXvar", "X4(time)");
  d.Choose("cboOYvar", "X6");
  d.SetText("txtHref", "5");
  static constexpr const char* kTabs[] = {"General", "Styles", "Axes", "Titles"};
  for (int tab = 0; tab < 4; ++tab) {
    ShowTab(tab);
    if (tab == 3) d.SetText("txtTitle", "Growth of the trees in May");
    d.SaveScreenshot(std::string("dlg_Plot_") + kTabs[tab]);
  }
  EXPECT_THAT(ui::test::LayoutFindings(plot), IsEmpty());
  ui::test::TickEveryBox(plot);
  EXPECT_THAT(ui::test::LayoutFindings(plot), IsEmpty());
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
