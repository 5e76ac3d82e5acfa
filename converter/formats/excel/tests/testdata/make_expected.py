#!/usr/bin/python3
"""Writes what python3-xlrd (Debian) reads from the Excel test workbooks, so that the
converter's tests can compare their own reading without needing xlrd at run time.

Usage (from this folder): /usr/bin/python3 make_expected.py [workbook-folder]
  workbook-folder: the .xls files to read (default: this folder, which holds the copied
  real workbooks listed in MANIFEST.md and the generated ones)
Reads every .xls there and writes excel.expected beside this script:
  book <file name> <biff version> <date mode>     one line per workbook xlrd can read
  sheet <index> <name as hex UTF-8>
  n <row> <column> <value>                         numbers, Booleans (0/1) and dates
  t <row> <column> <text as hex UTF-8>             non-empty texts
Dates are given as day numbers counted from 1900 (1 = 1 January 1900): workbooks that
count from 1904 get 1462 added to every date from day 1 on. Errors and blanks are left out.
"""
import glob
import os
import sys

import xlrd

here = os.path.dirname(os.path.abspath(__file__))
folder = sys.argv[1] if len(sys.argv) > 1 else here

paths = sorted(glob.glob(os.path.join(folder, '*.xls')) + glob.glob(os.path.join(folder, '*.XLS')))

with open(os.path.join(here, 'excel.expected'), 'w', encoding='ascii', newline='\n') as out:
    for path in paths:
        try:
            book = xlrd.open_workbook(path, logfile=open(os.devnull, 'w'))
        except Exception:
            continue  # damaged, encrypted or unsupported: the tests check those on their own
        out.write('book %s %d %d\n' % (os.path.basename(path), book.biff_version, book.datemode))
        for index, sheet in enumerate(book.sheets()):
            out.write('sheet %d %s\n' % (index, sheet.name.encode('utf-8').hex() or '-'))
            for r in range(sheet.nrows):
                for c, cell in enumerate(sheet.row(r)):
                    if cell.ctype in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_BOOLEAN):
                        out.write('n %d %d %r\n' % (r, c, float(cell.value)))
                    elif cell.ctype == xlrd.XL_CELL_DATE:
                        v = float(cell.value)
                        if book.datemode == 1 and v >= 1.0:
                            v += 1462.0
                        out.write('n %d %d %r\n' % (r, c, v))
                    elif cell.ctype == xlrd.XL_CELL_TEXT and cell.value != '':
                        out.write('t %d %d %s\n' % (r, c, cell.value.encode('utf-8').hex()))
