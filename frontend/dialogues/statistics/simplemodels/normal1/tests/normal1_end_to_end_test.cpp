// Statistics > Simple Models > Normal, One Sample against the stand-in server over a real
// transfer folder: after an analysis of variance (a fixture rule's ANO answer) the layout that
// follows one is filled with its error mean square (with ".", also under a "," locale) and
// degrees of freedom, and the t-interval with s worked out from them reaches the server byte
// for byte.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "frontend/dialogues/statistics/simplemodels/normal1/tests/normal1_trial.h"
#include "frontend/dialogues/statistics/tests/statistics_menu.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "testing/locales.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::DialogueDriver;

TEST(Normal1EndToEnd, TheLastAnalysisOfVarianceGivesTheTIntervalItsS) {
  dialogues::testing::ServerWorld w(
      {.fixtures = "when ANOva*\n  output Analysis of variance\n  message ANO|2.5|12\nend\n", .record = true});
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(normal1_testing::Trial(20), "normal1.wor");
  h.Run("ANOva X1;TREat X4");
  ASSERT_EQ(h.link->AnovaErrorDf(), 12);
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  // Under a locale that writes "," as the decimal separator, the box still reads "2.5".
  const testkit::ScopedLocale comma(testkit::kCommaLocale);
  ASSERT_TRUE(comma.active());
  const std::unique_ptr<ui::Form> dialogue = MenuDialogue(w.services, "mnuStatisticsSimpleNormal1", "dlg_Normal1");
  DialogueDriver d(*dialogue);
  d.Open();
  d.Choose("cboLayout", "Summary Values (following ANOVA)");
  EXPECT_EQ(d.Text("txtSummary", 2), "2.5");
  EXPECT_EQ(d.Text("txtSummary", 3), "12");
  EXPECT_EQ(d.Text("txtSummary", 4), " 1.58113884925842");
  d.SetText("txtSummary", "4", 0);
  d.SetText("txtSummary", "15.2", 1);
  d.Tick("chkSigTest");
  d.SetText("txtValue", "14");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), before + "TINt;stats 4 15.2  1.581139;deg 12;test 14\r\n\r\n");
  EXPECT_THAT(h.log.OutputText(), ::testing::HasSubstr("Simple Models - Normal Distribution, One Sample"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
