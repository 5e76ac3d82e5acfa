// The Correlation dialogue against the stand-in server over a real transfer folder: four
// columns picked together reach the server byte for byte as the matrix's terms and the
// correlation, the server records the terms with the worksheet's matrix, and the matrix of
// order 3 was made large enough before the command went.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/regression/correlation/correlation_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using dialogues::testing::DialogueDriver;

// The stand-in computes no correlations; this rule answers as the real server would.
constexpr std::string_view kCorrelationAnswer = R"(when COR *
  output Correlations
end
)";

// The worksheet holds a matrix of order 3 (so it records the model's terms with it).
worksheet::Worksheet WithRoomForAMatrix(worksheet::Worksheet ws) {
  worksheet::WorksheetSizes sizes;
  sizes.matrixOrder = 3;
  ws.entry(worksheet::ElementKind::Matrix) = worksheet::NewWorksheet(sizes).entry(worksheet::ElementKind::Matrix);
  return ws;
}

TEST(CorrelationEndToEnd, FourColumnsBecomeTheModelTermsAndTheirCorrelations) {
  dialogues::testing::ServerWorld w({.fixtures = std::string(kCorrelationAnswer), .record = true});
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(WithRoomForAMatrix(dialogues::testing::WorksheetWithColumns({{"Height", 10}, {"", 10}, {"", 10}, {"", 10}, {"", 0}})),
                  "corr.wor");
  h.log.Clear();

  Dialogue dialogue(kCorrelationForm, w.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Select("lstData", {"X1(Height)", "X2", "X3", "X4"});
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X1-X4");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), "OPEn @corr.wor\r\n\r\nTERms X1-X4\r\nCOR X1-X4\r\n\r\n");
  EXPECT_THAT(w.worksheetWindow.calls, ElementsAre("ResizeSSPMatrix 4"));
  EXPECT_THAT(h.log.OutputText(), ::testing::StartsWith("\r\nCorrelation\r\n\r\n"));
  EXPECT_THAT(h.log.OutputText(), HasSubstr("Correlations\r\n"));

  w.ShowServerChanges();
  const std::vector<std::string> terms = {"X1(Height)", "X2", "X3", "X4"};
  EXPECT_TRUE(ListMatchesSelectedColumns(terms, w.worksheet.View()));
  EXPECT_FALSE(ListMatchesSelectedColumns(std::vector<std::string>{"X2", "X1"}, w.worksheet.View()));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
