// The Enter data dialogue against the stand-in server over a real transfer folder: three
// constants and a data column typed in reach the worksheet file the server rewrites.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/enter_data/dlg_enter_data.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::ElementsAre;
using dialogues::testing::DialogueDriver;

TEST(EnterDataEndToEnd, ConstantsAndAColumnReachTheWorksheet) {
  dialogues::testing::ServerWorld w;
  w.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"Day", 20}, {"", 0}}), "entry.wor");

  dlg_EnterData dialogue(w.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("Opttype", 2);
  d.SetText("txtK", "3.5", 0);
  d.SetText("txtK", "-2", 1);
  d.SetText("txtK", "1e3", 2);
  d.Tick("Opttype", 3);
  d.SetText("txtFormula", "2(1]3) 10");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  EXPECT_EQ(testkit::ReadWholeFile(w.harness.RecordFile()),
            "OPEn @entry.wor\r\n\r\n"
            "ENTer K1;DATa 3.5\r\nENTer K2;DATa -2\r\nENTer K3;DATa 1e3\r\nENTer X2;DATa 2(1]3) 10\r\n\r\n");
  const worksheet::Worksheet saved = w.Saved();
  ASSERT_EQ(saved.constants.size(), 4u);
  EXPECT_EQ(saved.constants[0], 3.5);
  EXPECT_EQ(saved.constants[1], -2);
  EXPECT_EQ(saved.constants[2], 1000);
  EXPECT_FALSE(saved.constants[3].has_value());
  EXPECT_THAT(saved.columns[1].values, ElementsAre(1, 1, 2, 2, 3, 3, 10));
  EXPECT_EQ(w.harness.log.OutputText().find("Error"), std::string::npos) << w.harness.log.OutputText();
}

}  // namespace
}  // namespace tolvar::dialogues::data
