#!/usr/bin/python3
"""Prints the cells of data files as other programs read them, for the round-trip matrix test.

Usage: /usr/bin/python3 read_back.py FILE...

Readers by ending: .csv and .tab (pandas, every cell as its text), .xls (xlrd), .dbf (dbfread), .shp (its
points, read here, and its attribute table), .mat (scipy.io), .arff (liac-arff; date attributes read as
their texts, then parsed with their layout), .htm (Python's HTML parser), .rtf (unrtf's HTML),
.wq1 (the published Lotus/Quattro record layout, read here: the installed spreadsheet
converters print numbers with 4 to 6 digits) and .mvc (the other package's READ statements).

For each file: a line "file<TAB>path", a line "names<TAB>name...", then a line "row<TAB>cell..."
per row. A cell is "." (missing), "N" and a number (shortest text that reads back exactly),
"S" and a text, "D" and a date (YYYY-MM-DD), "T" and a date-time (YYYY-MM-DD HH:MM:SS) or "E"
and the reader's error; backslash, tab, carriage return and line feed are written \\\\ \\t \\r
\\n. A file that cannot be read gives "error<TAB>message".
"""
import datetime
import html.parser
import math
import os
import re
import struct
import subprocess
import sys


def escaped(text):
    return text.replace('\\', '\\\\').replace('\t', '\\t').replace('\r', '\\r').replace('\n', '\\n')


def number(v):
    if v is None or (isinstance(v, float) and math.isnan(v)):
        return '.'
    return 'N' + repr(float(v))


def text(v):
    return '.' if v is None else 'S' + v


def day(v):
    return 'D' + v.strftime('%Y-%m-%d')


def moment(v):
    return 'T' + v.strftime('%Y-%m-%d %H:%M:%S')


def read_delimited(path):
    import pandas as pd
    frame = pd.read_csv(path, sep='\t' if path.lower().endswith('.tab') else ',', dtype=str,
                        keep_default_na=False, encoding='utf-8')
    return list(frame.columns), [[text(v) for v in row] for row in frame.itertuples(index=False)]


def read_xls(path):
    import xlrd
    book = xlrd.open_workbook(path, formatting_info=True)
    sheet = book.sheet_by_index(0)

    def cell(r, c):
        if c >= sheet.row_len(r):
            return '.'
        kind, value = sheet.cell_type(r, c), sheet.cell_value(r, c)
        if kind == xlrd.XL_CELL_TEXT:
            return text(value)
        if kind in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
            return '.'
        if kind == xlrd.XL_CELL_DATE:
            layout = book.format_map[book.xf_list[sheet.cell_xf_index(r, c)].format_key].format_str.lower()
            when = xlrd.xldate.xldate_as_datetime(value, book.datemode)
            return moment(when) if re.search(r'h|ss', layout) or value != int(value) else day(when)
        if kind == xlrd.XL_CELL_BOOLEAN:
            return number(value)
        if kind == xlrd.XL_CELL_ERROR:
            return 'E' + xlrd.error_text_from_code.get(value, str(value))
        return number(value)

    names = [str(sheet.cell_value(0, c)) for c in range(sheet.ncols)]
    return names, [[cell(r, c) for c in range(sheet.ncols)] for r in range(1, sheet.nrows)]


def dbf_encoding(path):
    """The .cpg beside the table, its language driver, else UTF-8 when its bytes are."""
    cpg = os.path.splitext(path)[0] + '.cpg'
    if os.path.exists(cpg):
        with open(cpg, encoding='ascii') as f:
            name = f.read().strip().lower()
        return {'1252': 'cp1252', 'utf-8': 'utf-8', 'utf8': 'utf-8'}.get(name, name)
    with open(path, 'rb') as f:
        driver = f.read(30)[29]
    return 'cp1252' if driver in (0x03, 0x57) else None


def read_dbf(path):
    import dbfread
    encoding = dbf_encoding(path)
    table = dbfread.DBF(path, encoding=encoding or 'utf-8', char_decode_errors='strict')
    if encoding is None:
        try:
            list(table)
        except UnicodeDecodeError:
            table = dbfread.DBF(path, encoding='cp1252')
    types = {f.name: f.type for f in table.fields}

    def cell(name, v):
        if v is None:
            return '.'
        if types[name] == 'D':
            return day(v)
        if types[name] in ('N', 'F', 'I', 'B', 'O', 'L'):
            return number(v)
        return text(v.rstrip(' '))

    rows = [[cell(name, v) for name, v in record.items()] for record in table]
    return table.field_names, rows


