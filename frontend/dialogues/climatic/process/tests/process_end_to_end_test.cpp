// Climatic > Process against the stand-in server over a real transfer folder, on 30 years of
// daily rainfall in X1-X30 with their twelve monthly totals (one column a month, one row a
// year) in X31-X42: distribution-free probabilities with their graph, and gamma percentages,
// reach the server byte for byte (the link ends the text with CR LF), and the server names the
// result columns.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/process/process_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/server_world.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::DialogueDriver;
using testing::RainWorksheet;

// The rain of X1-X30 with the monthly totals of each year in X31-X42 (codes count as no rain).
worksheet::Worksheet RainWithMonthlyTotals() {
  worksheet::Worksheet ws = RainWorksheet();
  constexpr int kMonthEnds[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
  for (int month = 0; month < 12; ++month) {
    worksheet::Column& totals = ws.columns[static_cast<std::size_t>(30 + month)];
    totals.type = worksheet::kVariate;
    for (int year = 0; year < 30; ++year) {
      double total = 0;
      for (int day = kMonthEnds[month]; day < kMonthEnds[month + 1]; ++day) {
        const double rain = ws.columns[static_cast<std::size_t>(year)].values[static_cast<std::size_t>(day)];
        if (rain < testing::kTraceCode) total += rain;
      }
      totals.values.push_back(total);
    }
  }
  return ws;
}

class ProcessEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    w.OpenWorksheet(RainWithMonthlyTotals(), "rain.wor");
    w.WaitForServer();
    before = testkit::ReadWholeFile(w.harness.RecordFile());
  }
  // What the server received since the worksheet was opened.
  std::string Received() const { return testkit::ReadWholeFile(w.harness.RecordFile()).substr(before.size()); }

  dialogues::testing::ServerWorld w;
  std::string before;
  Dialogue dialogue{kAnalyseForm, w.services};
  DialogueDriver d{dialogue};
};

TEST_F(ProcessEndToEnd, DistributionFreeProbabilitiesWithTheirGraph) {
  d.Open();
  d.SetText("txtData", "X31-X42");
  d.SetValue("OptPerorPro", 1, 0);
  d.Choose("cboPerOrPro", "5 7 10", 0);
  EXPECT_EQ(d.Text("txtInto"), "X43-X45");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(Received(),
            "Restore:\r\nSTAts X31-X42;PRO 5 X43;PRO 7 X44;PRO 10 X45\r\nwarn off\r\nName X43'Pr5\r\nName X44'Pr7\r\n"
            "Name X45'Pr10\r\nENTer 'Periods;data (1]12)\r\nSymbol X43 1 3  67:LINe X43 1 1  67\r\n"
            "Symbol X44 2 3  68:LINe X44 1 1  68\r\nSymbol X45 3 3  69:LINe X45 1 1  69\r\n"
            "PLOt X43-X45 'Periods;href 0.2 0.4 0.6 0.8\r\ndis 'Periods X43-X45;fix 0 3 3 3;width 9;lab\r\n"
            "REMove 'Periods\r\n\r\n");
  const worksheet::Worksheet saved = w.Saved();
  EXPECT_EQ(saved.columns[42].name, "Pr5");
  EXPECT_EQ(saved.columns[43].name, "Pr7");
  EXPECT_EQ(saved.columns[44].name, "Pr10");
  EXPECT_EQ(saved.columns[45].name, "");  // the period column is gone
}

TEST_F(ProcessEndToEnd, GammaPercentages) {
  d.Open();
  d.SetText("txtData", "X31-X42");
  d.SetValue("optModel", 1, 2);
  d.SetText("cboPerOrPro", "20 80", 1);
  EXPECT_EQ(d.Text("txtInto"), "X43, X44");
  d.Untick("ChkGraph");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(Received(),
            "Restore:\r\nGamma X31-X42;store X45 X46\r\nwarn off\r\n%1=1:enter X47;data 20 80\r\nloop;repeat  12\r\n"
            "select X45X46 ;if row=%1;transpose;into X48\r\nperc X47X49;gamma X48\r\n"
            "select X49;append;tra;into X43, X44\r\n%1=%1+1\r\nloop\r\nName X43'20%\r\nName X44'80%\r\n"
            "REMove X47X48X49\r\nENTer 'Periods;data (1]12)\r\ndis 'Periods X43, X44;fix 0 1 1;width 9;lab\r\n"
            "REMove 'Periods\r\n\r\n");
  const worksheet::Worksheet saved = w.Saved();
  EXPECT_EQ(saved.columns[42].name, "20%");
  EXPECT_EQ(saved.columns[43].name, "80%");
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
