// The daily import against the stand-in server over a real transfer folder: a CLICOM import
// applied and then confirmed reaches the server once, byte for byte; other data go through a
// user's macro, which the server runs with the file and the three values.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "frontend/dialogues/climatic/clicom/dlg_clicom.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::HasSubstr;
using dialogues::testing::DialogueDriver;
using dialogues::testing::ServerWorld;
using dialogues::testing::WorksheetWithColumns;

TEST(ClicomEndToEnd, AnImportAppliedAndConfirmedReachesTheServerOnce) {
  ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(WorksheetWithColumns({{"rain", 366}, {"", 0}, {"", 0}}), "rain.wor");
  std::ofstream(h.Working("daily.dat")) << "not read by the stand-in\n";
  w.WaitForServer();
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  dlg_Clicom dialogue(w.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtImportFile", "daily.dat");
  d.Tick("chkOptions");
  d.Select("lstInto", {"X2", "X3"});
  d.Click("cmdInto");
  d.SetText("txtFrom", "1961");
  d.SetText("txtMissing", "-99,5");
  d.PressApply();
  w.WaitForServer();
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), before + "CLIcom @daily.dat;INTo X2, X3;FROm 1961;MISsing -99.5\r\n\r\n");
}

TEST(ClicomEndToEnd, OtherDataGoThroughTheUsersMacro) {
  ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(WorksheetWithColumns({{"rain", 366}, {"", 0}, {"", 0}}), "rain.wor");
  std::ofstream(h.Working("daily.txt")) << "1 2 3\n";
  // The test's macro says what it was given.
  std::ofstream(h.Working("ascread.tlv"), std::ios::binary) << "NOTe read %p1 omit %p2 years %p3 into %p4\r\n";
  w.WaitForServer();
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  dlg_Clicom dialogue(w.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("optASCII");
  d.SetText("txtImportFile", "daily.txt");
  d.SetText("txtMacroName", "ascread.tlv");
  d.SetText("txtYearASCII", "3");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), before + "@ascread.tlv @daily.txt 0 3 X1\r\n\r\n");
  EXPECT_THAT(h.log.OutputText(), HasSubstr("omit 0 years 3 into X1"));
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