def read_shapefile(path):
    """The record number and the coordinates of each point of a point shapefile, then its
    attribute table."""
    with open(path, 'rb') as f:
        body = f.read()
    kind = struct.unpack_from('<i', body, 32)[0]
    if kind != 1:
        raise ValueError(f'shape type {kind}: only points are read here')
    points, at = [], 100
    while at + 8 <= len(body):
        record, words = struct.unpack_from('>ii', body, at)
        x, y = struct.unpack_from('<dd', body, at + 12)
        points.append([record, x, y])
        at += 8 + 2 * words
    names, rows = read_dbf(os.path.splitext(path)[0] + '.dbf')
    return ['REC', 'X', 'Y'] + names, [[number(v) for v in p] + row for p, row in zip(points, rows)]


def read_mat(path):
    import scipy.io
    matrices = {k: v for k, v in scipy.io.loadmat(path).items() if not k.startswith('__')}
    matrix = next(iter(matrices.values()))
    return ([str(c + 1) for c in range(matrix.shape[1])],
            [[number(v) for v in row] for row in matrix.tolist()])


JAVA_LAYOUT = [('yyyy', '%Y'), ('MM', '%m'), ('dd', '%d'), ('HH', '%H'), ('mm', '%M'), ('ss', '%S')]


def read_arff(path):
    import arff
    with open(path, encoding='utf-8') as f:
        body = f.read()
    dates = {}

    def as_string(match):
        layout = match.group(3) or match.group(4) or "yyyy-MM-dd'T'HH:mm:ss"
        dates[match.group(1)] = layout
        return f'@ATTRIBUTE {match.group(1)} STRING'

    # liac-arff reads no date attributes: their values are read as texts and parsed here.
    body = re.sub(r"@ATTRIBUTE\s+('[^']*'|\S+)\s+DATE(\s+\"([^\"]*)\"|\s+'([^']*)'|)[ \t]*$", as_string, body,
                  flags=re.IGNORECASE | re.MULTILINE)
    data = arff.loads(body)
    names = [name for name, _ in data['attributes']]

    def cell(name, kind, v):
        if v is None:
            return '.'
        if name in dates or f"'{name}'" in dates:
            layout = dates.get(name, dates.get(f"'{name}'")).replace("'T'", 'T')
            for java, c in JAVA_LAYOUT:
                layout = layout.replace(java, c)
            when = datetime.datetime.strptime(v, layout)
            return moment(when) if '%H' in layout else day(when)
        if isinstance(v, str):
            return text(v)
        return number(v)

    kinds = [kind for _, kind in data['attributes']]
    rows = [[cell(n, k, v) for n, k, v in zip(names, kinds, row)] for row in data['data']]
    return names, rows


