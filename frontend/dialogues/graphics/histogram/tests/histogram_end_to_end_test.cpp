// Graphics > Histogram against the stand-in server over a real transfer folder: a changed fill
// colour goes as a COL line before the histogram, byte for byte; the server's COL message gives
// the link the new settings, so the next opening, of the same dialogue or a new one, sends no
// COL line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "frontend/dialogues/graphics/catalogue.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::graphics {
namespace {

using dialogues::testing::DialogueDriver;

// The dialogue as the Graphics menu's item makes it.
std::unique_ptr<ui::Form> FromTheMenu(DialogueServices& services) {
  const auto entries = GraphicsDialogues();
  const auto entry = std::find_if(entries.begin(), entries.end(),
                                  [](const CatalogueEntry& e) { return e.menuItem == "mnuGraphicsHistogram"; });
  EXPECT_NE(entry, entries.end());
  EXPECT_EQ(entry->form, "dlg_Histogram");
  return entry->make(services);
}

TEST(HistogramEndToEnd, AChangedFillColourReachesTheServerAndComesBackAsTheSettings) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"height", 12}, {"", 12}}), "trees.wor");
  // As the program starts the server: the configuration's settings, which the server answers.
  h.link->SendStartupSettings();
  w.WaitForServer();
  ASSERT_EQ(h.link->GraphTableSettings(), (config::GraphTableSettings{3, 0, 1, 2, 1, 0, 1}));
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  const std::unique_ptr<ui::Form> dialogue = FromTheMenu(w.services);
  DialogueDriver d(*dialogue);
  d.Open();
  EXPECT_EQ(d.Text("cboFill"), "Yellow");
  d.Choose("cboSelect", "X1(height)");
  d.Tick("chkColour");
  d.Choose("cboFill", "Red");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  const std::string sent = testkit::ReadWholeFile(h.RecordFile());
  EXPECT_EQ(sent, before + "COL;HIS 1\r\nHISt 'height'\r\n\r\n");
  EXPECT_EQ(h.link->GraphTableSettings(), (config::GraphTableSettings{1, 0, 1, 2, 1, 0, 1}))
      << "replaced by the server's COL message";

  // The same dialogue again, its choices brought back, and a new one opening at the settings.
  d.Open();
  EXPECT_EQ(d.Text("cboFill"), "Red");
  d.PressOk();
  w.WaitForServer();
  const std::unique_ptr<ui::Form> fresh = FromTheMenu(w.services);
  DialogueDriver f(*fresh);
  f.Open();
  EXPECT_EQ(f.Text("cboFill"), "Red");
  f.Choose("cboSelect", "X2");
  f.PressOk();
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), sent + "HISt 'height'\r\n\r\nHISt X2\r\n\r\n");
  EXPECT_THAT(h.log.OutputText(), ::testing::Not(::testing::HasSubstr("Histogram")));
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
