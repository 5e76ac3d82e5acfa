#!/usr/bin/python3
"""Prints the day numbers of the column 'Date' from a real leap-year calendar (2000), as
site_evap_constants_test.cpp holds them: for daily data the first and last days of each run of
1 to 12 months from each month (a run past December ends in the next year, whose days count
again from 1 January), for ten-day data the middle days of each month's three periods (the
third to the month's end), for monthly data the middle day of each month. Run once; the output
is pasted into the test."""
from datetime import date, timedelta


def day_of_year(d):
    return (d - date(2000, 1, 1)).days + 1


def first_day(month):
    return day_of_year(date(2000, month, 1))


def last_day(month):
    following = date(2001, 1, 1) if month == 12 else date(2000, month + 1, 1)
    return day_of_year(following - timedelta(days=1))


def number(value):
    return "%g" % value


daily = []
for first in range(1, 13):
    row = []
    for months in range(1, 13):
        last = first + months - 1
        if last <= 12:
            row.append("(%d]%d)" % (first_day(first), last_day(last)))
        else:
            row.append("(%d]366) (1]%d)" % (first_day(first), last_day(last - 12)))
    daily.append(row)
print("// kDailyRanges[first - 1][months - 1]")
print("const char* const kDailyRanges[12][12] = {")
for row in daily:
    print("    {" + ", ".join('"%s"' % r for r in row) + "},")
print("};")

decadal = []
for month in range(1, 13):
    a, z = first_day(month), last_day(month)
    periods = [(a, a + 9), (a + 10, a + 19), (a + 20, z)]
    decadal.append(" ".join(number((p + q) / 2) for p, q in periods))
print("const char* const kDecadalMiddles[12] = {" + ", ".join('"%s"' % d for d in decadal) + "};")
print("const char* const kMonthlyMiddles[12] = {" +
      ", ".join('"%s"' % number((first_day(m) + last_day(m)) / 2) for m in range(1, 13)) + "};")
