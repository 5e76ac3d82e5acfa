// The table window's chart dialogues over a table of R's warpbreaks: what they show at opening,
// the grid of the other factors following the category and By boxes, a level picked in the grid,
// OK showing the chart in a new graph window, Cancel showing none, a typed name that is no factor
// refused, and the saved values coming back at the next opening. With TOLVAR_SCREENSHOTS set,
// pictures of both dialogues (the charts': frontend/shell/tests/table_dialogues_test.cpp).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>

#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/graphs/graph_from_data_form.h"
#include "frontend/dialogues/tables/graphs/graph_from_summaries_form.h"
#include "frontend/dialogues/tables/tests/dialogue_tables.h"
#include "frontend/dialogues/tables/graphs/tests/warpbreaks_table.h"
#include "frontend/tables/engine/statistics.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using tables::testing::RecordingGraphWindows;
using tables::testing::WarpbreaksWindow;
using Rows = std::vector<std::pair<std::string, std::string>>;

Rows ChartGridRows(const Dialogue& dialogue) {
  const grid::GridModel& g = tables::testing::FormGrid(dialogue).Model();
  Rows rows;
  for (std::int32_t r = 1; r < g.Rows(); ++r) rows.emplace_back(g.TextMatrix(r, 0), g.TextMatrix(r, 1));
  return rows;
}

// The levels the Level cell of grid row `row` offers, and `level` picked there as the user does.
std::vector<std::string> PickChartLevel(const Dialogue& dialogue, std::int32_t row, const std::string& level) {
  ui::FlexGrid& grid = tables::testing::FormGrid(dialogue);
  grid.Model().SetRow(row);
  grid.Model().SetCol(1);
  EXPECT_TRUE(grid.EditCell());
  auto* combo = qobject_cast<QComboBox*>(grid.View().Editor());
  if (!combo) {
    ADD_FAILURE() << "no level list";
    return {};
  }
  std::vector<std::string> offered;
  for (int i = 0; i < combo->count(); ++i) offered.push_back(combo->itemText(i).toStdString());
  combo->setCurrentIndex(combo->findText(QString::fromStdString(level)));
  EXPECT_TRUE(grid.FinishEditing(true));
  return offered;
}

class TableChartForms : public ::testing::Test {
 protected:
  void SetUp() override {
    // The saved values come back for the worksheet they were made with.
    bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"breaks", 54},
                                                                  {"wool", 54, 0, worksheet::kFactor},
                                                                  {"tension", 54, 0, worksheet::kFactor}}),
                        "warpbreaks.wor");
  }
  DialogueServices& Services() {
    DialogueServices& services = bench.With(window);
    services.graphWindows = &graphs;
    return services;
  }
  DialogueBench bench;
  WarpbreaksWindow window{{tolvar::tables::kMean, tolvar::tables::kMedian}, true, /*withCount=*/true};
  RecordingGraphWindows graphs;
};

