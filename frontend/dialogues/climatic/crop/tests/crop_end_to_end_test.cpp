// Climatic > Crop > Water Satisfaction Index against the stand-in server over a real transfer
// folder, on three years of daily rainfall and a coefficient column: the index with irrigation
// from a new parameter column, saved a column a year and drawn stacked (the server's macro
// "cromplot" answered by a fixture rule), reaches the server byte for byte and leaves the
// parameters and the Period column in the worksheet; a parameter left out sends nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/crop/crop_irrigation.h"
#include "frontend/dialogues/climatic/crop/crop_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "platform/ui/controls_views.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using dialogues::testing::DialogueDriver;
using testing::RainWorksheet;

constexpr char kCromplotRule[] = "when @cromplot*\n  output Crop index stacked by year\nend\n";

// Three years of daily rainfall in X1-X3 and twelve crop coefficients 'coef' in X4.
worksheet::Worksheet CropWorksheet() {
  worksheet::Worksheet ws = RainWorksheet({.years = 3});
  ws.columns[3].name = "coef";
  ws.columns[3].type = worksheet::kVariate;
  ws.columns[3].values = {0.3, 0.3, 0.5, 0.7, 0.9, 1.1, 1.2, 1.2, 1.1, 0.9, 0.7, 0.6};
  return ws;
}

struct CropWorld {
  CropWorld() : w(link::test::HarnessOptions{.fixtures = kCromplotRule, .record = true}) {
    w.OpenWorksheet(CropWorksheet(), "rain.wor");
    w.WaitForServer();
    before = testkit::ReadWholeFile(w.harness.RecordFile());
  }
  std::string Received() {
    w.WaitForServer();
    return testkit::ReadWholeFile(w.harness.RecordFile()).substr(before.size());
  }
  // The three years, evaporation 50, the coefficients, saved a column a year and drawn stacked,
  // with irrigation from a new parameter column.
  void FillIn() {
    d.Open();
    d.Select("lstData", {"X1", "X2", "X3"});
    d.Click("cmdData");
    d.SetText("cboEvap", "50");
    d.Choose("cboCoeffs", "X4(coef)");
    d.Tick("chkSave");
    d.SetValue("Optsave", 1, 0);
    d.Tick("ChkGraph");
    d.SetValue("OptGraph", 1, kCropStacked);
    auto& tabs = static_cast<ui::TabContainer&>(d.Control("TabOne1"));
    tabs.SetCurrTab(kCropOptionsTab);
    d.Tick("chkIrrigation");
    tabs.SetCurrTab(kCropIrrigationTab);
    d.SetValue("optNew", 1, kCropIrrigationNew);
    d.Choose("cboIrrig", "X8");
  }

  dialogues::testing::ServerWorld w;
  std::string before;
  Dialogue dialogue{kCropForm, w.services};
  DialogueDriver d{dialogue};
};

TEST(CropEndToEnd, TheIndexWithIrrigationFromANewColumnAndStackedGraphs) {
  CropWorld s;
  s.FillIn();
  EXPECT_EQ(s.d.Text("txtInto"), "X5-X7");
  s.d.PressOk();
  EXPECT_FALSE(s.d.IsOpen());
  const std::string options = ";EVAp 50;COEffs 'coef';STArt 1 30 1;SURplus 100 3;RES X8\r\n";
  EXPECT_EQ(s.Received(),
            "ENTer X8\r\n"
            " 1  5000  3  .1  500   0\r\n"
            "\r\n"
            "CROp X1;INTo X5" + options + "CROp X2;INTo X6" + options + "CROp X3;INTo X7" + options +
            "ENTer X9;data (1]366):name X9 'Period'\r\n"
            "@cromplot \"X5-X7\"  366\r\n\r\n");
  EXPECT_THAT(s.w.harness.log.OutputText(), HasSubstr("Crop index stacked by year"));
  const worksheet::Worksheet saved = s.w.Saved();
  EXPECT_THAT(saved.columns[7].values, ElementsAre(1, 5000, 3, ::testing::DoubleNear(0.1, 1e-6), 500, 0));
  EXPECT_EQ(saved.columns[8].name, "Period");
  EXPECT_EQ(saved.columns[8].values.size(), 366u);
  EXPECT_EQ(saved.columns[8].values.back(), 366);
}

TEST(CropEndToEnd, AnsweringTheMissingParameterMessageSendsNothing) {
  CropWorld s;
  s.FillIn();
  s.d.SetText("txtIrrigate", "", 4);
  s.w.harness.prompts.Answer(ui::Reply::Ok, std::string(kCropIrrigationBlank));
  s.d.PressOk();
  EXPECT_TRUE(s.d.IsOpen());
  EXPECT_EQ(s.Received(), "");
  EXPECT_TRUE(s.w.Saved().columns[7].values.empty());
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
