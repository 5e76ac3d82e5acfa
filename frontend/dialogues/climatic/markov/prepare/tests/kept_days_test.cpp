// The part of the year the Markov preparation keeps: the first and last kept day of every start
// month, first month and number of months against a leap-year calendar (the table that
// kept_days_table.py made), and the line that numbers the kept days, applied as the server
// would, giving 1, 2, 3, ... in the order the kept rows end up in.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frontend/dialogues/climatic/markov/prepare/kept_days.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

struct CalendarRow {
  int startMonth, firstMonth, months;
  std::int32_t first, last;
};

constexpr CalendarRow kCalendar[] = {
#include "frontend/dialogues/climatic/markov/prepare/tests/kept_days_table.inc"
};

TEST(KeptDaysTest, FirstAndLastDaysAreTheCalendars) {
  ASSERT_EQ(std::size(kCalendar), 12u * 12u * 12u);
  for (const CalendarRow& row : kCalendar)
    EXPECT_EQ(KeptDaysOf(row.startMonth, row.firstMonth, row.months), (KeptDays{row.first, row.last}))
        << "year from month " << row.startMonth << ", " << row.months << " months from month " << row.firstMonth;
}

TEST(KeptDaysTest, TheRenumberingLineIsWrittenWithPaddedNumbers) {
  const struct {
    int startMonth, firstMonth, months;
    std::string line;
  } kCases[] = {
      {1, 4, 6, "'Date = 'Date -  91"},
      {1, 10, 6, "'Date = 'Date -  274 + 366 * ('Date <  275)"},
      {1, 1, 12, ""},  // day 1 stays day 1
      {7, 7, 6, ""},
      {7, 1, 12, "'Date = 'Date -  184 + 366 * ('Date <  185)"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(DateRenumberingLine(KeptDaysOf(c.startMonth, c.firstMonth, c.months)), c.line)
        << c.startMonth << " " << c.firstMonth << " " << c.months;
}

// The line's arithmetic, read back from its text: 'Date - a, plus 366 where 'Date < b.
std::int32_t Renumbered(const std::string& line, std::int32_t date) {
  if (line.empty()) return date;
  int minus = 0, below = 0;
  if (std::sscanf(line.c_str(), "'Date = 'Date - %d + 366 * ('Date < %d)", &minus, &below) == 2)
    return date - minus + (date < below ? 366 : 0);
  EXPECT_EQ(std::sscanf(line.c_str(), "'Date = 'Date - %d", &minus), 1) << line;
  return date - minus;
}

TEST(KeptDaysTest, TheKeptDaysAreNumberedFromOneAcrossTheYearsEnd) {
  for (const CalendarRow& row : kCalendar) {
    const KeptDays kept = KeptDaysOf(row.startMonth, row.firstMonth, row.months);
    // The rows as the selection leaves them: from the first kept day to the year's end, then
    // the days kept after it.
    std::vector<std::int32_t> days;
    for (std::int32_t d = kept.first; d <= (kept.WrapsYearEnd() ? 366 : kept.last); ++d) days.push_back(d);
    if (kept.WrapsYearEnd())
      for (std::int32_t d = 1; d <= kept.last; ++d) days.push_back(d);
    const std::string line = DateRenumberingLine(kept);
    for (std::size_t at = 0; at < days.size(); ++at)
      ASSERT_EQ(Renumbered(line, days[at]), static_cast<std::int32_t>(at) + 1)
          << line << " for day " << days[at] << " (year from month " << row.startMonth << ", " << row.months
          << " months from month " << row.firstMonth << ")";
  }
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
