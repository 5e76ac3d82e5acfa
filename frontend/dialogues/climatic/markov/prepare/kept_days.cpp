#include "frontend/dialogues/climatic/markov/prepare/kept_days.h"

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

constexpr std::int32_t kYearDays = 366;

// A day of the month-start table's count (from 1 January), moved into the data's own count.
std::int32_t InDataYear(std::int32_t day) { return day > kYearDays ? day - kYearDays : day; }

}  // namespace

KeptDays KeptDaysOf(int startMonth, int firstMonth, int months) {
  // Days from the data's first day to 1 January of the next calendar year.
  const std::int32_t toJanuary = kYearDays - MonthStart(startMonth - 1);
  const int afterLast = (firstMonth - 1 + months) % 12;
  return {.first = InDataYear(MonthStart(firstMonth - 1) + toJanuary + 1),
          .last = InDataYear(MonthStart(afterLast) + toJanuary)};
}

std::string DateRenumberingLine(const KeptDays& kept) {
  if (kept.first <= 1) return {};
  // The first kept day becomes day 1; the days kept after the year's end (the lower numbers)
  // go on after the last day of the year, so the column runs 1, 2, ... without a break.
  std::string line = "'Date = 'Date - " + conv::Str(kept.first - 1);
  if (kept.WrapsYearEnd()) line += " + 366 * ('Date < " + conv::Str(kept.first) + ")";
  return line;
}

}  // namespace tolvar::dialogues::climatic::markov