class TableCells(html.parser.HTMLParser):
    """The texts of the cells of the first table, row by row; a line break tag is a line
    break. Text between cells belongs to the next cell (unrtf writes a cell's first letters
    outside Latin-1 before its tag)."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows, self.cell, self.pending = [], None, ''

    def handle_starttag(self, tag, attrs):
        if tag == 'tr':
            self.rows.append([])
            self.pending = ''
        elif tag == 'td':
            self.cell, self.pending = self.pending, ''
        elif tag == 'br' and self.cell is not None:
            self.cell += '\0'

    def handle_endtag(self, tag):
        if tag == 'td' and self.cell is not None:
            self.rows[-1].append(self.cell)
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
        elif self.rows:
            self.pending += data.strip('\n')


def table_of(markup):
    parser = TableCells()
    parser.feed(markup)
    # White space shows as one blank, as a browser shows it.
    rows = [[re.sub(r' ?\0 ?', '\n', re.sub(r'[ \t\r\n]+', ' ', c)).strip(' ') for c in row] for row in parser.rows]
    return rows[0], [[text(c) for c in row] for row in rows[1:]]


def read_htm(path):
    with open(path, 'rb') as f:
        raw = f.read()
    charset = re.search(rb'charset=([\w-]+)', raw)
    return table_of(raw.decode(charset.group(1).decode() if charset else 'utf-8'))


def read_rtf(path):
    run = subprocess.run(['/usr/bin/unrtf', '--html', path], capture_output=True, check=True)
    return table_of(run.stdout.decode('utf-8', errors='strict'))


def read_wq1(path):
    """Cells of the LABEL, NUMBER, INTEGER and FORMULA records; a label's text follows its
    prefix character, with a length byte after the prefix as this converter writes it, or up
    to a zero byte as Lotus writes it. Date columns are day numbers (their names end in ":D")."""
    with open(path, 'rb') as f:
        body = f.read()
    cells, at = {}, 0
    while at + 4 <= len(body):
        kind, length = struct.unpack_from('<HH', body, at)
        record = body[at + 4:at + 4 + length]
        at += 4 + length
        if kind == 0x01:
            break
        if kind not in (0x0D, 0x0E, 0x0F, 0x10) or length < 5:
            continue
        _, column, row = struct.unpack_from('<BHH', record, 0)
        if kind == 0x0D:
            value = number(struct.unpack_from('<h', record, 5)[0])
        elif kind in (0x0E, 0x10):
            value = number(struct.unpack_from('<d', record, 5)[0])
        else:
            label = record[6:].rstrip(b'\0')
            if label[:1] and label[0] == len(label) - 1:
                label = label[1:]
            value = text(label.decode('cp1252'))
        cells[(row, column)] = value
    rows = 1 + max(r for r, _ in cells)
    columns = 1 + max(c for _, c in cells)
    grid = [[cells.get((r, c), '.') for c in range(columns)] for r in range(rows)]
    return [c[1:] if c != '.' else '' for c in grid[0]], grid[1:]


def mvc_values(body):
    """The values of a READ statement or a list: numbers, "*" for missing, texts in
    apostrophes (in which apostrophes, double quotes, backslashes and back-quotes are doubled)."""
    values = []
    for token in re.findall(r"'(?:[^']|'')*'|[^\s:,()]+", body):
        if token == '*':
            values.append(None)
        elif token.startswith("'"):
            inner = token[1:-1]
            for c in '\'"\\`':
                inner = inner.replace(c + c, c)
            values.append(inner)
        else:
            values.append(float(token))
    return values


def read_mvc(path):
    """The columns of the other package's command file: each READ statement's values, a
    factor's codes as its labels, a matrix's columns named by their numbers."""
    with open(path, 'rb') as f:
        raw = f.read()
    try:
        body = raw.decode('utf-8')
    except UnicodeDecodeError:
        body = raw.decode('cp1252')
    body = body.replace('\r\n', '\n')
    labels = {}
    for match in re.finditer(r'FACTOR \[((?:[^\]\\]|\\\n)*)\] (\w+)', body):
        inside = match.group(1).replace('\\\n', '')
        listed = re.search(r"labels=!t\(((?:'(?:[^']|'')*',?)*)\)", inside)
        if listed:
            labels[match.group(2)] = mvc_values(listed.group(1))
    shapes = {m.group(3): (int(m.group(1)), int(m.group(2)))
              for m in re.finditer(r'MATRIX \[rows=(\d+);columns=(\d+)\] (\w+)', body)}
    names, columns = [], []
    for match in re.finditer(r'READ(?: \[[^\]]*\])? (\w+)[^\n]*\n(.*?) ?:\n', body, flags=re.DOTALL):
        name = match.group(1)
        if name.startswith('_'):  # the subtitle and the structures of long level lists
            continue
        if name in shapes:  # a matrix: its values row by row
            rows, width = shapes[name]
            values = [number(v) for v in mvc_values(match.group(2))]
            names += [str(c + 1) for c in range(width)]
            columns += [values[c::width] for c in range(width)]
            continue
        values = []
        for v in mvc_values(match.group(2)):
            if v is None:
                values.append('.')
            elif isinstance(v, str):
                values.append(text(v))
            elif name in labels and 1 <= v <= len(labels[name]):
                values.append(text(labels[name][int(v) - 1]))
            else:
                values.append(number(v))
        names.append(name)
        columns.append(values)
    rows = max((len(c) for c in columns), default=0)
    return names, [[c[r] if r < len(c) else '.' for c in columns] for r in range(rows)]


READERS = {'.csv': read_delimited, '.tab': read_delimited, '.xls': read_xls, '.dbf': read_dbf, '.shp': read_shapefile,
           '.mat': read_mat, '.arff': read_arff, '.htm': read_htm, '.rtf': read_rtf, '.wq1': read_wq1,
           '.mvc': read_mvc}


def main():
    out = sys.stdout
    for path in sys.argv[1:]:
        ending = os.path.splitext(path)[1].lower()
        out.write(f'file\t{escaped(path)}\n')
        try:
            names, rows = READERS[ending](path)
        except Exception as error:  # the test reports which file and why
            out.write(f'error\t{escaped(type(error).__name__ + ": " + str(error))}\n')
            continue
        out.write('names\t' + '\t'.join(escaped(str(n)) for n in names) + '\n')
        for row in rows:
            out.write('row\t' + '\t'.join(escaped(c) for c in row) + '\n')


if __name__ == '__main__':
    main()
