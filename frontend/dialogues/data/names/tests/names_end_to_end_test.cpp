// The Names for Data Columns dialogue against the stand-in server over a real transfer folder:
// five columns named Rain1 to Rain5 show their names in the worksheet window's headings.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/names/names_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::data {
namespace {

using dialogues::testing::DialogueDriver;

TEST(NamesEndToEnd, FiveColumnsNamedInSequenceChangeTheHeadings) {
  dialogues::testing::ServerWorld w;
  // X1 starts with a name so that the proposal can be seen, and a sixth column lies beyond the
  // list to show where the naming ends.
  w.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"Old", 5}, {"", 5}, {"", 5}, {"", 5}, {"", 5}, {"", 5}}), "rain.wor");

  Dialogue dialogue(kNamesForm, w.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1-X5");
  // The list proposes X1's name only while the box is empty, so this check comes before Rain1 is
  // set.
  EXPECT_EQ(d.Text("txtName"), "Old");
  d.SetText("txtName", "Rain1");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // The window model is read below, so the server must finish and its changes be shown first.
  w.WaitForServer();
  w.ShowServerChanges();

  // The whole record is compared, including the line from opening the worksheet, so one NAMe line
  // too many would fail here.
  EXPECT_EQ(testkit::ReadWholeFile(w.harness.RecordFile()),
            "OPEn @rain.wor\r\n\r\n"
            "NAMe X1 'Rain1'\r\nNAMe X2 'Rain2'\r\nNAMe X3 'Rain3'\r\nNAMe X4 'Rain4'\r\nNAMe X5 'Rain5'\r\n\r\n");
  EXPECT_EQ(w.harness.log.OutputText().find("Error"), std::string::npos) << w.harness.log.OutputText();
  const worksheet::WorksheetWindowModel& model = w.worksheet.Model();
  for (std::int32_t column = 1; column <= 5; ++column) {
    // Grid row 1 holds the headings; the name must agree there and in the model's own lookup.
    EXPECT_EQ(model.Grid(worksheet::kColumnsGrid).TextMatrix(1, column), "Rain" + std::to_string(column));
    EXPECT_EQ(model.GetColumnNameEx(column), "Rain" + std::to_string(column));
  }
  EXPECT_EQ(model.Grid(worksheet::kColumnsGrid).TextMatrix(1, 6), "");
}

}  // namespace
}  // namespace tolvar::dialogues::data
