// The heat-sum dialogue against the stand-in server over a real transfer folder and a year of
// daily weather: the command reaches the server byte for byte, with the temperature columns by
// name and the result columns by reference (the recorder ends each submission with an empty
// line), and the worksheet shows the lowest result column.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/common/tests/weather_worksheet.h"
#include "frontend/dialogues/climatic/degree_day/degree_day_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/server_world.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::ElementsAre;
using dialogues::testing::DialogueDriver;
using dialogues::testing::ServerWorld;

TEST(DegreeDayEndToEnd, TheHeatSumReachesTheServerByteForByte) {
  ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(climatic::testing::WeatherWorksheet(), "weather.wor");
  w.WaitForServer();
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  Dialogue dialogue(kDegreeDayForm, w.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboData2", "X3(tmax)");
  d.Choose("cboData", "X4(tmin)");
  d.Choose("cboInto", "X9");
  d.SetText("txtLower", "10");
  d.SetText("txtUpper", "30.5");
  d.Tick("chkSaveDaily");
  d.Choose("cboInto2", "X8");
  d.Tick("chkRestrict");
  d.SetText("txtFrom", "100");
  d.SetText("txtTo", "200");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()),
            before + "DEGree 'tmin' 'tmax' X8;SUM X9;REStrict 10 30.5;FROm 100;TO 200;SINe\r\n\r\n");
  EXPECT_THAT(w.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 8"));
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
