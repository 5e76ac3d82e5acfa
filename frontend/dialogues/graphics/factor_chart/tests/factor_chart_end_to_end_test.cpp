// Graphics > Summary Chart against the stand-in server over a real transfer folder: the
// recorder holds the dialogue's command byte for byte, and the server's restatement opens a
// graph window with the chart, drawn from the worksheet the server has open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "frontend/dialogues/graphics/tests/graph_world.h"

namespace tolvar::dialogues::graphics {
namespace {

using dialogues::testing::DialogueDriver;

using FactorChartEndToEnd = GraphWorld;

TEST_F(FactorChartEndToEnd, TheMeanOfAColumnBySpeedIsRecordedAndDrawnAsBars) {
  const std::unique_ptr<ui::Form> dialogue = FromMenu("mnuGraphicsSummaryChart", "dlg_SummaryChart");
  ASSERT_TRUE(dialogue);
  DialogueDriver d(*dialogue);
  d.Open();
  d.Choose("cboCategory", "X5(Speed)");
  d.Choose("cboData", "X1");
  d.Tick("chkBy");
  d.Choose("cboCluster", "X6");
  d.SetText("txtTitle", "Mean of X1");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  world_->WaitForServer();

  EXPECT_THAT(Recorded(), ::testing::EndsWith("NAMe X5 'Speed'\r\n\r\nFPLot 'Speed';BY X6;MEAX1;Bar;TIT \"Mean of X1\"\r\n\r\n"));
  EXPECT_THAT(world_->harness.log.OutputText(), ::testing::Not(::testing::HasSubstr("Summary Chart")));
  ASSERT_EQ(graphs_->Windows().size(), 1u) << world_->harness.log.OutputText();
  const graphs::frmGraph& window = *graphs_->Windows().back();
  EXPECT_TRUE(window.IsShown());
  EXPECT_EQ(window.Caption(), "Graph1: Factor plot of Speed");
  const graphs::Chart& chart = window.CurrentChart();
  EXPECT_EQ(chart.title.text, "Mean of X1");
  // A bar series for each level of Speed, a bar in it for each level of X6: the means of X1.
  struct Bars {
    const char* title;
    std::vector<double> means;
  };
  const Bars expected[] = {{"Low", {6, 7.5, 6}}, {"High", {4.5, 3.5, 7.5}}};
  ASSERT_EQ(chart.series.size(), 2u);
  for (std::size_t at = 0; at < 2; ++at) {
    const graphs::Series& s = chart.series[at];
    EXPECT_EQ(s.kind, graphs::SeriesKind::Bar);
    EXPECT_EQ(s.title, expected[at].title);
    std::vector<double> means;
    std::vector<std::string> labels;
    for (const graphs::ChartPoint& p : s.points) {
      means.push_back(p.y);
      labels.push_back(p.label);
    }
    EXPECT_EQ(means, expected[at].means) << s.title;
    EXPECT_THAT(labels, ::testing::ElementsAre("1", "2", "3")) << s.title;
  }
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
