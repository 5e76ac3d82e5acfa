// Statistics > Probability Distributions against the stand-in server over a real transfer
// folder: the plot of a normal distribution reaches the server byte for byte, with its density
// formula, range and reference lines computed in the front end.

#include <gtest/gtest.h>

#include <memory>

#include "frontend/dialogues/statistics/tests/statistics_menu.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::DialogueDriver;

TEST(DistributionsEndToEnd, ThePlotOfANormalDistributionReachesTheServerByteForByte) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  std::vector<dialogues::testing::ColumnSpec> columns = {{"", 12}};
  columns.resize(6);
  w.OpenWorksheet(dialogues::testing::WorksheetWithColumns(columns), "normal.wor");
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  const std::unique_ptr<ui::Form> dialogue =
      MenuDialogue(w.services, "mnuStatisticsProbabilityDistributions", "dlg_Distributions");
  ASSERT_TRUE(dialogue);
  DialogueDriver d(*dialogue);
  d.Open();
  d.Choose("cboDisType", "Normal");
  d.SetText("txtParam1", "10", 0);
  d.SetText("txtParam2", "2", 0);
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()),
            before +
                "\r\nLINe S1 1 1 64\r\nent S1; data .1994711*exp(-0.5*((x-10)/2)^2)\r\n"
                "plot S1; xax  4 16;vref 6 8 10 12 14;nol\r\n"
                "\r\n");  // the recorder's line between two submissions
}

// Ten plots fill S1 to S10 of a worksheet with ten strings; the eleventh takes back the string
// the tenth filled, clearing it first, and a string that holds the user's text is never taken.
TEST(DistributionsEndToEnd, TheEleventhPlotReusesTheDialoguesOwnString) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  worksheet::WorksheetSizes sizes;
  sizes.strings = 10;
  sizes.columns = 6;
  sizes.columnLength = 20;
  w.OpenWorksheet(worksheet::NewWorksheet(sizes), "strings.wor");

  const std::unique_ptr<ui::Form> dialogue =
      MenuDialogue(w.services, "mnuStatisticsProbabilityDistributions", "dlg_Distributions");
  ASSERT_TRUE(dialogue);
  DialogueDriver d(*dialogue);
  const auto plot = [&](const std::string& mean) {
    const std::string before = testkit::ReadWholeFile(h.RecordFile());
    d.Open();
    d.Choose("cboDisType", "Normal");
    d.SetText("txtParam1", mean, 0);
    d.SetText("txtParam2", "2", 0);
    d.PressOk();
    EXPECT_FALSE(d.IsOpen());
    w.WaitForServer();
    w.ShowServerChanges();
    h.log.Clear();
    return testkit::ReadWholeFile(h.RecordFile()).substr(before.size());
  };
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const std::string sent = plot("10");
    EXPECT_EQ(sent.substr(0, sent.find("\r\n", 2)), "\r\nLINe S" + std::to_string(i) + " 1 1 64");
  }
  EXPECT_EQ(plot("12"),
            "\r\nREMove  S10\r\nLINe S10 1 1 64\r\nent S10; data .1994711*exp(-0.5*((x-12)/2)^2)\r\n"
            "plot S10; xax  6 18;vref 8 10 12 14 16;nol\r\n"
            "\r\n");
  EXPECT_EQ(w.Saved().strings[9], ".1994711*exp(-0.5*((x-12)/2)^2)");
  EXPECT_EQ(w.Saved().strings[8], ".1994711*exp(-0.5*((x-10)/2)^2)");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
