#!/usr/bin/python3
"""Writes kept_days_table.inc: for every month that starts the data's year, every first month
kept and every number of months from 1 to 12, the first and last kept day as day numbers of the
data's own 366-day year (day 1: the first of the start month), read off a leap-year calendar.

    /usr/bin/python3 kept_days_table.py > kept_days_table.inc
"""
import calendar
import datetime

LEAP = 2000  # any leap year: every data year holds 29 February


def year_start(start_month):
    # The data year that holds 29 February of the leap year.
    return datetime.date(LEAP if start_month <= 2 else LEAP - 1, start_month, 1)


def day_number(start_month, month, day):
    begin = year_start(start_month)
    year = begin.year if month >= start_month else begin.year + 1
    days = (datetime.date(year, month, day) - begin).days
    assert 0 <= days < 366
    return days + 1


def main():
    print("// Made by kept_days_table.py: {start month, first month, months, first day, last day}.")
    for start in range(1, 13):
        for first in range(1, 13):
            row = []
            for months in range(1, 13):
                last_month = (first + months - 2) % 12 + 1
                last_day = calendar.monthrange(LEAP, last_month)[1]
                row.append("{%d, %d, %d, %d, %d}," % (
                    start, first, months, day_number(start, first, 1), day_number(start, last_month, last_day)))
            print(" ".join(row))


if __name__ == "__main__":
    main()
