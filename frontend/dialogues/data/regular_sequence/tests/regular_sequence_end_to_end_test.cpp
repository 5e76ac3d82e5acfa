// The Entry of regular sequence dialogue against the stand-in server over a real transfer
// folder: dates by days across a leap day and by months from a month end reach the columns as
// their day numbers, in the worksheet file the server rewrites.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/regular_sequence/dlg_regular_sequence.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/controls_range.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::ElementsAre;
using dialogues::testing::DialogueDriver;

void RegularSequenceSetDate(DialogueDriver& d, std::string_view name, int year, int month, int day) {
  static_cast<ui::DatePicker&>(d.Control(name)).SetValue({year, month, day});
}

TEST(RegularSequenceEndToEnd, DatesReachTheColumnsAsDayNumbers) {
  dialogues::testing::ServerWorld w;
  w.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"Day", 20}, {"", 0}, {"", 0}}), "dates.wor");
  w.harness.log.Clear();

  dlg_RegularSequence dialogue(w.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(d.Text("cboInto"), "X2");
  d.Tick("optAction", 2);
  RegularSequenceSetDate(d, "dtFrom", 2024, 2, 27);
  RegularSequenceSetDate(d, "dtTo", 2024, 3, 2);
  d.PressApply();
  w.WaitForServer();

  d.Control("cboStepType").SetFocus();  // the next free column is proposed
  EXPECT_EQ(d.Text("cboInto"), "X3");
  d.Choose("cboStepType", "Months");
  RegularSequenceSetDate(d, "dtFrom", 2024, 1, 31);
  RegularSequenceSetDate(d, "dtTo", 2024, 4, 30);
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  EXPECT_EQ(testkit::ReadWholeFile(w.harness.RecordFile()),
            "OPEn @dates.wor\r\n\r\n"
            "ENTer X2\r\n(45349]45353)\r\n\r\n\r\n"
            "ENTer X3\r\n45322\r\n45350\r\n45382\r\n45412\r\n\r\n\r\n");
  const worksheet::Worksheet saved = w.Saved();
  // 27, 28 and 29 February, 1 and 2 March 2024; 31 January, 28 February, 31 March, 30 April.
  EXPECT_THAT(saved.columns[1].values, ElementsAre(45349, 45350, 45351, 45352, 45353));
  EXPECT_THAT(saved.columns[2].values, ElementsAre(45322, 45350, 45382, 45412));
  EXPECT_EQ(saved.columns[0].values.size(), 20u);
  EXPECT_EQ(w.harness.log.OutputText().find("Error"), std::string::npos) << w.harness.log.OutputText();
}

}  // namespace
}  // namespace tolvar::dialogues::data
