// The plot dialogues' commands end to end: the stand-in `tlvstart` restates BOX, FPLot and ROSe
// over a real transfer folder, the link hands each message to the graph windows, and each opens
// a window with the chart drawn from the worksheet the server has open, read as the worksheet
// window reads it.

#include <gtest/gtest.h>

#include <memory>

#include "frontend/core/link/tests/link_test_support.h"
#include "frontend/graphs/window/frm_graph.h"
#include "frontend/graphs/window/graph_windows.h"
#include "frontend/worksheet/model/column_source.h"
#include "frontend/worksheet/model/tests/model_test_support.h"
#include "frontend/worksheet/model/worksheet_view.h"
#include "platform/ui/testing/empty_main_frame.h"
#include "platform/ui/testing/scripted_prompts.h"

namespace tolvar::graphs {
namespace {

// Twelve rows: three measurements, a wind direction, the factors Speed (Low, High), X6 (three
// levels) and Site (two), and Yield.
constexpr const char* kWorksheetCommands =
    "CREate @plots.wor;COL 10 100;LAB 3 10\r\n"
    "ENTer X1;DATa 5 7 6 9 8 4 3 6 2 5 7 8\r\n"
    "ENTer X2;DATa 15 17 16 19 18 14 13 16 12 15 17 18\r\n"
    "ENTer X3;DATa 1 2 3 4 5 6 7 8 9 10 11 12\r\n"
    "ENTer X4;DATa 0 10 95 100 185 190 275 280 355 20 170 260\r\n"
    "ENTer X5;DATa 1 1 1 1 1 1 2 2 2 2 2 2\r\n"
    "ENTer X6;DATa 1 1 2 2 3 3 1 1 2 2 3 3\r\n"
    "ENTer X7;DATa 1 2 1 2 1 2 1 2 1 2 1 2\r\n"
    "ENTer X8;DATa 3 4 5 6 7 8 9 10 11 12 13 14\r\n"
    "ENTer L1;DATa Low High\r\n"
    "ENTer L2;DATa North South\r\n"
    "FACtor X5 L1\r\nFACtor X6 3\r\nFACtor X7 L2\r\n"
    "NAMe X5 'Speed' X7 'Site' X8 'Yield'";

class DataChartEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_.Show();
    family_ = std::make_unique<GraphWindowFamily>(GraphWindowServices{
        frame_, prompts_, [] { return nullptr; }, {}, {},
        [](ui::Form& window, int, bool) { window.Move(0, 0, 9000, 6000); }, {}, {}, [] { return std::string(); },
        {}, {}, {}, {}, [this]() -> const worksheet::WorksheetView* { return &view_; },
        [this]() -> const worksheet::ColumnSource* { return &columns_; }});
    harness_ = std::make_unique<link::test::LinkHarness>(link::test::HarnessOptions{.prompts = &prompts_, .graphs = family_.get()});
    harness_->StartAndWaitReady();
    harness_->Run(kWorksheetCommands);
    ASSERT_EQ(harness_->log.OutputText().find("Error"), std::string::npos) << harness_->log.OutputText();
    ASSERT_FALSE(harness_->link->CurrentWorksheetPath().empty());
    host_.currentPath = harness_->link->CurrentWorksheetPath();
    model_.ReadCurrent(host_.currentPath, host_.currentPath, false);
  }
  void TearDown() override {
    harness_.reset();
    family_.reset();
    EXPECT_EQ(prompts_.Unanswered(), 0u);
  }
  // The window the command opened.
  frmGraph& Plotted(const std::string& command) {
    const std::size_t before = family_->Windows().size();
    harness_->Run(command);
    EXPECT_EQ(family_->Windows().size(), before + 1) << command << "\n" << harness_->log.OutputText();
    if (family_->Windows().size() != before + 1) throw std::runtime_error("no window");
    frmGraph& window = *family_->Windows().back();
    EXPECT_TRUE(window.IsShown());
    return window;
  }
  static std::vector<std::string> Titles(const Chart& chart) {
    std::vector<std::string> titles;
    for (const Series& s : chart.series) titles.push_back(s.title);
    return titles;
  }

  ui::test::ScriptedPrompts prompts_;
  ui::test::EmptyMainFrame frame_;
  // The worksheet the server has open, read as the worksheet window reads it.
  worksheet::test::RecordingHost host_;
  worksheet::WorksheetWindowModel model_{host_};
  worksheet::WorksheetModelView view_{model_, host_};
  worksheet::WorksheetColumnSource columns_{model_};
  std::unique_ptr<GraphWindowFamily> family_;
  std::unique_ptr<link::test::LinkHarness> harness_;
};

TEST_F(DataChartEndToEnd, TheBoxPlotDialoguesCommandDrawsABoxForEveryGroup) {
  const frmGraph& window = Plotted("BOX X1-X3;BY X5X6;HIGh");
  EXPECT_EQ(window.Caption(), "Box Plot of X1, X3 by Speed and X6: Graph1");
  const Chart& chart = window.CurrentChart();
  // Levels of Speed, then of X6, then the columns: 2 x 3 x 3 boxes of two values each.
  ASSERT_EQ(chart.series.size(), 18u);
  for (const Series& s : chart.series) {
    EXPECT_EQ(s.kind, SeriesKind::BoxPlot);
    EXPECT_EQ(s.points.size(), 2u);
  }
  EXPECT_EQ(chart.series[0].title, "Low - 1");
  EXPECT_EQ(chart.series[3].title, "Low - 2");
  EXPECT_EQ(chart.series[17].title, "High - 3");
  // The first box: X1 of Low and level 1 (rows 1 and 2), ascending.
  EXPECT_EQ(chart.series[0].points[0].y, 5);
  EXPECT_EQ(chart.series[0].points[1].y, 7);
}

TEST_F(DataChartEndToEnd, TheSummaryChartsCommandDrawsAPieOfMeans) {
  const frmGraph& window = Plotted("FPLot 'Site';MEA'Yield';Pie");
  EXPECT_EQ(window.Caption(), "Graph1: Factor plot of Site");
  const Chart& chart = window.CurrentChart();
  ASSERT_EQ(chart.series.size(), 1u);
  const Series& pie = chart.series[0];
  EXPECT_EQ(pie.kind, SeriesKind::Pie);
  ASSERT_EQ(pie.points.size(), 2u);
  EXPECT_EQ(pie.points[0].label, "North");
  EXPECT_DOUBLE_EQ(pie.points[0].y, 8);  // 3, 5, ..., 13
  EXPECT_DOUBLE_EQ(pie.points[1].y, 9);
}

TEST_F(DataChartEndToEnd, TheWindroseDialoguesCommandDrawsAClassSeriesEach) {
  const frmGraph& window = Plotted("ROSe X4;BY X5(Speed);SEC 16");
  EXPECT_EQ(window.Caption(), "Graph1: Windrose of X4 by Speed");
  const Chart& chart = window.CurrentChart();
  EXPECT_EQ(Titles(chart), (std::vector<std::string>{"High", "Low"}));
  for (const Series& s : chart.series) {
    EXPECT_EQ(s.kind, SeriesKind::WindRose);
    EXPECT_EQ(s.points.size(), 16u * 3u);  // the centre and two edges of every sector
  }
  EXPECT_EQ(chart.foot.text, "12 observations");
}

}  // namespace
}  // namespace tolvar::graphs
