#!/usr/bin/python3
"""Writes two workbooks with Gnumeric's ssconvert (Debian package gnumeric) from one
Gnumeric document made here: gnumeric_biff5.xls (Excel 5/95, "Book" stream) and
gnumeric_biff8.xls (Excel 97, "Workbook" stream). Each has the worksheets "DATA2", "Data"
and "Plots" and the named ranges "Block" (Data!B2:C4) and "Yields" (Plots!A1:B3); the
cells hold numbers, texts, Booleans, an error, and formulas with number and text results.
Run from this folder: /usr/bin/python3 make_gnumeric_books.py; then make_expected.py.
"""
import os
import subprocess
import tempfile
from xml.sax.saxutils import escape


def cell(row, column, value):
    if isinstance(value, bool):
        return '<gnm:Cell Row="%d" Col="%d" ValueType="20">%s</gnm:Cell>' % (row, column, 'TRUE' if value else 'FALSE')
    if isinstance(value, (int, float)):
        return '<gnm:Cell Row="%d" Col="%d" ValueType="40">%r</gnm:Cell>' % (row, column, float(value))
    if value.startswith('='):
        return '<gnm:Cell Row="%d" Col="%d">%s</gnm:Cell>' % (row, column, escape(value))
    return '<gnm:Cell Row="%d" Col="%d" ValueType="60">%s</gnm:Cell>' % (row, column, escape(value))


def sheet(name, cells):
    rows = max(r for r, _, _ in cells) + 1
    columns = max(c for _, c, _ in cells) + 1
    body = '\n'.join(cell(r, c, v) for r, c, v in cells)
    return ('<gnm:Sheet><gnm:Name>%s</gnm:Name><gnm:MaxCol>%d</gnm:MaxCol><gnm:MaxRow>%d</gnm:MaxRow>'
            '<gnm:Cells>%s</gnm:Cells></gnm:Sheet>' % (escape(name), columns, rows, body))


data = [(0, 0, 'Site'), (0, 1, 'Yield:2'), (0, 2, 'Plot'), (0, 3, 'Label')]
sites = ['north', 'south', 'Crème brûlée', 'east €']
for r in range(1, 41):
    data.append((r, 0, sites[r % 4]))
    if r % 9 != 4:
        data.append((r, 1, round(2.5 + r * 0.37, 2)))
    data.append((r, 2, r))
    data.append((r, 3, '=A%d&"-"&C%d' % (r + 1, r + 1)))
data += [(41, 1, True), (41, 2, '=1/0'), (42, 1, '=B2*2'), (42, 2, 1e-7), (42, 3, -12345.678)]
data2 = [(0, 0, 'x'), (1, 0, 1.0), (2, 0, 2.0)]
plots = [(0, 0, 'Plot'), (0, 1, 'Weight'), (1, 0, 1), (1, 1, 0.5), (2, 0, 2), (2, 1, 0.75)]

document = '''<?xml version="1.0" encoding="UTF-8"?>
<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">
<gnm:SheetNameIndex><gnm:SheetName>DATA2</gnm:SheetName><gnm:SheetName>Data</gnm:SheetName><gnm:SheetName>Plots</gnm:SheetName></gnm:SheetNameIndex>
<gnm:Names>
<gnm:Name><gnm:name>Block</gnm:name><gnm:value>Data!$B$2:$C$4</gnm:value><gnm:position>A1</gnm:position></gnm:Name>
<gnm:Name><gnm:name>Yields</gnm:name><gnm:value>Plots!$A$1:$B$3</gnm:value><gnm:position>A1</gnm:position></gnm:Name>
</gnm:Names>
<gnm:Sheets>%s%s%s</gnm:Sheets>
</gnm:Workbook>
''' % (sheet('DATA2', data2), sheet('Data', data), sheet('Plots', plots))

here = os.path.dirname(os.path.abspath(__file__))
with tempfile.TemporaryDirectory() as folder:
    source = os.path.join(folder, 'book.gnumeric')
    with open(source, 'w', encoding='utf-8') as f:
        f.write(document)
    for export, name in (('excel_biff7', 'gnumeric_biff5.xls'), ('excel_biff8', 'gnumeric_biff8.xls')):
        subprocess.run(['ssconvert', '--recalc', '-T', 'Gnumeric_Excel:' + export, source, os.path.join(here, name)],
                       check=True, stderr=subprocess.DEVNULL)
