// The site dialogue against the stand-in server over a real transfer folder, on a year of daily
// weather: Site (Daily, January) reaches the server byte for byte and leaves the worksheet a
// column Const with its six values and a column Date of the 366 day numbers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/tests/weather_worksheet.h"
#include "frontend/dialogues/climatic/site_evap/dlg_site_evap.h"
#include "frontend/dialogues/support/testing/server_world.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::ElementsAre;
using ::testing::DoubleNear;
using dialogues::testing::DialogueDriver;
using dialogues::testing::ServerWorld;

const worksheet::Column* ColumnNamed(const worksheet::Worksheet& ws, const std::string& name) {
  for (const worksheet::Column& column : ws.columns)
    if (column.name == name) return &column;
  return nullptr;
}

TEST(SiteEvapEndToEnd, DailyFromJanuaryLeavesConstAndDate) {
  ServerWorld w;
  w.OpenWorksheet(climatic::testing::WeatherWorksheet(), "weather.wor");
  w.WaitForServer();
  const std::string before = testkit::ReadWholeFile(w.harness.RecordFile());

  dlg_SiteEvap dialogue(w.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(d.Text("Optday", 1), "1");
  d.SetText("TxtAltitude", "1800");
  d.SetText("TxtLatDegrees", "10");
  d.SetText("txtLatMinutes", "30");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(w.harness.RecordFile()),
            before +
                "remove 'const\r\nent 'Const;data 10.5 1800 0.23 0.25 0.5 0.054392632\r\n"
                "enter 'Date;data (1]366)\r\n\r\n");

  const worksheet::Worksheet saved = w.Saved();
  const worksheet::Column* constants = ColumnNamed(saved, "Const");
  ASSERT_NE(constants, nullptr);
  EXPECT_THAT(constants->values, ElementsAre(10.5, 1800, DoubleNear(0.23, 1e-7), 0.25, 0.5, DoubleNear(0.054392632, 1e-9)));
  const worksheet::Column* date = ColumnNamed(saved, "Date");
  ASSERT_NE(date, nullptr);
  ASSERT_EQ(date->values.size(), 366u);
  for (std::size_t row = 0; row < 366; ++row) EXPECT_EQ(date->values[row], static_cast<double>(row + 1));
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
