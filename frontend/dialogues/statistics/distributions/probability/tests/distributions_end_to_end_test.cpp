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
// the tenth filled, clearing it first, and a string that holds the user's text is never taken:
// once the user has entered text into that string, the next plot leaves it alone and takes back
// another string of the dialogue's that still holds its curve. A dialogue opened afresh, with no
// record of the strings its plots filled, takes none of them: its plot is refused, naming them and
// the command that frees them.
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
  const auto fill = [](DialogueDriver& driver, const std::string& mean) {
    driver.Open();
    driver.Choose("cboDisType", "Normal");
    driver.SetText("txtParam1", mean, 0);
    driver.SetText("txtParam2", "2", 0);
  };
  const auto plot = [&](const std::string& mean) {
    const std::string before = testkit::ReadWholeFile(h.RecordFile());
    fill(d, mean);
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
  // The text of a plot of the normal distribution with the mean and standard deviation 2 into
  // a string taken back, cleared first.
  const auto takenBack = [](const std::string& string, int mean) {
    const auto at = [mean](int offset) { return std::to_string(mean + offset); };
    return "\r\nREMove  " + string + "\r\nLINe " + string + " 1 1 64\r\nent " + string +
           "; data .1994711*exp(-0.5*((x-" + at(0) + ")/2)^2)\r\nplot " + string + "; xax  " + at(-6) + " " + at(6) +
           ";vref " + at(-4) + " " + at(-2) + " " + at(0) + " " + at(2) + " " + at(4) + ";nol\r\n\r\n";
  };
  EXPECT_EQ(plot("12"), takenBack("S10", 12));
  EXPECT_EQ(w.Saved().strings[9], ".1994711*exp(-0.5*((x-12)/2)^2)");
  EXPECT_EQ(w.Saved().strings[8], ".1994711*exp(-0.5*((x-10)/2)^2)");

  h.Run("ent S10; data 9*x+1");
  w.ShowServerChanges();
  h.log.Clear();
  EXPECT_EQ(plot("14"), takenBack("S1", 14));
  EXPECT_EQ(w.Saved().strings[9], "9*x+1");
  EXPECT_EQ(w.Saved().strings[0], ".1994711*exp(-0.5*((x-14)/2)^2)");

  const std::string before = testkit::ReadWholeFile(h.RecordFile());
  const std::unique_ptr<ui::Form> afresh =
      MenuDialogue(w.services, "mnuStatisticsProbabilityDistributions", "dlg_Distributions");
  ASSERT_TRUE(afresh);
  DialogueDriver again(*afresh);
  fill(again, "10");
  h.prompts.Answer(ui::Reply::Ok,
                   "No free strings for the plot: S1-S9 hold curves of an earlier run that this dialogue no longer "
                   "knows, so it leaves them alone.\r\nRemove the strings you no longer need (REMove S1-S9 removes "
                   "them all), and plot again.");
  again.PressOk();
  EXPECT_TRUE(again.IsOpen());
  again.PressCancel();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), before);

  // The command the refusal names frees them, and the user's S10 stays.
  h.Run("REMove S1-S9");
  w.ShowServerChanges();
  h.log.Clear();
  fill(again, "10");
  again.PressOk();
  EXPECT_FALSE(again.IsOpen());
  w.WaitForServer();
  w.ShowServerChanges();
  EXPECT_EQ(w.Saved().strings[0], ".1994711*exp(-0.5*((x-10)/2)^2)");
  EXPECT_EQ(w.Saved().strings[9], "9*x+1");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
