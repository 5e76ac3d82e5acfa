// Climatic > Events > Extremes against the stand-in server over a real transfer folder, on
// thirty years of daily rainfall in X1-X30: the run command with its plots reaches the server
// byte for byte, and the rainfall is left as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "frontend/dialogues/climatic/catalogue.h"
#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/extremes/extremes_form.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/macros/probability_plot.h"
#include "frontend/worksheet/file/worksheet.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::DialogueDriver;
using testing::RainWorksheet;

std::unique_ptr<ui::Form> Extremes(DialogueServices& services) {
  const auto entries = ClimaticDialogues();
  const auto entry = std::find_if(entries.begin(), entries.end(),
                                  [](const CatalogueEntry& e) { return e.menuItem == "mnuClimaticExtremes"; });
  if (entry == entries.end()) return nullptr;
  EXPECT_EQ(entry->form, "dlg_Extremes");
  return entry->make(services);
}

class ExtremesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    w.OpenWorksheet(rain, "rain.wor");
    w.WaitForServer();
    before = testkit::ReadWholeFile(w.harness.RecordFile());
    opened = w.Saved();
  }
  // The commands the server received since the worksheet was opened.
  std::string Received() const { return testkit::ReadWholeFile(w.harness.RecordFile()).substr(before.size()); }
  // The rainfall of the thirty years is as it was, and the last column still empty.
  void ExpectRainKept() {
    const worksheet::Worksheet saved = w.Saved();
    for (std::size_t year = 0; year < 30; ++year)
      EXPECT_EQ(saved.columns[year].values, opened.columns[year].values) << "X" << year + 1;
    ASSERT_EQ(saved.columns.size(), 100u);
    EXPECT_TRUE(saved.columns[99].values.empty());
  }

  const worksheet::Worksheet rain = RainWorksheet();
  dialogues::testing::ServerWorld w;
  std::string before;
  worksheet::Worksheet opened;  // as the server wrote it at opening
};

TEST_F(ExtremesEndToEnd, MaximaWithTheirPlotByDay) {
  const std::unique_ptr<ui::Form> dialogue = Extremes(w.services);
  ASSERT_TRUE(dialogue);
  DialogueDriver d(*dialogue);
  d.Open();
  d.Select("lstData", {"X1", "X2", "X3", "X4", "X5", "X6", "X7", "X8", "X9", "X10", "X11", "X12", "X13", "X14", "X15",
                       "X16", "X17", "X18", "X19", "X20", "X21", "X22", "X23", "X24", "X25", "X26", "X27", "X28",
                       "X29", "X30"});
  d.Click("cmdData");
  d.SetText("txtEarly", "1");
  d.SetText("txtLate", "366");
  d.Tick("chkPlotDay");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(Received(),
            "RUN X1-X30;MAX 1 366;SUM 1 ;DAYs X31;QUA X32\r\n"
            "LINe X32 2 1 4\r\n"
            "PLOt X32 X31;XAX 1 366;NOL;TITle\"Maxima in X1-X30 by Day Number\"\r\n"
            "REM X32\r\n\r\n");
  ExpectRainKept();
}

TEST_F(ExtremesEndToEnd, PeaksOverAThresholdWithEveryPlot) {
  const std::unique_ptr<ui::Form> dialogue = Extremes(w.services);
  ASSERT_TRUE(dialogue);
  DialogueDriver d(*dialogue);
  d.Open();
  d.SetText("txtData", "X1-X30");
  d.SetValue("optType", 1, 3);
  d.SetText("txtThreshold", "25");
  d.SetText("txtGap", "3");
  d.SetText("txtEarly", "91");
  d.SetText("txtLate", "300");
  d.Tick("chkYear");
  d.Tick("chkPlotDay");
  d.Tick("chkPlotYear");
  d.Tick("chkPlotCumulative");
  // The probability plot's macro as the plot class writes it for the quantities in X33, away
  // from the days (X31) and the years (X32).
  const macros::MacroText cumulative =
      macros::DrawProbabilityPlot(w.worksheet.View(), "X33", 0, "", false, true, "", "", true, "", "", "X31X32X33");
  ASSERT_FALSE(cumulative.refusal);
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  const std::string styles = "LINe X33 2 1 4\r\nSYMbol X33 14 2 4\r\n";
  EXPECT_EQ(Received(), "RUN X1-X30;ALL 91 300;SUM 1 25;GAP 3;DAYs X31;YEA X32;QUA X33\r\n" + styles +
                            "PLOt X33 X31;XAX 91 300;HREf 25;NOL;TITle\"Peaks over 25 in X1-X30 by Day Number\"\r\n" +
                            styles + "PLOt X33 X32;HREf 25;NOL;TITle\"Peaks over 25 in X1-X30 by Year\"\r\n" +
                            cumulative.text + "REM X33\r\n\r\n");
  ExpectRainKept();
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
