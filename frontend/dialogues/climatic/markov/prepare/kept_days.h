#pragma once
// The part of the year that the Markov preparation keeps when the user selects months: the
// first and last kept day in the data's own day count (day 1 is the first of the month in which
// the data's year starts; every year has 366 days, February 29), and the line that numbers the
// kept days from 1.

#include <cstdint>
#include <string>

namespace tolvar::dialogues::climatic::markov {

struct KeptDays {
  std::int32_t first = 1;   // F
  std::int32_t last = 366;  // L
  // The kept part runs over the end of the data's year (October to March in data from January):
  // its days last + 1 to first - 1 are the ones left out.
  bool WrapsYearEnd() const { return last < first; }
  friend bool operator==(const KeptDays&, const KeptDays&) = default;
};

// `months` (1 to 12) months from the first of `firstMonth`, in data whose year starts on the
// first of `startMonth` (months 1 to 12).
KeptDays KeptDaysOf(int startMonth, int firstMonth, int months);

// The line that renumbers the kept days of the day-number column 'Date from 1, continuing over
// the year's end: "'Date = 'Date -  91" (April to September in data from January),
// "'Date = 'Date -  274 + 366 * ('Date <  275)" (October to March). "" when the first kept day is
// already day 1.
std::string DateRenumberingLine(const KeptDays& kept);

}  // namespace tolvar::dialogues::climatic::markov
