// Penman-Monteith evaporation against the stand-in server over a real transfer folder, on a year
// of daily weather with the Const and Date columns the site dialogue leaves: "Change names" and
// the macro with its graph (the server's macro "pencalc" answered by a fixture rule) reach the
// server byte for byte, and the sunshine column comes back under the name the macro reads.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/penman/dlg_penman_m.h"
#include "frontend/dialogues/climatic/penman/tests/penman_weather.h"
#include "frontend/dialogues/support/testing/server_world.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::HasSubstr;
using dialogues::testing::DialogueDriver;
using testing::PenmanWeather;

constexpr char kPencalcRule[] = "when @pencalc*\n  output Penman-Monteith evapotranspiration\nend\n";

TEST(PenmanEndToEnd, ChangeNamesAndRunTheMacroWithItsGraph) {
  dialogues::testing::ServerWorld w(link::test::HarnessOptions{.fixtures = kPencalcRule, .record = true});
  w.OpenWorksheet(PenmanWeather(), "weather.wor");
  w.WaitForServer();
  const std::string before = testkit::ReadWholeFile(w.harness.RecordFile());

  dlg_Penman_M dialogue{w.services};
  DialogueDriver d{dialogue};
  d.Open();
  d.SetValue("OptRad", 1, 0);
  d.SetText("cboRad", "X1(sunhrs)");
  d.SetValue("OptWind", 1, 0);
  d.SetText("cboWind", "X2(wind)");
  d.SetValue("OptTemp", 1, 0);
  d.SetValue("OptHum", 1, 0);
  EXPECT_EQ(d.Text("OptChange", 1), "1");
  d.Tick("chkPenman");
  d.Tick("ChkPenGraph");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  EXPECT_EQ(testkit::ReadWholeFile(w.harness.RecordFile()).substr(before.size()),
            "restore:warn off\r\n"
            "name 'sunhrs' 'suh'\r\n"
            "'msc='wind'*0.011574\r\n"
            "'tmean=('tmax' + 'tmin')/2\r\n"
            "'ed'=0.611*exp(17.27*'Tmean/('Tmean+237.3))*('RHmax'+'RHmin')/200\r\n"
            "@pencalc 1\r\n\r\n");
  EXPECT_THAT(w.harness.log.OutputText(), HasSubstr("Penman-Monteith evapotranspiration"));
  const worksheet::Worksheet after = w.Saved();
  EXPECT_EQ(after.columns[0].name, "suh");
  EXPECT_EQ(after.columns[6].name, "Const");
  EXPECT_EQ(after.columns[6].values.size(), 6u);
  EXPECT_EQ(after.columns[7].values.size(), 366u);
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
