// Climatic > Examine against the stand-in server over a real transfer folder, on 30 years of
// daily rainfall in X1-X30 with twelve monthly totals of the 30 years in X31-X42, a column
// named Period of five rows in X43 and a station name in S1: the time series of three years and
// the summary of the twelve months reach the server byte for byte, the station name and the
// Period column keep their values, and the working columns go again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/examine/examine_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/server_world.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::DialogueDriver;
using testing::RainWorksheet;

constexpr char kStation[] = "Station 12";

// The rainfall, the monthly totals of each year (the days of the month from the month table,
// codes counted as dry), the Period column and the station.
worksheet::Worksheet RainWithMonths() {
  worksheet::Worksheet ws = RainWorksheet();
  constexpr int kMonthStart[] = {1, 32, 61, 92, 122, 153, 183, 214, 245, 275, 306, 336, 367};
  for (int month = 0; month < 12; ++month) {
    worksheet::Column& totals = ws.columns[static_cast<std::size_t>(30 + month)];
    totals.type = worksheet::kVariate;
    for (int year = 0; year < 30; ++year) {
      double total = 0;
      for (int day = kMonthStart[month]; day < kMonthStart[month + 1]; ++day) {
        const double rain = ws.columns[static_cast<std::size_t>(year)].values[static_cast<std::size_t>(day - 1)];
        if (rain < testing::kNotADayCode) total += rain;
      }
      totals.values.push_back(total);
    }
  }
  worksheet::Column& period = ws.columns[42];
  period.type = worksheet::kVariate;
  period.name = "Period";
  period.values = {1, 2, 3, 4, 5};
  ws.strings[0] = kStation;
  return ws;
}

class ExamineEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    w.OpenWorksheet(RainWithMonths(), "rain.wor");
    w.WaitForServer();
    before = testkit::ReadWholeFile(w.harness.RecordFile());
  }
  // What the server received since the worksheet was opened.
  std::string Received() const { return testkit::ReadWholeFile(w.harness.RecordFile()).substr(before.size()); }
  // The server's worksheet keeps the station name and the Period column.
  void ExpectStationAndPeriodKept() {
    const worksheet::Worksheet saved = w.Saved();
    EXPECT_EQ(saved.strings[0], kStation);
    EXPECT_EQ(saved.columns[42].name, "Period");
    EXPECT_EQ(saved.columns[42].values, (std::vector<double>{1, 2, 3, 4, 5}));
  }

  dialogues::testing::ServerWorld w;
  std::string before;
  Dialogue dialogue{kExamineForm, w.services};
  DialogueDriver d{dialogue};
};

TEST_F(ExamineEndToEnd, TimeSeriesOfThreeYears) {
  d.Open();
  d.SetText("txtData", "X1-X3");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  // The x axis in the first free column, the reference lines in the last, the mean in the first
  // string that holds nothing.
  std::string expected = "Restore:warn off\r\nname X44 'Year:enter 'Year;data (1]366)\r\n";
  for (const std::string c : {"X1", "X2", "X3"})
    expected += "line " + c + " 1 1 67\r\nsym " + c + " 1 1 67\r\nX100(3)=mea(" + c + "):X100(5)=sde(" + c +
                ")\r\nX100(1)=X100(3)-2*X100(5):X100(2)=X100(3)-X100(5)\r\nX100(4)=X100(3)+X100(5):\r\n"
                "X100(5)=X100(3)+2*X100(5)\r\npar 9 X100;ele 3:enter S2;data %p9\r\nplot " +
                c + "S2 'Year;nol;href X100\r\n";
  expected += "rem X44X100\r\nrem S2\r\n\r\n";
  EXPECT_EQ(Received(), expected);
  ExpectStationAndPeriodKept();
  EXPECT_EQ(w.Saved().columns[43].values.size(), 0u);
}

TEST_F(ExamineEndToEnd, SummaryOfTheTwelveMonths) {
  d.Open();
  d.SetText("txtData", "X31-X42");
  d.SetValue("OptType", 1, kExamineSummary);
  d.SetValue("OptSumm", 1, 2);
  // The Period column has five rows, not twelve: it is left alone and another name is asked for.
  w.harness.prompts.Answer(ui::Reply::Ok, "The worksheet has a column named Period of 5 values");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(Received(), "");
  d.Tick("ChkName");
  d.SetText("TxtName", "Month");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(Received(),
            "Restore:warn off\r\nstats X31-X42;min X44;med X45;max X46\r\nname X44 'min\r\nsym X44:line X44 1 3 64\r\n"
            "name X45 'med\r\nsym X45:line X45 1 1 65\r\nname X46 'max\r\nsym X46:line X46 1 3 64\r\n"
            "ENTer 'Month;data (1]12)\r\nplot X46X45X44 'Month\r\nrem X46X45X44'Month\r\n\r\n");
  ExpectStationAndPeriodKept();
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
