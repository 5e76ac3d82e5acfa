// A table saved into worksheet columns against the stand-in server over a real transfer folder:
// the recorder holds the script byte for byte, the server enters the columns, and the worksheet
// window re-reads and shows them; a new worksheet file receives the factors with their names
// and label columns and the statistics, and the original worksheet is current again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/save/save_table_command.h"
#include "frontend/dialogues/tables/save/save_table_form.h"
#include "frontend/dialogues/tables/save/tests/crops_table.h"
#include "frontend/dialogues/tables/tests/dialogue_tables.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "frontend/worksheet/file/worksheet_file.h"

namespace tolvar::dialogues::tables {
namespace {

using ::testing::ElementsAre;
using dialogues::testing::DialogueDriver;
using tables::testing::StandInWindow;
using namespace tolvar::tables;

// The texts the worksheet window shows in rows 1 to 6 of a data column.
std::vector<std::string> Shown(const worksheet::WorksheetWindowModel& model, std::int32_t column) {
  std::vector<std::string> cells;
  for (std::int32_t row = 1; row <= 6; ++row) cells.push_back(model.Grid(worksheet::kColumnsGrid).TextMatrix(row + 1, column));
  return cells;
}

TEST(SaveTableEndToEnd, TheScriptReachesTheServerAndTheWorksheetShowsTheColumns) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(testing::CropsWorksheet(), "crops.wor");
  StandInWindow window;
  testing::BuildTable(window, {kMean, kSum, kMax});

  DialogueServices services = w.services;
  NameWindow(services, window);
  Dialogue dialogue(kSaveTableForm, services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(d.Text("txtInto"), "X6-X10");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  w.ShowServerChanges();

  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), "OPEn @crops.wor\r\n\r\n" + testing::kStandardScriptIntoX6 + "\r\n");
  EXPECT_EQ(h.log.OutputText().find("Error"), std::string::npos) << h.log.OutputText();
  EXPECT_EQ(h.log.OutputText().find("does not carry out this command"), std::string::npos) << h.log.OutputText();
  const worksheet::WorksheetWindowModel& model = w.worksheet.Model();
  EXPECT_THAT(Shown(model, 8), ElementsAre("1.5", "3.5", "5.5", "7.5", "9.5", "11.5"));
  EXPECT_THAT(Shown(model, 9), ElementsAre("3", "7", "11", "15", "19", "23"));
  EXPECT_THAT(Shown(model, 10), ElementsAre("2", "4", "6", "8", "10", "12"));
  // The factor columns are factors with the label columns of Sex and Site.
  EXPECT_THAT(Shown(model, 6), ElementsAre("M", "M", "M", "F", "F", "F"));
  EXPECT_THAT(Shown(model, 7), ElementsAre("a", "b", "c", "a", "b", "c"));
  const WorksheetView& view = w.worksheet.View();
  EXPECT_EQ(WsGetElementLabel(view, kColumns, 6), 1);
  EXPECT_EQ(WsGetElementLabel(view, kColumns, 7), 3);
  EXPECT_EQ(WsGetNoOfFactorLevels(view, 7), "3");
  EXPECT_THAT(w.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 6"));
}

TEST(SaveTableEndToEnd, ANewWorksheetReceivesTheTableAndTheOriginalComesBack) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  worksheet::Worksheet crops = testing::CropsWorksheet();
  crops.missingCodes = {-7777, -7777, -7777};
  w.OpenWorksheet(crops, "crops.wor");
  StandInWindow window;
  testing::BuildTable(window, {kMean, kSum, kMax});

  DialogueServices services = w.services;
  NameWindow(services, window);
  Dialogue dialogue(kSaveTableForm, services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("optWs", 1);
  d.SetText("txtImportFile", "summary.wor");
  d.SaveScreenshot("dlg_TableTolvar_new");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  const std::string recorded = testkit::ReadWholeFile(h.RecordFile());
  EXPECT_THAT(recorded, ::testing::StartsWith(
                            "OPEn @crops.wor\r\n\r\nCLO;KEEP\r\npar 0;miss\r\n"
                            "CREate @summary.wor;miss %p0;lab 4 20;COL  40  50\r\n\r\n"
                            "input @crops.wor L1L3;into L1L3\r\nname x1 'Sex:name x2 'Site\r\nrestore:comm off\r\n"
                            "ent X1\r\n 1\r\n 1\r\n 1\r\n 2\r\n 2\r\n 2\r\n\r\nfac X1 2\r\n"));
  EXPECT_THAT(recorded, ::testing::EndsWith("ent X5\r\n 2\r\n 4\r\n 6\r\n 8\r\n 10\r\n 12\r\n\r\nopen @crops.wor:ded on\r\n\r\n"));
  EXPECT_EQ(h.log.OutputText().find("Error"), std::string::npos) << h.log.OutputText();
  EXPECT_EQ(h.link->CurrentWorksheetPath(), h.Working("crops.wor"));

  const worksheet::Worksheet summary = worksheet::LoadWorksheetFile(h.Working("summary.wor")).worksheet;
  EXPECT_EQ(summary.missingCodes[0], -7777);
  ASSERT_EQ(summary.columns.size(), 40u);
  EXPECT_EQ(summary.columns[0].name, "Sex");
  EXPECT_EQ(summary.columns[1].name, "Site");
  EXPECT_EQ(summary.columns[1].type, worksheet::kFactor);
  EXPECT_EQ(summary.columns[1].degreesOfFreedom, 2);
  EXPECT_THAT(summary.columns[1].values, ElementsAre(1, 2, 3, 1, 2, 3));
  EXPECT_THAT(summary.columns[2].values, ElementsAre(1.5, 3.5, 5.5, 7.5, 9.5, 11.5));
  EXPECT_THAT(summary.columns[4].values, ElementsAre(2, 4, 6, 8, 10, 12));
  // The label columns are copied under their old numbers.
  EXPECT_EQ(summary.labelColumns.at(2).labels, (std::vector<std::string>{"a", "b", "c"}));
  // The original is untouched.
  EXPECT_TRUE(w.Saved().columns[5].values.empty());
}

}  // namespace
}  // namespace tolvar::dialogues::tables
