// The Display data dialogue against the stand-in server over a real transfer folder: the
// server's recorder log holds the command text byte for byte, the output window shows the
// dialogue's heading and the server's answer, and the dialogue reopens with its values.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/display/display_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/data/display/tests/worked_example.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/worksheet/file/worksheet_file.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::HasSubstr;
using dialogues::testing::DialogueDriver;

// The stand-in carries out no display; this rule answers as the real server lists data.
constexpr std::string_view kDisplayAnswer = R"(when DISplay *
  output Row X1 X2 X3
  output 5 5.000 5.000 5.000
end
)";

TEST(DisplayEndToEnd, TheServerReceivesTheWorkedExampleByteForByte) {
  dialogues::testing::ServerWorld w({.fixtures = std::string(kDisplayAnswer), .record = true});
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"Height", 20}, {"", 20}, {"", 20}}), "rain.wor");
  h.log.Clear();

  Dialogue dialogue(kDisplayForm, w.services);
  DialogueDriver d(dialogue);
  d.Open();
  testing::EnterWorkedExample(d);
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()),
            "OPEn @rain.wor\r\n\r\nDIS X1-X3;FROm 5;TO 20;SER;BOT 2;DEC 3;PRI 80\r\n\r\n");
  EXPECT_THAT(h.log.OutputText(), ::testing::StartsWith("\r\nDisplay data\r\n\r\n"));
  EXPECT_THAT(h.log.OutputText(), HasSubstr("Row X1 X2 X3\r\n5 5.000 5.000 5.000\r\n"));
  EXPECT_THAT(h.log.Calls(), ::testing::Contains("AppendText(\"\r\nDisplay data\r\n\r\n\", \"Arial\", 4, true)"));

  // The dialogue reopens with its values while the same worksheet is current.
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  EXPECT_EQ(d.Text("txtFrom"), "5");
  EXPECT_EQ(d.Text("chkSerial"), "1");
  EXPECT_EQ(d.Text("txtLine"), "80");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::data
