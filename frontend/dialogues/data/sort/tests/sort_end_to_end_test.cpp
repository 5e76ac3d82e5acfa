// The Sort dialogue against the stand-in server over a real transfer folder: three columns
// sorted in place by the second one, descending, reach the worksheet window, which re-reads
// the columns the server changed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/sort/sort_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::ElementsAre;
using dialogues::testing::DialogueDriver;

// The values the worksheet window shows in rows 1 to 4 of a data column.
std::vector<std::string> Shown(const worksheet::WorksheetWindowModel& model, std::int32_t column) {
  std::vector<std::string> cells;
  for (std::int32_t row = 1; row <= 4; ++row) cells.push_back(model.Grid(worksheet::kColumnsGrid).TextMatrix(row + 1, column));
  return cells;
}

TEST(SortEndToEnd, ThreeColumnsSortedByTheSecondDescendingShowInTheWorksheet) {
  dialogues::testing::ServerWorld w;
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns({{"Plot", 0}, {"Rain", 0}, {"Yield", 0}, {"", 0}, {"", 0}, {"", 0}});
  ws.columns[0].values = {1, 2, 3, 4};
  ws.columns[1].values = {12.5, 30, 7, 18};
  ws.columns[2].values = {100, 200, 300, 400};
  w.OpenWorksheet(ws, "rain.wor");

  Dialogue dialogue(kSortForm, w.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X2 X1 X3");  // the first column is the key
  EXPECT_EQ(d.Text("txtInto"), "X4-X6");
  d.SetText("txtInto", "X2 X1 X3");  // in place
  d.Tick("optDescending");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  w.ShowServerChanges();

  EXPECT_EQ(testkit::ReadWholeFile(w.harness.RecordFile()), "OPEn @rain.wor\r\n\r\nSORt X2 X1 X3 X2 X1 X3;DES\r\n\r\n");
  EXPECT_EQ(w.harness.log.OutputText().find("Error"), std::string::npos) << w.harness.log.OutputText();
  const worksheet::WorksheetWindowModel& model = w.worksheet.Model();
  EXPECT_THAT(Shown(model, 2), ElementsAre("30", "18", "12.5", "7"));
  EXPECT_THAT(Shown(model, 1), ElementsAre("2", "4", "1", "3"));
  EXPECT_THAT(Shown(model, 3), ElementsAre("200", "400", "100", "300"));
  EXPECT_THAT(w.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 1"));
}

}  // namespace
}  // namespace tolvar::dialogues::data
