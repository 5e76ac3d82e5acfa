// Manage > Data > Random Samples against the stand-in server over a real transfer folder: normal
// samples with the data plot by sample reach the server byte for byte.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "frontend/dialogues/statistics/distributions/random/tests/gen_sample_worksheets.h"
#include "frontend/dialogues/statistics/tests/statistics_menu.h"
#include "frontend/dialogues/support/testing/server_world.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::DialogueDriver;

TEST(GenRandomEndToEnd, NormalSamplesWithTheDataPlotBySampleReachTheServerByteForByte) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  // X6-X20 hold data: the samples go to X1-X5, the plot works in X21-X25.
  w.OpenWorksheet(testing::GenWorksheet({.columns = 25, .withData = testing::Range(6, 20)}), "samples.wor");
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  const std::unique_ptr<ui::Form> dialogue = MenuDialogue(w.services, "mnuStatisticsRandomSample", "dlg_GenRandom");
  EXPECT_EQ(dialogue->Name(), "dlg_GenRandom");
  DialogueDriver d(*dialogue);
  d.Open();
  d.SetText("txtSampleSize", "20");
  d.SetText("txtNoOfSamples", "5");
  d.SetText("txtParam1", "10");
  d.SetText("txtParam2", "2");
  d.Tick("chkPlot");
  d.Tick("OptPlot", 0);
  d.Tick("Optseries", 1);
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()),
            before +
                "GEN 20 X1-X5;NORmal 10 2 \r\njoin X1-X5;into X21;factor X22\r\nfac X22  5\r\nstats X1-X5;means X24\r\n"
                "line X21 1 1 66:sym X21 1 1 65\r\nline X24 1 1 65:sym X24 14 5 64\r\nent X23;data (1]5)\r\n"
                "plot X21X22;by X22;href X24;xax 0  6;ove X24X23;title \"Samples from NORmal distribution with Mean 10 "
                "and St. dev. 2\"\r\n\r\n");
  EXPECT_THAT(h.log.OutputText(), ::testing::HasSubstr("Generate Random Samples"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
