// Graphics > Probability Plot against the stand-in server over a real transfer folder: the
// recorder holds the example's macro byte for byte, the user's column survives it, and a
// worksheet with too few free columns gets nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "frontend/dialogues/graphics/catalogue.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/macros/tests/probability_plot_example.h"

namespace tolvar::dialogues::graphics {
namespace {

using macros::testing::kExample;
using dialogues::testing::DialogueDriver;

// X1 "height" with twelve values, then `free` empty columns.
worksheet::Worksheet Heights(int free) {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"height", 12}};
  columns.resize(1 + free);
  return dialogues::testing::WorksheetWithColumns(columns);
}

// The dialogue as the Graphics menu's item makes it.
std::unique_ptr<ui::Form> FromTheMenu(DialogueServices& services) {
  const auto entries = GraphicsDialogues();
  const auto entry = std::find_if(entries.begin(), entries.end(),
                                  [](const CatalogueEntry& e) { return e.menuItem == "mnuGraphicsProbability"; });
  EXPECT_NE(entry, entries.end());
  EXPECT_EQ(entry->form, "dlg_ProbabilityPlot");
  return entry->make(services);
}

TEST(ProbabilityPlotEndToEnd, TheServerReceivesTheExampleByteForByte) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(Heights(8), "trees.wor");
  h.log.Clear();

  const std::unique_ptr<ui::Form> dialogue = FromTheMenu(w.services);
  DialogueDriver d(*dialogue);
  d.Open();
  d.Choose("cboYvar", "X1(height)");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), "OPEn @trees.wor\r\n\r\n" + kExample + "\r\n");
  EXPECT_THAT(h.log.OutputText(), ::testing::Not(::testing::HasSubstr("Probability Plots")));
  const worksheet::Worksheet saved = w.Saved();
  EXPECT_EQ(saved.columns[0].name, "height");
  EXPECT_EQ(saved.columns[0].values, Heights(8).columns[0].values);
}

TEST(ProbabilityPlotEndToEnd, TooFewFreeColumnsSendNothingAndLeaveTheWorksheetAsItWas) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(Heights(7), "trees.wor");
  w.WaitForServer();
  const std::string record = testkit::ReadWholeFile(h.RecordFile());
  const std::string file = testkit::ReadWholeFile(h.link->CurrentWorksheetPath());

  const std::unique_ptr<ui::Form> dialogue = FromTheMenu(w.services);
  DialogueDriver d(*dialogue);
  d.Open();
  d.Choose("cboYvar", "X1(height)");
  h.prompts.Answer(ui::Reply::Ok, "Not enough free columns in the worksheet\r\nEither resize or remove some columns");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  d.PressCancel();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), record);
  EXPECT_EQ(testkit::ReadWholeFile(h.link->CurrentWorksheetPath()), file);
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
