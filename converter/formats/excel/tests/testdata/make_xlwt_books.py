#!/usr/bin/python3
"""Writes Excel 97 (BIFF8) test workbooks with python3-xlwt (Debian):
  xlwt_mixed.xls   sheets "DATA2", "Data", "Ελληνικά" and "Strings": numbers that do and do
                   not fit RK records, texts in many scripts (also outside Windows-1252 and
                   outside the Basic Multilingual Plane), dates, Booleans, blanks, long texts,
                   and 800 shared strings that run on into CONTINUE records
  xlwt_1904.xls    a workbook counting its dates from 1904, with dates and times of day
  xlwt_strings20.xls  one sheet of 20 rows under a names row, a number and a text in each,
                   the texts in the shared-string table only (the damaged-table tests)
Run from this folder: /usr/bin/python3 make_xlwt_books.py; then make_expected.py.
"""
import datetime
import random

import xlwt

random.seed(20240611)
date_style = xlwt.easyxf(num_format_str='YYYY-MM-DD')
time_style = xlwt.easyxf(num_format_str='HH:MM:SS')
stamp_style = xlwt.easyxf(num_format_str='YYYY-MM-DD HH:MM')

book = xlwt.Workbook(encoding='utf-8')
small = book.add_sheet('DATA2')
small.write(0, 0, 'x')
small.write(1, 0, 2.0)

data = book.add_sheet('Data')
for c, name in enumerate(['Id', 'Value', 'Name', 'When:D', 'Flag', 'Note']):
    data.write(0, c, name)
numbers = [0.07, 1e-300, -2.5, 123456789.0, 1e15 + 0.5, 3.141592653589793, -536870912.0, 0.01, 1.23, -0.0]
names = ['Zürich', 'Ελλάδα', '日本語', 'smile 😀 end', '  padded  ', 'O\'Brien', 'a,b;c', 'x' * 120, 'Œuvre €']
for r in range(1, 61):
    data.write(r, 0, r)
    if r % 7 != 3:
        data.write(r, 1, numbers[r % len(numbers)] * (1 + r / 1000.0))
    data.write(r, 2, names[r % len(names)])
    if r % 5 != 0:
        data.write(r, 3, datetime.date(1999, 12, 25) + datetime.timedelta(days=r * 37), date_style)
    data.write(r, 4, bool(r % 2))
    if r % 4 == 0:
        data.write(r, 5, 'note %d' % r)
data.write(70, 8, 'far away')

greek = book.add_sheet('Ελληνικά')
greek.write(0, 0, 'Όνομα')
greek.write(1, 0, 'άλφα')
greek.write(1, 1, 42)

strings = book.add_sheet('Strings')
alphabet = 'abcdefghijklmnopqrstuvwxyzäöüßЖЩЯ中文'
for r in range(800):
    length = random.randint(1, 30)
    strings.write(r, 0, ''.join(random.choice(alphabet) for _ in range(length)) + str(r))
book.save('xlwt_mixed.xls')

old = xlwt.Workbook()
old.dates_1904 = True
sheet = old.add_sheet('Dates')
sheet.write(0, 0, 'Day:D')
sheet.write(0, 1, 'Time')
sheet.write(0, 2, 'Stamp')
sheet.write(0, 3, 'Plain')
for r in range(1, 11):
    sheet.write(r, 0, datetime.date(2003, 1, 1) + datetime.timedelta(days=r * 100), date_style)
    sheet.write(r, 1, datetime.time(r, 5 * r, 7), time_style)
    sheet.write(r, 2, datetime.datetime(1905, 2, r, 6, 30), stamp_style)
    sheet.write(r, 3, r * 1.5)
old.save('xlwt_1904.xls')

small_strings = xlwt.Workbook()
sheet = small_strings.add_sheet('Rows')
sheet.write(0, 0, 'Id')
sheet.write(0, 1, 'Name')
for r in range(1, 21):
    sheet.write(r, 0, r)
    sheet.write(r, 1, 'name %02d' % r)
small_strings.save('xlwt_strings20.xls')
