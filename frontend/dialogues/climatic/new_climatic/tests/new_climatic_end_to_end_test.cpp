// Climatic > Manage > New Worksheet and File > Import/Export > Output against the stand-in
// server over a real transfer folder: the new worksheet is made in the working folder with 100
// columns of 366 rows and the climatic codes, and the output line reaches the server byte for
// byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/dialogues/climatic/data_output/data_output_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/climatic/new_climatic/dlg_new_climatic.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/worksheet/file/worksheet_file.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::DialogueDriver;

TEST(NewClimaticEndToEnd, NewWorksheetMakesRainWorThenOutputSendsItsLine) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  h.StartAndWaitReady();
  // The stand-in's standard sizes have 30 columns of 1000 rows: the climatic sizes differ in
  // the data columns only.
  config::Configuration& settings = w.program.settings;
  settings.standardSizes.current = {{10, 10, 100, 30, 0}, {80, 50, 1, 1000, 0}};
  settings.climaticSizes.current = {{10, 10, 100, 100, 0}, {80, 50, 1, 366, 0}};
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  dlg_NewClimatic newWorksheet(w.services);
  DialogueDriver d(newWorksheet);
  d.Open();
  d.SetText("txtWsName", "rain");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  // The recorder ends each submission with an empty line.
  const std::string created = "CREate @rain.wor;TITle ;MIS 9999 8888 9988;COL 100 366:DED ON\r\n\r\n";
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), before + created);

  const std::string path = h.Working("rain.wor");
  ASSERT_TRUE(std::filesystem::exists(path));
  const worksheet::Worksheet rain = worksheet::LoadWorksheetFile(path).worksheet;
  EXPECT_EQ(rain.entry(worksheet::ElementKind::Column).count, 100);
  EXPECT_EQ(rain.entry(worksheet::ElementKind::Column).length, 366);
  EXPECT_EQ(rain.missingCodes, (std::array<double, 3>{9999, 8888, 9988}));

  // Output from the new worksheet, now the server's current one.
  w.worksheet.Open(h.link->CurrentWorksheetPath());
  const std::string afterCreate = testkit::ReadWholeFile(h.RecordFile());
  Dialogue output{kDataOutputForm, w.services};
  DialogueDriver o(output);
  o.Open();
  o.SetText("txtData", "X1-X3");
  o.Tick("chkOutputOptions");
  o.SetValue("optfile", 1, 4);
  o.SetText("txtExport", "results.sas");
  o.PressOk();
  EXPECT_FALSE(o.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), afterCreate + "OUTput X1-X3;CASe;SAS;FILe @results.sas\r\n\r\n");
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
