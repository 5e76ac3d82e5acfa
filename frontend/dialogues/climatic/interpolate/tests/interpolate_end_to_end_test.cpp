// The interpolation dialogue against the stand-in server over a real transfer folder: the
// worked example reaches the server byte for byte, and the working column it made is gone
// again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/interpolate/interpolate_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/climatic/interpolate/tests/interpolate_worksheet.h"
#include "frontend/dialogues/support/testing/server_world.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::DialogueDriver;
using dialogues::testing::ServerWorld;

TEST(InterpolateEndToEnd, TheWorkedExampleReachesTheServerByteForByte) {
  ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(climatic::testing::Summaries(), "summaries.wor");
  w.WaitForServer();
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  Dialogue dialogue(kInterpolateForm, w.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(d.Text("cboInto"), "X8");
  EXPECT_EQ(d.Text("cboInto2"), "X9");
  d.Choose("cboData", "X5");
  d.Choose("cboMonths", "March");
  d.SetText("txtnmonths", "4");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()),
            before + "ent X40;data   31  30  31  30\r\nSET X40X5 X9 X8:REMove X40\r\n\r\n");
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