TEST_F(TableChartForms, DataChartFromTheGridsLevels) {
  const std::string all = window.Engine().MarginName;
  Dialogue dialogue(kGraphFromTableDataForm, Services());
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Create Graph from Table");
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), ::testing::IsEmpty());
  EXPECT_EQ(d.Text("cboCategory"), "wool");
  EXPECT_EQ(d.Text("cboCluster"), "");
  EXPECT_EQ(d.Text("cboChartType"), "Box plot");
  EXPECT_EQ(d.Text("chkOutliers"), "1");
  EXPECT_EQ(tables::testing::FormGrid(dialogue).Model().TextMatrix(0, 1), "Level");
  // The last statistic of breaks (the count is none).
  EXPECT_EQ(ChartGridRows(dialogue), (Rows{{"tension", all}, {"Summary", "Median breaks"}}));
  EXPECT_EQ(PickChartLevel(dialogue, 2, "Mean breaks"), (std::vector<std::string>{"Mean breaks", "Median breaks"}));

  // Connect means only with means.
  EXPECT_FALSE(d.Usable("chkConnectMeans"));
  d.Tick("chkMeans");
  EXPECT_TRUE(d.Usable("chkConnectMeans"));
  d.Tick("chkConnectMeans");
  ui::test::TickEveryBox(dialogue);
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), ::testing::IsEmpty());
  for (const char* box : {"chkNotches", "chkHoriz", "chkLine", "chkConnect", "chkProportion"}) d.Untick(box);

  // The By factor leaves the grid, and comes back with the level picked for it; a factor
  // without a margin goes back to its default.
  EXPECT_EQ(PickChartLevel(dialogue, 1, "M"), (std::vector<std::string>{"L", "M", "H", all}));
  d.SetText("cboCluster", "tension");
  EXPECT_EQ(ChartGridRows(dialogue), (Rows{{"Summary", "Median breaks"}}));
  d.SetText("cboCluster", "");
  EXPECT_EQ(ChartGridRows(dialogue), (Rows{{"tension", "M"}, {"Summary", "Median breaks"}}));
  PickChartLevel(dialogue, 2, "Mean breaks");
  d.SetText("cboCategory", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("cboCategory", "tension");
  d.SetText("cboCluster", "wool");
  d.SetText("txtTitle", "Warp breaks");
  d.SaveScreenshot("dlg_GraphFromTableData");

  // A typed name that names no factor is refused; the dialogue stays open.
  d.SetText("cboCluster", "loom");
  bench.prompts.Answer(ui::Reply::Ok, "The By factor must be one of the factors of the table, or empty");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_TRUE(graphs.shown.empty());
  d.SetText("cboCluster", "wool");

  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_FALSE(window.cancelled);
  ASSERT_EQ(graphs.shown.size(), 1u);
  const graphs::Chart& chart = graphs.shown[0].chart;
  EXPECT_EQ(graphs.shown[0].title, "Warp breaks");
  EXPECT_EQ(graphs.shown[0].legendFlag, 1);
  EXPECT_EQ(chart.bottom.title.text, "tension and wool");
  ASSERT_GE(chart.series.size(), 12u);
  EXPECT_EQ(chart.series[0].title, "A - L");
  EXPECT_EQ(chart.series[11].title, all + " - " + all);

  // Opened again: the values saved at OK, in their order, the title not among them.
  d.Open();
  EXPECT_EQ(d.Text("cboCategory"), "tension");
  EXPECT_EQ(d.Text("cboCluster"), "wool");
  EXPECT_EQ(d.Text("chkMeans"), "1");
  EXPECT_EQ(d.Text("chkConnectMeans"), "1");
  EXPECT_EQ(d.Text("txtTitle"), "");
  EXPECT_EQ(ChartGridRows(dialogue), (Rows{{"Summary", "Median breaks"}}));
  EXPECT_TRUE(window.cancelled);
  d.PressCancel();
  EXPECT_TRUE(window.cancelled);
  EXPECT_EQ(graphs.shown.size(), 1u);
}

TEST_F(TableChartForms, SummariesChartOfTheOpeningsDefaults) {
  const std::string all = window.Engine().MarginName;
  Dialogue dialogue(kGraphFromTableSummariesForm, Services());
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), ::testing::IsEmpty());
  EXPECT_EQ(d.Text("cboCategory"), "wool");
  EXPECT_EQ(d.Text("cboCluster"), "tension");
  EXPECT_EQ(d.Text("cboChartType"), "Bar");
  auto& types = dynamic_cast<ui::ComboBox&>(d.Control("cboChartType"));
  ASSERT_EQ(types.ListCount(), 4);
  EXPECT_EQ(ChartGridRows(dialogue), (Rows{{"Summary", "Mean breaks"}}));
  // Every statistic can be chosen here, the count too.
  EXPECT_EQ(PickChartLevel(dialogue, 1, "Median breaks"),
            (std::vector<std::string>{"Mean breaks", "Median breaks", "Count"}));
  d.SaveScreenshot("dlg_GraphFromTableSummaries");
  d.PressOk();
  ASSERT_EQ(graphs.shown.size(), 1u);
  const graphs::Chart& chart = graphs.shown[0].chart;
  ASSERT_EQ(chart.series.size(), 4u);
  EXPECT_EQ(chart.series[0].title, "L");
  EXPECT_EQ(chart.left.title.text, "Median breaks");
  EXPECT_EQ(chart.bottom.title.text, "wool");
  EXPECT_TRUE(chart.legend.visible);

  d.Open();
  d.Choose("cboChartType", "Line");
  d.SetText("cboCluster", "");
  EXPECT_EQ(ChartGridRows(dialogue), (Rows{{"tension", all}, {"Summary", "Mean breaks"}}));
  d.PressOk();
  ASSERT_EQ(graphs.shown.size(), 2u);
  EXPECT_EQ(graphs.shown[1].chart.series.size(), 1u);
  EXPECT_EQ(graphs.shown[1].legendFlag, 0);
  d.Open();
  EXPECT_EQ(d.Text("cboChartType"), "Line");
  EXPECT_EQ(d.Text("cboCluster"), "");
}

}  // namespace
}  // namespace tolvar::dialogues::tables
