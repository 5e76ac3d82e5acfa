// Graphics > Windrose against the stand-in server over a real transfer folder: the recorder
// holds the dialogue's command byte for byte and nothing is echoed before it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "frontend/dialogues/graphics/catalogue.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::graphics {
namespace {

using testing::DialogueDriver;

TEST(WindroseEndToEnd, TheServerReceivesTheCommandFromTheMenusDialogue) {
  testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  worksheet::Worksheet ws =
      testing::WorksheetWithColumns({{"", 12}, {"", 12}, {"", 12}, {"Dir", 12}, {"Speed", 12, 0, worksheet::kFactor}});
  ws.columns[4].values = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2};
  ws.columns[4].degreesOfFreedom = 1;
  w.OpenWorksheet(ws, "winds.wor");
  h.log.Clear();

  const auto entries = GraphicsDialogues();
  const auto entry = std::find_if(entries.begin(), entries.end(),
                                  [](const CatalogueEntry& e) { return e.menuItem == "mnuGraphicsWindrose"; });
  ASSERT_NE(entry, entries.end());
  EXPECT_EQ(entry->form, "dlg_WindroseChart");
  const std::unique_ptr<ui::Form> dialogue = entry->make(w.services);
  DialogueDriver d(*dialogue);
  d.Open();
  d.Choose("cboDirection", "X4(Dir)");
  d.Choose("cboSpeed", "X5(Speed)");
  d.Choose("cboSectors", "16");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), "OPEn @winds.wor\r\n\r\nROSe X4;BY X5(Speed);SEC 16\r\n\r\n");
  EXPECT_THAT(h.log.OutputText(), ::testing::Not(::testing::HasSubstr("Windrose")));
  EXPECT_THAT(h.log.OutputText(), ::testing::Not(::testing::HasSubstr("Error"))) << h.log.OutputText();
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
