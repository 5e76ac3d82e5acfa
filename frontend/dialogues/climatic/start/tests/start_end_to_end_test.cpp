// Climatic > Events > Start of the Rains against the stand-in server over a real transfer folder,
// on 30 years of daily rainfall in X1-X30: Simple with its tables and graphs, and First with a
// dry spell (the server's macro "startspe" answered by a fixture rule) reach the server byte for
// byte, and the graphs' month boundaries leave a last column that holds data untouched.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/start/start_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/server_world.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::HasSubstr;
using dialogues::testing::DialogueDriver;
using testing::RainWorksheet;

constexpr char kStartSpeRule[] = "when *startspe*\n  output Start of the rains after dry spells\nend\n";

struct StartWorld {
  explicit StartWorld(const worksheet::Worksheet& ws)
      : w(link::test::HarnessOptions{.fixtures = kStartSpeRule, .record = true}) {
    w.OpenWorksheet(ws, "rain.wor");
    w.WaitForServer();
    before = testkit::ReadWholeFile(w.harness.RecordFile());
  }
  // What the server received since the worksheet was opened (each command file ends with an
  // empty line).
  std::string Received() {
    w.WaitForServer();
    return testkit::ReadWholeFile(w.harness.RecordFile()).substr(before.size());
  }

  dialogues::testing::ServerWorld w;
  std::string before;
  Dialogue dialogue{kStartForm, w.services};
  DialogueDriver d{dialogue};
};

TEST(StartEndToEnd, SimpleWithTablesAndGraphs) {
  StartWorld s(RainWorksheet());
  s.d.Open();
  s.d.Select("lstData", {"X1", "X2", "X3"});
  s.d.Click("cmdData");
  s.d.Tick("ChkPlot");
  s.d.PressOk();
  EXPECT_FALSE(s.d.IsOpen());
  EXPECT_EQ(s.Received(),
            "RUN X1-X3;RANge 0.85;SUM 2;INTo X31-X33\r\n"
            "\r\n"
            "day X31-X33;fix 0;code 0\r\n"
            "ENTer 'Day';data (1]366)\r\n"
            "ENTer X100;data  31  60  91  121  152  182  213  244  274  305  335  366 \r\n"
            "LINe X31  2 1 67\r\n"
            "PLOt X31 'Day' ;YAXis 0 50;href 10 20 30 40 50;vref x100;NOL;XAX 0 367\r\n"
            "LINe X32  2 1 67\r\n"
            "PLOt X32 'Day' ;YAXis 0 50;href 10 20 30 40 50;vref x100;NOL;XAX 0 367\r\n"
            "LINe X33  2 1 67\r\n"
            "PLOt X33 'Day' ;YAXis 0 50;href 10 20 30 40 50;vref x100;NOL;XAX 0 367\r\n"
            "REMove X100\r\n\r\n");
}

TEST(StartEndToEnd, FirstWithADrySpellRunsTheMacro) {
  StartWorld s(RainWorksheet());
  s.d.Open();
  s.d.SetValue("optType", 1, kStartFirst);
  s.d.Select("lstData", {"X1", "X2", "X3"});
  s.d.Click("cmdData");
  s.d.Tick("chkTotal");
  s.d.SetText("txtEarly", "1 120");
  s.d.Tick("ChkSpell");
  s.d.PressOk();
  EXPECT_FALSE(s.d.IsOpen());
  EXPECT_EQ(s.Received(),
            "RUN X1-X3;RANge 0.85;SUM  2  20;FIRst 1 120;DAYs X31, X32\r\n"
            "%1 =  1:%2 =  2:%3 = 9\r\n"
            "name X31 'stdry%1 :%1=%1+1\r\n"
            "name X32 'stdry%1 :%1=%1+1\r\n"
            "par 1 \"SPEll X1-X3;from 1;days 30;RANge 0 0.85;max 'maxsp;last 'lastsp;start 'stdry\"\r\n"
            "par 2 \"RUN X1-X3;RANge 0.85;SUM  2  20;first 'stdry\"\r\n"
            "@startspe\r\n\r\n");
  EXPECT_THAT(s.w.harness.log.OutputText(), HasSubstr("Start of the rains after dry spells"));
}

TEST(StartEndToEnd, AFullLastColumnIsNeverTheMonthBoundaries) {
  worksheet::Worksheet ws = RainWorksheet();
  ws.columns[99] = ws.columns[0];  // X100 holds a year of data
  StartWorld s(ws);
  const std::vector<double> last = s.w.Saved().columns[99].values;
  ASSERT_EQ(last.size(), 366u);
  s.d.Open();
  s.d.SetText("txtData", "X1");
  s.d.Untick("chkDay");
  s.d.Tick("ChkPlot");
  s.d.PressOk();
  EXPECT_THAT(s.Received(), HasSubstr("ENTer X99;data  31  60 "));
  EXPECT_EQ(s.w.Saved().columns[99].values, last);
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
