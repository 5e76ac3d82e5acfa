// Statistics > Simple Models > Poisson, One Sample against the stand-in server over a real
// transfer folder: the worked example, alone or with its plot, reaches the server byte for byte,
// and a plot that finds too few free columns sends nothing and leaves the worksheet as it was.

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

using dialogues::testing::DialogueDriver;

constexpr char kTooFewColumns[] = "No free columns and last ones are locked\r\nEither unlock, or remove columns";

// X1 "Counts" of 12 values and `empty` empty columns after it.
worksheet::Worksheet Counts(std::size_t empty) {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"Counts", 12}};
  columns.resize(1 + empty);
  return dialogues::testing::WorksheetWithColumns(columns);
}

std::unique_ptr<ui::Form> Poisson1(DialogueServices& services) {
  return MenuDialogue(services, "mnuStatisticsSimplePoisson1", "dlg_Poisson1");
}

TEST(Poisson1EndToEnd, TheExampleWithItsResultsColumnReachesTheServerByteForByte) {
  dialogues::testing::ServerWorld w;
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
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), before + "POIsson 'Counts';EXAct;INTo X9\r\n\r\n");
}

TEST(Poisson1EndToEnd, ThePlotFollowsTheAnalysisInOneSubmission) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(Counts(8), "counts.wor");
  w.WaitForServer();
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  const std::unique_ptr<ui::Form> dialogue = Poisson1(w.services);
  DialogueDriver d(*dialogue);
  d.Open();
  d.Choose("cboData", "X1(Counts)");
  d.Tick("chkPlot");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  // The results go into the first free column; the plot's working columns and label column
  // follow and are removed at the end.
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()),
            before +
                "POIsson 'Counts';EXAct;INTo X2\r\n"
                "REStore:COM OFF:WARn OFF:Note Running macro for plot\r\n"
                "PAR 9 X2;ELE 5 6 2 2 \r\n"
                "enter X5;data %p9\r\nname X5 'Data\r\nline X5 1 1 65\r\nsymbol X5 8 1 65\r\n"
                "enter L1;data Mean C95 \r\n"
                "enter X7;data 2 2 1 1 \r\nfac X7 L1\r\n"
                "enter X6;data 3(.5)  12.5 \r\nname X6 'ObsNo.\r\n"
                "enter X4;data (1]12)\r\n"
                "LINe 'Counts' 2 1  68\r\nsymbol 'Counts' 4 1 68\r\n"
                "PLOt X5X6;by X7;xax 0  13;ove 'Counts'X4;href X5\r\n"
                "REMove X2-X7\r\nREMove L1\r\n\r\n");
}

TEST(Poisson1EndToEnd, APlotWithTooFewFreeColumnsSendsNothingAndLeavesTheWorksheetAsItWas) {
  dialogues::testing::ServerWorld w;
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
