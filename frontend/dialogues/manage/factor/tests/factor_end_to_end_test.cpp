// The factor definition dialogue against the stand-in server over a real transfer folder: the
// server's recorder log holds the command text of swapped labels byte for byte, sent once
// through Apply and OK, and the server makes the column a factor.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/factor/dlg_factor.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet_file.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::DialogueDriver;

// The stand-in does no recoding; this rule takes the reordering as the real server does, with
// its data lines.
constexpr std::string_view kRecodeAnswer = R"(when RECode *
  output Recoded
end
)";

TEST(FactorEndToEnd, SwappedLabelsReachTheServerOnceByteForByte) {
  dialogues::testing::ServerWorld w({.fixtures = std::string(kRecodeAnswer), .record = true});
  link::test::LinkHarness& h = w.harness;
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns({{"", 4}, {"", 4}, {"", 4}, {"", 0}});
  ws.columns[2].values = {1, 2, 2, 1};
  ws.labelColumns[1].labels = {"low", "high"};
  w.OpenWorksheet(ws, "crops.wor");
  h.log.Clear();

  dlg_Factor dialogue(w.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboData", "X3");
  d.Tick("optLevels", 1);
  d.Choose("cboExisting", "L2");
  d.Choose("lstLabels", "high");
  d.Click("cmdMove", 0);  // to the top
  d.PressApply();
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  const std::string sent = "FAC X3 L2\r\nWARn OFF:RECode X3 X3;REOrder \r\n2 1\r\n1 2\r\n\r\nWARn ON";
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), "OPEn @crops.wor\r\n\r\n" + sent + "\r\n\r\n");
  const worksheet::Worksheet saved = w.Saved();
  EXPECT_EQ(saved.columns[2].type, worksheet::kFactor);
  EXPECT_EQ(saved.LabelColumnOf(3), 2);
}

}  // namespace
}  // namespace tolvar::dialogues::manage
