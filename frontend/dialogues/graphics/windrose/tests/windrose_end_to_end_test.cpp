// Graphics > Windrose against the stand-in server over a real transfer folder: the recorder
// holds the dialogue's command byte for byte, nothing is echoed before it, and the server's
// restatement opens a graph window with the rose.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "frontend/dialogues/graphics/tests/graph_world.h"

namespace tolvar::dialogues::graphics {
namespace {

using dialogues::testing::DialogueDriver;
using WindroseEndToEnd = GraphWorld;

TEST_F(WindroseEndToEnd, TheCommandFromTheMenusDialogueIsRecordedAndDrawnAsARose) {
  const std::unique_ptr<ui::Form> dialogue = FromMenu("mnuGraphicsWindrose", "dlg_WindroseChart");
  ASSERT_TRUE(dialogue);
  DialogueDriver d(*dialogue);
  d.Open();
  d.Choose("cboDirection", "X2");
  d.Choose("cboSpeed", "X5(Speed)");
  d.Choose("cboSectors", "16");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  world_->WaitForServer();

  EXPECT_THAT(Recorded(), ::testing::EndsWith("NAMe X5 'Speed'\r\n\r\nROSe X2;BY X5(Speed);SEC 16\r\n\r\n"));
  EXPECT_THAT(world_->harness.log.OutputText(), ::testing::Not(::testing::HasSubstr("Windrose")));
  ASSERT_EQ(graphs_->Windows().size(), 1u) << world_->harness.log.OutputText();
  const graphs::frmGraph& window = *graphs_->Windows().back();
  EXPECT_TRUE(window.IsShown());
  const graphs::Chart& chart = window.CurrentChart();
  ASSERT_FALSE(chart.series.empty());
  for (const graphs::Series& s : chart.series) EXPECT_EQ(s.kind, graphs::SeriesKind::WindRose) << s.title;
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
