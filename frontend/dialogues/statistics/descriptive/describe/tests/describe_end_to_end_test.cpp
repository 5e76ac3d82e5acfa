// Statistics > Summary > Describe against the stand-in server over a real transfer folder: the
// example with a precision and a boxplot reaches the server byte for byte.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "frontend/dialogues/statistics/descriptive/describe/tests/describe_example.h"
#include "frontend/dialogues/statistics/tests/statistics_menu.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::HasSubstr;
using dialogues::testing::DialogueDriver;

// X1 to X3 with data, X4 to X12 empty.
worksheet::Worksheet DescribeTrial() {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"", 12}, {"", 12}, {"", 10}};
  columns.resize(12);
  return dialogues::testing::WorksheetWithColumns(columns);
}

TEST(DescribeEndToEnd, TheExampleWithPrecisionAndBoxplotReachesTheServerByteForByte) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(DescribeTrial(), "describe.wor");
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  const std::unique_ptr<ui::Form> dialogue =
      MenuDialogue(w.services, "mnuStatisticsSummaryDescribe", "dlg_Describe");
  ASSERT_TRUE(dialogue);
  DialogueDriver d(*dialogue);
  d.Open();
  EnterTheDescribeExample(d);
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  // The text ends with its own line break, so the link adds none; the record closes each
  // submission with an empty line.
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), before + std::string(kDescribeExample) + "\r\n");
  EXPECT_THAT(h.log.OutputText(), HasSubstr("Descriptive Statistics"));
}

TEST(DescribeEndToEnd, ACumulativePlotOfAListReachesTheServerOnePlotPerColumn) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(DescribeTrial(), "cumulative.wor");
  const std::unique_ptr<ui::Form> dialogue =
      MenuDialogue(w.services, "mnuStatisticsSummaryDescribe", "dlg_Describe");
  ASSERT_TRUE(dialogue);
  DialogueDriver d(*dialogue);
  d.Open();
  d.SetText("txtData", "X1-X3");
  d.Tick("chkGraph");
  d.Tick("chkCumulative");
  d.PressOk();
  w.WaitForServer();
  const std::string record = testkit::ReadWholeFile(h.RecordFile());
  EXPECT_THAT(record, HasSubstr("DES X1-X3\r\n"));
  for (const char* sort : {"\r\nsort X1X", "\r\nsort X2X", "\r\nsort X3X"}) EXPECT_THAT(record, HasSubstr(sort));
  EXPECT_THAT(record, ::testing::Not(HasSubstr("X1-X3X")));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
