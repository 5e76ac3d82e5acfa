#!/usr/bin/python3
"""Writes the Excel benchmark's data as CSV (the file named on the command line):
65,535 rows (a names row and 65,534 data rows) x 45 columns of numbers with decimals,
whole numbers, words and ISO dates, with some cells empty. ssconvert then turns it into an
Excel 97 workbook. Needs only the Python standard library."""
import csv
import datetime
import random
import sys

random.seed(45)
words = ['north', 'south', 'east', 'west', 'centre', 'upland', 'valley', 'coast']
start = datetime.date(1990, 1, 1)
with open(sys.argv[1], 'w', newline='') as f:
    out = csv.writer(f)
    out.writerow(['c%02d' % k for k in range(45)])
    for r in range(65534):
        row = []
        for k in range(45):
            kind = k % 9
            if (r + k) % 97 == 5:
                row.append('')
            elif kind in (0, 1, 2, 3):
                row.append('%.4f' % random.gauss(100, 30))
            elif kind in (4, 5):
                row.append(str(random.randint(-5000, 5000)))
            elif kind == 6:
                row.append(random.choice(words))
            elif kind == 7:
                row.append((start + datetime.timedelta(days=random.randint(0, 12000))).isoformat())
            else:
                row.append('%.2f' % random.expovariate(0.3))
        out.writerow(row)
