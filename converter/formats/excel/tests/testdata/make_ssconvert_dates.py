#!/usr/bin/python3
"""Writes ssconvert_dates.xls with Gnumeric's ssconvert (Debian package gnumeric) from a CSV,
as a user's import would: ssconvert gives each column the number format it guesses. The
columns hold dates (before 1900, 1 January and 1 March 1900: "yyyy-mm-dd"), date-times in a
date format (their fractions of a day), times of day ("h:mm:ss") and plain numbers.
Run from this folder: /usr/bin/python3 make_ssconvert_dates.py; then make_expected.py.
"""
import os
import subprocess
import tempfile

CSV = ('born,stamp,clock,plain\n'
       '1850-06-15,2024-03-15 13:45:30,13:45:00,1.5\n'
       '1900-01-01,1999-12-31 23:59:59,08:00:00,2\n'
       '1900-03-01,2000-01-01 00:00:00,00:00:30,3\n'
       '1970-01-01,,23:59:59,\n')

here = os.path.dirname(os.path.abspath(__file__))
with tempfile.TemporaryDirectory() as folder:
    source = os.path.join(folder, 'dates.csv')
    with open(source, 'w', encoding='utf-8') as f:
        f.write(CSV)
    subprocess.run(['/usr/bin/ssconvert', '--export-type=Gnumeric_Excel:excel_biff8', source,
                    os.path.join(here, 'ssconvert_dates.xls')],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
