#pragma once
// The plot dialogues' end-to-end bench: the stand-in server over a real transfer folder with a
// worksheet of its own making, the worksheet window model re-reading it, and the graph windows
// that the server's restatements (BOX, FPL, ROS) open. A dialogue comes from the Graphics
// menu's catalogue by its menu item.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "frontend/dialogues/graphics/catalogue.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/graphs/window/frm_graph.h"
#include "frontend/graphs/window/graph_windows.h"
#include "frontend/worksheet/model/column_source.h"
#include "platform/ui/testing/empty_main_frame.h"
#include "platform/ui/testing/scripted_prompts.h"

namespace tolvar::dialogues::graphics {

// Twelve rows: three measurements X1-X3, then the factors Speed (X5: Low, High) and X6 (three
// levels).
inline constexpr const char* kPlotsWorksheetCommands =
    "CREate @plots.wor;COL 10 100;LAB 3 10\r\n"
    "ENTer X1;DATa 5 7 6 9 8 4 3 6 2 5 7 8\r\n"
    "ENTer X2;DATa 15 17 16 19 18 14 13 16 12 15 17 18\r\n"
    "ENTer X3;DATa 1 2 3 4 5 6 7 8 9 10 11 12\r\n"
    "ENTer X5;DATa 1 1 1 1 1 1 2 2 2 2 2 2\r\n"
    "ENTer X6;DATa 1 1 2 2 3 3 1 1 2 2 3 3\r\n"
    "ENTer L1;DATa Low High\r\n"
    "FACtor X5 L1\r\nFACtor X6 3\r\n"
    "NAMe X5 'Speed'";

class GraphWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_.Show();
    graphs_ = std::make_unique<graphs::GraphWindowFamily>(graphs::GraphWindowServices{
        frame_, prompts_, [] { return nullptr; }, {}, {},
        [](ui::Form& window, int, bool) { window.Move(0, 0, 9000, 6000); }, {}, {}, [] { return std::string(); },
        {}, {}, {}, {}, [this]() -> const worksheet::WorksheetView* { return &world_->worksheet.View(); },
        [this]() -> const worksheet::ColumnSource* { return columns_.get(); }});
    world_ = std::make_unique<dialogues::testing::ServerWorld>(
        link::test::HarnessOptions{.record = true, .graphs = graphs_.get()});
    columns_ = std::make_unique<worksheet::WorksheetColumnSource>(world_->worksheet.Model());
    link::test::LinkHarness& h = world_->harness;
    h.StartAndWaitReady();
    h.Run(kPlotsWorksheetCommands);
    ASSERT_EQ(h.log.OutputText().find("Error"), std::string::npos) << h.log.OutputText();
    world_->worksheet.Open(h.link->CurrentWorksheetPath());
  }
  void TearDown() override {
    columns_.reset();
    world_.reset();
    graphs_.reset();
    EXPECT_EQ(prompts_.Unanswered(), 0u);
  }

  // The dialogue that the Graphics menu's item opens; it must be the form named.
  std::unique_ptr<ui::Form> FromMenu(std::string_view menuItem, std::string_view form) {
    const auto entries = GraphicsDialogues();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const CatalogueEntry& e) { return e.menuItem == menuItem; });
    if (entry == entries.end()) {
      ADD_FAILURE() << "the Graphics menu has no " << menuItem;
      return nullptr;
    }
    EXPECT_EQ(entry->form, form);
    return entry->make(world_->services);
  }
  // What the server's recorder holds.
  std::string Recorded() const { return testkit::ReadWholeFile(world_->harness.RecordFile()); }

  ui::test::ScriptedPrompts prompts_;
  ui::test::EmptyMainFrame frame_;
  std::unique_ptr<graphs::GraphWindowFamily> graphs_;
  std::unique_ptr<dialogues::testing::ServerWorld> world_;
  std::unique_ptr<worksheet::WorksheetColumnSource> columns_;
};

}  // namespace tolvar::dialogues::graphics
