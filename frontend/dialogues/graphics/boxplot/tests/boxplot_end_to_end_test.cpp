// Graphics > Boxplot against the stand-in server over a real transfer folder: the recorder holds
// the dialogue's command byte for byte, and the server's restatement opens a graph window with a
// box for every group, drawn from the worksheet the server has open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "frontend/dialogues/graphics/catalogue.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/graphs/window/frm_graph.h"
#include "frontend/graphs/window/graph_windows.h"
#include "frontend/worksheet/model/column_source.h"
#include "platform/ui/testing/empty_main_frame.h"
#include "platform/ui/testing/scripted_prompts.h"

namespace tolvar::dialogues::graphics {
namespace {

using testing::DialogueDriver;

// Twelve rows: three measurements, then the factors Speed (Low, High) and X6 (three levels).
constexpr const char* kWorksheetCommands =
    "CREate @plots.wor;COL 10 100;LAB 3 10\r\n"
    "ENTer X1;DATa 5 7 6 9 8 4 3 6 2 5 7 8\r\n"
    "ENTer X2;DATa 15 17 16 19 18 14 13 16 12 15 17 18\r\n"
    "ENTer X3;DATa 1 2 3 4 5 6 7 8 9 10 11 12\r\n"
    "ENTer X5;DATa 1 1 1 1 1 1 2 2 2 2 2 2\r\n"
    "ENTer X6;DATa 1 1 2 2 3 3 1 1 2 2 3 3\r\n"
    "ENTer L1;DATa Low High\r\n"
    "FACtor X5 L1\r\nFACtor X6 3\r\n"
    "NAMe X5 'Speed'";

class BoxPlotEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_.Show();
    graphs_ = std::make_unique<graphs::GraphWindowFamily>(graphs::GraphWindowServices{
        frame_, prompts_, [] { return nullptr; }, {}, {},
        [](ui::Form& window, int, bool) { window.Move(0, 0, 9000, 6000); }, {}, {}, [] { return std::string(); },
        {}, {}, {}, {}, [this]() -> const worksheet::WorksheetView* { return &world_->worksheet.View(); },
        [this]() -> const worksheet::ColumnSource* { return columns_.get(); }});
    world_ = std::make_unique<testing::ServerWorld>(link::test::HarnessOptions{.record = true, .graphs = graphs_.get()});
    columns_ = std::make_unique<worksheet::WorksheetColumnSource>(world_->worksheet.Model());
    link::test::LinkHarness& h = world_->harness;
    h.StartAndWaitReady();
    h.Run(kWorksheetCommands);
    ASSERT_EQ(h.log.OutputText().find("Error"), std::string::npos) << h.log.OutputText();
    world_->worksheet.Open(h.link->CurrentWorksheetPath());
  }
  void TearDown() override {
    columns_.reset();
    world_.reset();
    graphs_.reset();
    EXPECT_EQ(prompts_.Unanswered(), 0u);
  }

  ui::test::ScriptedPrompts prompts_;
  ui::test::EmptyMainFrame frame_;
  std::unique_ptr<graphs::GraphWindowFamily> graphs_;
  std::unique_ptr<testing::ServerWorld> world_;
  std::unique_ptr<worksheet::WorksheetColumnSource> columns_;
};

TEST_F(BoxPlotEndToEnd, ThreeColumnsByTwoFactorsAreRecordedAndDrawnAsABoxForEveryGroup) {
  const auto entries = GraphicsDialogues();
  const auto entry = std::find_if(entries.begin(), entries.end(),
                                  [](const CatalogueEntry& e) { return e.menuItem == "mnuGraphicsBoxplot"; });
  ASSERT_NE(entry, entries.end());
  EXPECT_EQ(entry->form, "dlg_Boxplot");
  const std::unique_ptr<ui::Form> dialogue = entry->make(world_->services);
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

  EXPECT_THAT(testkit::ReadWholeFile(world_->harness.RecordFile()),
              ::testing::EndsWith("NAMe X5 'Speed'\r\n\r\nBOX X1-X3;BY 'Speed'X6;HIGh\r\n\r\n"));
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

}  // namespace
}  // namespace tolvar::dialogues::graphics
