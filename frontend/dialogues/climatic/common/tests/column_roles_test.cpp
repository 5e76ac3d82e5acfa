// The evaporation dialogues' named columns: the item that offers a column of a name, and what
// an entry is with respect to the name its column should carry.

#include <gtest/gtest.h>

#include "frontend/dialogues/climatic/common/column_roles.h"
#include "frontend/dialogues/climatic/common/tests/weather_worksheet.h"

namespace tolvar::dialogues::climatic {
namespace {

using testing::SheetView;
using testing::WeatherWorksheet;

TEST(ColumnRolesTest, NamedColumnItemFindsTheNameWhateverItsCase) {
  SheetView sheet(WeatherWorksheet());
  EXPECT_EQ(NamedColumnItem(*sheet, "tmax"), "X3(tmax)");
  EXPECT_EQ(NamedColumnItem(*sheet, "rhmin"), "X6(rhmin)");  // written as asked for
  EXPECT_EQ(NamedColumnItem(*sheet, "Date"), "");
}

TEST(ColumnRolesTest, EntriesAreClassifiedAgainstTheExpectedName) {
  SheetView sheet(WeatherWorksheet());
  const struct {
    const char* entry;
    const char* expected;
    ColumnRole role;
  } cases[] = {
      {"   ", "Date", ColumnRole::kBlank},
      {"'tmax'", "Date", ColumnRole::kNotAColumn},
      {"abc", "Date", ColumnRole::kNotAColumn},
      {"X9", "Date", ColumnRole::kUnnamed},
      {"X3(tmax)", "TMAX", ColumnRole::kNamedAsExpected},
      {" X3 ", "tmax", ColumnRole::kNamedAsExpected},
      {"X3(tmax)", "", ColumnRole::kNamedAsExpected},
      {"X3(tmax)", "Date", ColumnRole::kNamedOtherwise},
  };
  for (const auto& c : cases) EXPECT_EQ(RoleOfColumnEntry(*sheet, c.entry, c.expected), c.role) << c.entry;
}

TEST(ColumnRolesTest, WeatherDaysArePlausible) {
  const worksheet::Worksheet ws = WeatherWorksheet();
  for (std::size_t day = 0; day < 366; ++day) {
    EXPECT_LT(ws.columns[3].values[day], ws.columns[2].values[day]);   // tmin below tmax
    EXPECT_LT(ws.columns[5].values[day], ws.columns[4].values[day]);   // RHmin below RHmax
    EXPECT_GT(ws.columns[0].values[day], 0.0);
  }
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
