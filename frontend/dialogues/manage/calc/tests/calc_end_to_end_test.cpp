// The calculator against the stand-in server over a real transfer folder: the server's recorder
// log holds the command text byte for byte, nothing is echoed before it, and a stored result
// reaches the worksheet the dialogue reads at its next opening.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/calc/dlg_calc.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::DialogueDriver;

// The stand-in evaluates no formula; this rule answers as the real server displays a value.
constexpr std::string_view kDisplayAnswer = R"(when *3^4
  output          83.00
end
)";

TEST(CalcEndToEnd, TheTypedFormulaReachesTheServerByteForByte) {
  dialogues::testing::ServerWorld w({.fixtures = std::string(kDisplayAnswer), .record = true});
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"Height", 10}, {"", 0}}), "calc.wor");

  dlg_Calc dialogue(w.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtFormula", "2 + 3^4");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), "OPEn @calc.wor\r\n\r\n?2 + 3^4\r\n\r\n");
  EXPECT_THAT(h.log.OutputText(), ::testing::HasSubstr("83.00"));
  EXPECT_THAT(h.log.OutputText(), ::testing::Not(::testing::HasSubstr("Calculate")));

  // A copy stored in the free column X2 (the one calculation the stand-in carries out) is
  // there at the next opening.
  d.Open();
  d.SetText("txtFormula", "X1");
  d.Tick("chkResult");
  EXPECT_EQ(d.Text("cboResult"), "X2");
  d.PressApply();
  w.WaitForServer();
  w.ShowServerChanges();
  d.PressCancel();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), "OPEn @calc.wor\r\n\r\n?2 + 3^4\r\n\r\nX2 = X1\r\n\r\n");
  d.Open();
  auto& data = static_cast<ui::ListBox&>(d.Control("lstDataAvailable"));
  ASSERT_EQ(data.ListCount(), 2);
  EXPECT_EQ(data.List(1), "X2");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
