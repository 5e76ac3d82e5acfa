// The Lock/Unlock Columns dialogue against the stand-in server over a real transfer folder:
// the locked column, re-read by the worksheet window, refuses typing; the others take it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/lock/lock_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::data {
namespace {

using dialogues::testing::DialogueDriver;

// Types `text` into row 1 of the data column, as the grid's cell editor hands it over.
bool TypeIntoFirstRow(worksheet::WorksheetWindowModel& model, std::int32_t column, std::string_view text) {
  model.SetCurrentGridIndex(worksheet::kColumnsGrid);
  model.SetEditCell(2, column);
  return model.ValidateCellEdit(text, true);
}

TEST(LockEndToEnd, ALockedColumnRefusesTyping) {
  dialogues::testing::ServerWorld w;
  w.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 6}, {"", 6}, {"", 6}, {"Rain", 6}}), "lock.wor");

  Dialogue dialogue(kLockForm, w.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Select("lstData", {"X4(Rain)"});
  d.Click("cmdData");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  w.ShowServerChanges();

  EXPECT_EQ(testkit::ReadWholeFile(w.harness.RecordFile()), "OPEn @lock.wor\r\n\r\nLOCk X4\r\n\r\n");
  EXPECT_NE(w.Saved().columns[3].lock, 0);
  worksheet::WorksheetWindowModel& model = w.worksheet.Model();
  EXPECT_FALSE(TypeIntoFirstRow(model, 4, "99"));
  EXPECT_EQ(model.Data().columns[3].values.at(0), 1);
  EXPECT_TRUE(TypeIntoFirstRow(model, 3, "99"));
  EXPECT_EQ(model.Data().columns[2].values.at(0), 99);
}

}  // namespace
}  // namespace tolvar::dialogues::data
