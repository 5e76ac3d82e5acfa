// Statistics > Simple Models > Poisson, One Sample against the stand-in server over a real
// transfer folder: the worked example reaches the server byte for byte, and a plot that finds
// too few free columns sends nothing and leaves the worksheet as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/dialogues/statistics/tests/statistics_menu.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet.h"

namespace tolvar::dialogues::statistics {
namespace {

using testing::DialogueDriver;

constexpr char kTooFewColumns[] = "Plots of the simple models are not available yet.";

// X1 "Counts" of 12 values and `empty` empty columns after it.
worksheet::Worksheet Counts(std::size_t empty) {
  std::vector<testing::ColumnSpec> columns = {{"Counts", 12}};
  columns.resize(1 + empty);
  return testing::WorksheetWithColumns(columns);
}

std::unique_ptr<ui::Form> Poisson1(DialogueServices& services) {
  return MenuDialogue(services, "mnuStatisticsSimplePoisson1", "dlg_Poisson1");
}

TEST(Poisson1EndToEnd, TheExampleWithItsResultsColumnReachesTheServerByteForByte) {
  testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(Counts(8), "counts.wor");
  w.WaitForServer();
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  const std::unique_ptr<ui::Form> dialogue = Poisson1(w.services);
  DialogueDriver d(*dialogue);
  d.Open();
  d.Choose("cboData", "X1(Counts)");
  d.Tick("chkSave");
  d.Choose("cboInto", "X9");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), before + "POIsson 'Counts';EXAct;INTo X9\r\n");
}

TEST(Poisson1EndToEnd, APlotWithTooFewFreeColumnsSendsNothingAndLeavesTheWorksheetAsItWas) {
  testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(Counts(1), "counts.wor");
  w.WaitForServer();
  const std::string record = testkit::ReadWholeFile(h.RecordFile());
  const std::string file = testkit::ReadWholeFile(h.link->CurrentWorksheetPath());

  const std::unique_ptr<ui::Form> dialogue = Poisson1(w.services);
  DialogueDriver d(*dialogue);
  d.Open();
  d.Choose("cboData", "X1(Counts)");
  d.Tick("chkPlot");
  h.prompts.Answer(ui::Reply::Ok, kTooFewColumns);
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  d.PressCancel();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), record);
  EXPECT_EQ(testkit::ReadWholeFile(h.link->CurrentWorksheetPath()), file);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
