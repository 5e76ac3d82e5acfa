// The climatic year's month table against a real leap-year calendar, the month boundaries of the
// daily graphs and the column that takes them, and the index-column lines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/support/model/calendar_days.h"

namespace tolvar::dialogues::climatic {
namespace {

using testing::RainWorksheet;
using testing::RainYears;
using testing::SheetView;

// Made by leap_calendar.py beside this file from Python's datetime.
constexpr int kLeapMonthStarts[25] = {0,   31,  60,  91,  121, 152, 182, 213, 244, 274, 305, 335, 366,
                                      397, 426, 457, 487, 518, 548, 579, 610, 640, 671, 701, 732};
constexpr int kLeapMonthLengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

TEST(ClimaticYearTest, MonthTableIsALeapYearCalendar) {
  for (int entry = 0; entry < 25; ++entry) EXPECT_EQ(MonthStart(entry), kLeapMonthStarts[entry]) << entry;
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(DaysInMonth(month), kLeapMonthLengths[month - 1]);
}

TEST(ClimaticYearTest, MonthEndsCountFromTheStartMonth) {
  EXPECT_EQ(MonthEndList(1, 12), " 31  60  91  121  152  182  213  244  274  305  335  366 ");
  EXPECT_EQ(MonthEndList(7, 12), " 31  62  92  123  153  184  215  244  275  305  336  366 ");
  EXPECT_EQ(MonthEndList(3, 2), " 31  61 ");
  // The last month the table holds is the December of the second year.
  EXPECT_EQ(MonthEndList(12, 13)->substr(0, 8), " 31  62 ");
  for (const auto& [start, months] : {std::pair{12, 14}, {1, 25}, {1, 0}, {0, 3}, {13, 1}})
    EXPECT_EQ(MonthEndList(start, months), std::nullopt) << start << " " << months;
}

TEST(ClimaticYearTest, BoundaryColumnIsTheHighestFreeOneTheCommandDoesNotName) {
  RainYears spec{.years = 3, .columns = 6};
  SheetView sheet(RainWorksheet(spec));
  EXPECT_EQ(MonthBoundaryColumn(*sheet, "X1-X3"), 6);
  EXPECT_EQ(MonthBoundaryColumn(*sheet, "X1X6"), 5);
  EXPECT_EQ(MonthBoundaryColumn(*sheet, "X4-X6"), 0);

  // A last column that holds data is never taken.
  worksheet::Worksheet full = RainWorksheet(spec);
  full.columns[5].values = {1, 2, 3};
  full.columns[5].type = worksheet::kVariate;
  SheetView filled(full);
  EXPECT_EQ(MonthBoundaryColumn(*filled, ""), 5);
}

TEST(ClimaticYearTest, IndexColumnLineOnlyWhenTheWorksheetLacksTheName) {
  worksheet::Worksheet ws = RainWorksheet({.years = 2, .columns = 4});
  ws.columns[3].name = "year";
  SheetView sheet(ws);
  EXPECT_EQ(IndexColumnLine(*sheet, "Day", 366), "ENTer 'Day';data (1]366)\r\n");
  EXPECT_EQ(IndexColumnLine(*sheet, "Year", 2), "");
}

// Results saved into the index column their graphs go against would be overwritten by the index
// numbers, or plotted against themselves: the Into box may name it neither by name nor by the
// column that bears it. X1 rain, X2 empty, X3 named 'day' (empty), X4 free.
TEST(ClimaticYearTest, TheIntoBoxNamesNoIndexColumnOfTheGraphs) {
  worksheet::Worksheet ws = RainWorksheet({.years = 1, .columns = 4});
  ws.columns[2].name = "day";
  SheetView sheet(ws);
  SheetView noDay(RainWorksheet({.years = 1, .columns = 4}));
  const struct {
    const WorksheetView& ws;
    const char* into;
    const char* name;
    bool refused;
  } kCases[] = {
      // A new name, in any letter case, closed or not.
      {*noDay, "'Day'", "Day", true},
      {*noDay, "'day'", "Day", true},
      {*noDay, "X2 'DAY", "Day", true},
      {*noDay, "'Year'", "Year", true},
      {*noDay, "'Days'", "Day", false},
      {*noDay, "'Year'", "Day", false},
      {*noDay, "X2-X4", "Day", false},
      // The column that bears the name, by its name, by reference or within a range.
      {*sheet, "'Day'", "Day", true},
      {*sheet, "X3", "Day", true},
      {*sheet, "X2-X4", "Day", true},
      {*sheet, "X3(day)", "Day", true},
      {*sheet, "X2 X4", "Day", false},
      {*sheet, "'X3'", "Day", false},
  };
  for (const auto& c : kCases) {
    const std::optional<CommandOutcome> refusal = IndexColumnRefusal(c.ws, c.into, c.name, "txtInto");
    ASSERT_EQ(refusal.has_value(), c.refused) << c.into << " " << c.name;
    if (!refusal) continue;
    EXPECT_EQ(refusal->refusal, "The graphs are drawn against '" + std::string(c.name) +
                                    "', so the results cannot be saved into '" + c.name +
                                    "': save them into another column, or draw no graphs");
    EXPECT_EQ(refusal->focus, "txtInto");
  }
}

TEST(ClimaticYearTest, RainYearsCarryTheClimaticCodes) {
  const worksheet::Worksheet ws = RainWorksheet();
  EXPECT_EQ(ws.columns[0].values[testing::kFebruary29 - 1], testing::kNotADayCode);  // 1991
  EXPECT_NE(ws.columns[1].values[testing::kFebruary29 - 1], testing::kNotADayCode);  // 1992
  int traces = 0, missing = 0;
  for (int y = 0; y < 30; ++y)
    for (const double v : ws.columns[static_cast<std::size_t>(y)].values) {
      traces += v == testing::kTraceCode;
      missing += v == testing::kMissingCode;
    }
  EXPECT_GT(traces, 30);
  EXPECT_GT(missing, 30);
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
