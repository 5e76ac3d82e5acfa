#pragma once
// Climatic worksheets for the climatic dialogues' tests: one column of daily rainfall per year
// (rows = days of a 366-day year from 1 January), made from a fixed seed with the raw outputs of
// std::mt19937 (no library distribution, so every standard library gives the same numbers), with
// the climatic missing-value codes 9999 (missing), 8888 (trace) and 9988 (29 February of a year
// that has none). Written as a real worksheet file and read back through a WorksheetFileView.

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "frontend/dialogues/support/testing/worksheet_file_view.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet.h"

namespace tolvar::dialogues::climatic::testing {

inline constexpr double kMissingCode = 9999, kTraceCode = 8888, kNotADayCode = 9988;
inline constexpr std::int32_t kFebruary29 = 60;  // the day number of 29 February from January

struct RainYears {
  std::int32_t years = 30;          // X1 to X<years>, the years firstYear, firstYear + 1, ...
  std::int32_t firstYear = 1991;
  std::int32_t columns = 100;       // the worksheet's data columns (the rest empty)
  std::uint32_t seed = 20261215;
};

// A day's rainfall in mm from two raw outputs: dry (0) on about two days of three, more often in
// the dry months; else an amount of one decimal from the inverse of an exponential's tail.
inline double RainOfDay(std::uint32_t wet, std::uint32_t amount, std::int32_t day) {
  const double u = wet / 4294967296.0, v = amount / 4294967296.0;
  const bool rainySeason = day > 90 && day < 300;
  if (u > (rainySeason ? 0.45 : 0.15)) return 0;
  return std::round(-std::log(1.0 - v) * 80.0) / 10.0;
}

// An empty climatic worksheet: `columns` data columns of 366 rows and the climatic codes.
inline worksheet::Worksheet EmptyClimaticWorksheet(std::int32_t columns) {
  worksheet::WorksheetSizes sizes;
  sizes.strings = 3;
  sizes.labelColumns = 2;
  sizes.constants = 4;
  sizes.columns = columns;
  sizes.columnLength = 366;
  worksheet::Worksheet ws = worksheet::NewWorksheet(sizes);
  ws.missingCodes = {kMissingCode, kTraceCode, kNotADayCode};
  return ws;
}

inline worksheet::Worksheet RainWorksheet(const RainYears& spec = {}) {
  worksheet::Worksheet ws = EmptyClimaticWorksheet(spec.columns);
  std::mt19937 raw(spec.seed);
  for (std::int32_t y = 0; y < spec.years; ++y) {
    const std::int32_t year = spec.firstYear + y;
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    worksheet::Column& column = ws.columns[static_cast<std::size_t>(y)];
    column.type = worksheet::kVariate;
    for (std::int32_t day = 1; day <= 366; ++day) {
      const std::uint32_t wet = raw(), amount = raw(), code = raw();
      double value = RainOfDay(wet, amount, day);
      if (day == kFebruary29 && !leap) value = kNotADayCode;
      else if (value == 0 && code % 50 == 0) value = kTraceCode;   // about one dry day in 50
      else if (code % 97 == 1) value = kMissingCode;               // about one day in 97
      column.values.push_back(value);
    }
  }
  return ws;
}

// Two years of 366 days in X1-X2 (no values), the start days 92 122 153 in X50 "starts", 100
// columns: the daily-results dialogues' driver tests.
inline worksheet::Worksheet TwoYearsWithStartDays() {
  std::vector<dialogues::testing::ColumnSpec> columns(100);
  columns[0] = {"", 366};
  columns[1] = {"", 366};
  columns[49] = {"starts", 3};
  return dialogues::testing::WorksheetWithColumns(columns);
}

// Rain in X1-X11 and X14-X20, X12 empty and named 'foo' by the user, X13 free: 20 columns. The
// server gives a new name such as 'Day' X13, the only free column without a name.
inline worksheet::Worksheet NamedGapWorksheet() {
  worksheet::Worksheet ws = RainWorksheet({.years = 20, .columns = 20});
  ws.columns[11] = ws.columns[12] = worksheet::Column{};
  ws.columns[11].name = "foo";
  return ws;
}

// CREate ...;COLumns 4 366 with rain in X1 and NAMe X2 'foo': X3 and X4 free.
inline worksheet::Worksheet FourColumnsWithFoo() {
  worksheet::Worksheet ws = RainWorksheet({.years = 1, .columns = 4});
  ws.columns[1].name = "foo";
  return ws;
}

// A view over a worksheet, its file in a private folder for as long as the view lives.
class SheetView {
 public:
  explicit SheetView(const worksheet::Worksheet& ws, const std::string& name = "rain.wor") {
    path_ = files_.Open(view_, ws, name);
  }
  const WorksheetView& operator*() const { return view_; }
  const std::string& Path() const { return path_; }

 private:
  dialogues::testing::WorksheetFiles files_;
  dialogues::testing::WorksheetFileView view_;
  std::string path_;
};

}  // namespace tolvar::dialogues::climatic::testing
