// Graphics > Boxplot and Dotplot against the stand-in server over a real transfer folder: the
// recorder holds the dialogue's command byte for byte, and the server's restatement opens a
// graph window with a box or a row of dots for every group, drawn from the worksheet the server
// has open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "frontend/dialogues/graphics/tests/graph_world.h"

namespace tolvar::dialogues::graphics {
namespace {

using dialogues::testing::DialogueDriver;

using BoxPlotEndToEnd = GraphWorld;

TEST_F(BoxPlotEndToEnd, ThreeColumnsByTwoFactorsAreRecordedAndDrawnAsABoxForEveryGroup) {
  const std::unique_ptr<ui::Form> dialogue = FromMenu("mnuGraphicsBoxplot", "dlg_Boxplot");
  ASSERT_TRUE(dialogue);
  DialogueDriver d(*dialogue);
  d.Open();
  d.SetText("txtData", "X1-X3");
  d.Tick("chkBy");
  d.Choose("cboBy", "X5(Speed)");
  d.Tick("chkBy2");
  d.Choose("cboBy2", "X6");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  world_->WaitForServer();

  EXPECT_THAT(Recorded(), ::testing::EndsWith("NAMe X5 'Speed'\r\n\r\nBOX X1-X3;BY 'Speed'X6;HIGh\r\n\r\n"));
  ASSERT_EQ(graphs_->Windows().size(), 1u) << world_->harness.log.OutputText();
  const graphs::frmGraph& window = *graphs_->Windows().back();
  EXPECT_TRUE(window.IsShown());
  EXPECT_EQ(window.Caption(), "Box Plot of X1, X3 by Speed and X6: Graph1");
  // Levels of Speed, then of X6, then the columns: 2 x 3 x 3 boxes of two values each.
  const graphs::Chart& chart = window.CurrentChart();
  ASSERT_EQ(chart.series.size(), 18u);
  for (const graphs::Series& s : chart.series) {
    EXPECT_EQ(s.kind, graphs::SeriesKind::BoxPlot);
    EXPECT_EQ(s.points.size(), 2u);
  }
  EXPECT_EQ(chart.series[0].title, "Low - 1");
  EXPECT_EQ(chart.series[17].title, "High - 3");
}

// The maximum box width goes as typed for the server and the graph window to judge: a width the
// chart cannot draw is said by the graph window, one it can is drawn.
TEST_F(BoxPlotEndToEnd, ABoxWidthGoesAsTypedAndTheGraphWindowJudgesIt) {
  const std::unique_ptr<ui::Form> dialogue = FromMenu("mnuGraphicsBoxplot", "dlg_Boxplot");
  ASSERT_TRUE(dialogue);
  DialogueDriver d(*dialogue);
  d.Open();
  d.SetText("txtData", "X1");
  d.SetText("txtWidth", "600");
  prompts_.Answer(ui::Reply::Ok, "An error in the command has caused a box width too large (WID 600)");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  world_->WaitForServer();
  EXPECT_THAT(Recorded(), ::testing::EndsWith("BOX X1;WID 600;HIGh\r\n\r\n"));
  EXPECT_TRUE(graphs_->Windows().empty());

  d.Open();
  d.SetText("txtWidth", "0.5");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  world_->WaitForServer();
  EXPECT_THAT(Recorded(), ::testing::EndsWith("BOX X1;WID 0.5;HIGh\r\n\r\n"));
  ASSERT_EQ(graphs_->Windows().size(), 1u) << world_->harness.log.OutputText();
  EXPECT_EQ(graphs_->Windows().back()->CurrentChart().series.size(), 1u);
}

TEST_F(BoxPlotEndToEnd, TwoColumnsBySpeedAreRecordedAndDrawnAsDots) {
  const std::unique_ptr<ui::Form> dialogue = FromMenu("mnuGraphicsDotPlot", "dlg_Dotplot");
  ASSERT_TRUE(dialogue);
  DialogueDriver d(*dialogue);
  d.Open();
  d.SetText("txtData", "X1-X2");
  d.Tick("chkBy");
  d.Choose("cboBy", "X5(Speed)");
  d.Tick("chkJitter");
  d.Tick("chkMeans");
  d.SetText("txtTitle", "Dots by speed");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  world_->WaitForServer();

  EXPECT_THAT(Recorded(), ::testing::EndsWith(
                              "NAMe X5 'Speed'\r\n\r\nBOX X1-X2;BY 'Speed';JIT;WID 10;MEA;TIT \"Dots by speed\";DOT;NOS;HIGh\r\n\r\n"));
  ASSERT_EQ(graphs_->Windows().size(), 1u) << world_->harness.log.OutputText();
  const graphs::frmGraph& window = *graphs_->Windows().back();
  EXPECT_TRUE(window.IsShown());
  EXPECT_EQ(window.Caption(), "Dot Plot of X1, X2 by Speed: Graph1");
  const graphs::Chart& chart = window.CurrentChart();
  EXPECT_EQ(chart.title.text, "Dots by speed");
  // The means of the four groups, then a row of dots for each, jittered about its place.
  ASSERT_EQ(chart.series.size(), 5u);
  EXPECT_EQ(chart.series[0].title, "Means");
  std::vector<double> means;
  for (const graphs::ChartPoint& p : chart.series[0].points) means.push_back(p.y);
  EXPECT_THAT(means, ::testing::ElementsAre(6.5, 16.5, ::testing::DoubleNear(31.0 / 6, 1e-9),
                                            ::testing::DoubleNear(91.0 / 6, 1e-9)));
  const char* groups[] = {"Low - X1", "Low - X2", "High - X1", "High - X2"};
  for (int group = 0; group < 4; ++group) {
    const graphs::Series& dots = chart.series[group + 1];
    EXPECT_EQ(dots.title, groups[group]);
    ASSERT_EQ(dots.points.size(), 6u) << dots.title;
    for (const graphs::ChartPoint& p : dots.points) EXPECT_NEAR(p.x, group, 0.1) << dots.title;
  }
  EXPECT_EQ(chart.series[1].points.front().y, 4);
  EXPECT_EQ(chart.series[1].points.back().y, 9);
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
