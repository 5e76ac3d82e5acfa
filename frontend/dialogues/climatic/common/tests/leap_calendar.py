#!/usr/bin/env python3
"""Prints the month-start table of a 366-day climatic year, from a real leap-year calendar,
as climatic_year_test.cpp holds it: the days from 1 January 2000 to the first of each month
of 2000 and 2001 shifted by one leap year (the climatic year counts 29 February every year),
and the month lengths."""
from datetime import date

starts = []
for year_offset in (0, 1, 2):
    for month in range(1, 13):
        if len(starts) == 25:
            break
        # Every climatic year has 366 days: count inside leap year 2000, then add 366 per year.
        starts.append((date(2000, month, 1) - date(2000, 1, 1)).days + 366 * year_offset)
lengths = [((date(2000, m + 1, 1) if m < 12 else date(2001, 1, 1)) - date(2000, m, 1)).days for m in range(1, 13)]
print("constexpr int kLeapMonthStarts[25] = {" + ", ".join(map(str, starts)) + "};")
print("constexpr int kLeapMonthLengths[12] = {" + ", ".join(map(str, lengths)) + "};")
