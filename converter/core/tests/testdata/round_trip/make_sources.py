#!/usr/bin/python3
"""Writes the mixed data set of the round-trip matrix test in the formats that Python and the
programs beside it write, and what make_sources.R needs to write the others.

Usage: /usr/bin/python3 make_sources.py FOLDER

In FOLDER:
- mixed.csv (pandas), mixed.xls (gnumeric's ssconvert from a CSV), mixed.arff (liac-arff, its
  date attributes then declared as such), mixed.mat (scipy, level 4), mixed_shape.shp with its
  attribute table (GDAL's ogr2ogr from a CSV with its .csvt, Windows-1252);
- columns.tsv: source, the column's name in the full data set, its name in that source;
- for R: r_<source>.tsv (a line of names, a line of kinds, then the rows; "\\N" is missing,
  backslash escapes for line breaks, tabs and backslashes) and r_<source>.labels.tsv (column,
  value, label, 1 when the value is a user-missing code), for the sources sav, dta, xpt, dbf.

Each source holds what its format (as that program writes it) can hold: the changes from the
full data set are the SOURCES table below.
"""
import csv
import math
import os
import subprocess
import sys

import numpy as np
import pandas as pd

LONG_TEXT = ('A remark that runs on past ninety characters, so that every reader or writer with a '
             'limit must say it cut it.')

# The full data set: name, kind, values (None is missing).
COLUMNS = [
    ('id', 'int', [1, 2, 3, 4, 5, 6, 7, 8]),
    ('measurement', 'real', [1.797e308, 2.2e-308, 3.2e-07, math.pi, 0.0049, -0.0, 2.0 ** 53, None]),
    ('respondent_age', 'int', [18, 34, 90, None, 45, 27, 61, 50]),
    ('respondent_weight', 'real', [1.25, 0.5, 2.0, 1.0, None, 0.75, 1.5, 3.125]),
    ('household', 'int', [1, 4, 2, None, 3, 5, 1, 2]),
    ('birth_date', 'date', ['1900-01-01', '1900-03-01', '1970-01-01', '2000-02-29', '2028-12-31', '1850-06-15',
                            '1999-12-31', None]),
    ('interview_at', 'datetime', ['2024-03-15 13:45:30', '1999-12-31 23:59:59', '2000-01-01 00:00:00', None,
                                  '1970-01-01 12:00:00', '2028-02-29 06:30:15', '1900-01-01 08:00:00',
                                  '2010-07-04 18:20:00']),
    ('answer', 'labelled', [1, 2, -9, 999, 7, None, 2, 1]),
    ('rating', 'labelled', [1, 3, 5, 2, 4, 5, None, 1]),
    ('comment', 'text', [LONG_TEXT, 'a, b', 'say "hi"', "it's", 'line one\nline two', 'Łódź', '日本', '']),
]
# Value labels: column -> [(value, label, user-missing)].
LABELS = {
    'answer': [(1, 'Yes', False), (2, 'No', False), (7, "Don't know", False), (-9, 'Refused', True),
               (999, 'Not asked', True)],
    'rating': [(1, 'Low', False), (5, 'High', False)],
}

# Numbers that dBase writers of GDAL and R's foreign hold (a field of fixed decimals).
FIXED_NUMBERS = [123456.789, 3.2e-07, math.pi, 0.0049, -0.0, 2.5, 42.0, None]
CP1252_TEXTS = {'Łódź': 'Zürich', '日本': 'Ærø'}

# What each source holds: the columns left out, names changed, values replaced, and how the
# labelled columns are written ('labels': value labels, 'texts': the label texts, 'numbers').
SOURCES = {
    'csv': {'labelled': 'texts'},
    'xls': {'labelled': 'texts'},
    'arff': {'labelled': 'texts', 'numbers_only': ['rating']},
    'mat': {'keep': ['id', 'measurement', 'respondent_age', 'respondent_weight', 'household', 'answer', 'rating'],
            'labelled': 'numbers'},
    'sav': {'labelled': 'labels'},
    # Release 110 has no date-time type, and Stata takes doubles above 8.988e307 as missing;
    # R's foreign writes a factor's codes 1, 2, ... with its labels, refuses empty texts and
    # writes no date formats (its dates are numbers, days from 1960).
    'dta': {'drop': ['interview_at'], 'values': {('measurement', 0): 8.9e307, ('comment', 7): '-'},
            'labelled': 'factor',
            'numbers_only': ['rating']},
    # Names of 8 characters; IBM numbers hold 5.4e-79 to 7.2e75.
    'xpt': {'names': {'measurement': 'measure', 'respondent_age': 'resp_age', 'respondent_weight': 'resp_wgt',
                      'household': 'househld', 'birth_date': 'birth_dt', 'interview_at': 'intervw'},
            'values': {('measurement', 0): 1e70, ('measurement', 1): 1e-70}, 'labelled': 'numbers'},
    # Names of 10 characters, fixed decimals, no date-times.
    'dbf': {'drop': ['interview_at'],
            'names': {'measurement': 'measure', 'respondent_age': 'resp_age', 'respondent_weight': 'resp_wgt'},
            'replace': {'measurement': FIXED_NUMBERS}, 'labelled': 'factor', 'numbers_only': ['rating']},
    # The points' record numbers and coordinates come first in the shapefile as read.
    'shp': {'added': ['REC', 'X', 'Y'], 'drop': ['interview_at'],
            'names': {'measurement': 'measure', 'respondent_age': 'resp_age', 'respondent_weight': 'resp_wgt'},
            'replace': {'measurement': FIXED_NUMBERS}, 'labelled': 'texts', 'numbers_only': ['rating'],
            'texts': CP1252_TEXTS},
}


def source_columns(source):
    """The columns of one source: (name, kind, values), kinds after the source's choices."""
    spec = SOURCES[source]
    out = []
    for name, kind, values in COLUMNS:
        if name in spec.get('drop', []) or ('keep' in spec and name not in spec['keep']):
            continue
        values = list(spec.get('replace', {}).get(name, values))
        for (column, row), value in spec.get('values', {}).items():
            if column == name:
                values[row] = value
        if kind == 'text':
            values = [spec.get('texts', {}).get(v, v) for v in values]
        if kind == 'labelled':
            mode = 'numbers' if name in spec.get('numbers_only', []) else spec['labelled']
            if mode == 'texts':
                labels = {value: label for value, label, _ in LABELS[name]}
                if all(v is None or v in labels for v in values):
                    kind, values = 'text', [None if v is None else labels[v] for v in values]
                else:
                    kind = 'int'
            elif mode == 'numbers':
                kind = 'int'
            elif mode == 'factor':
                kind = 'factor'
        out.append((spec.get('names', {}).get(name, name), kind, values))
    return out


def frame_of(columns):
    data = {}
    for name, kind, values in columns:
        if kind == 'int':
            data[name] = pd.array(values, dtype='Int64')
        elif kind == 'real':
            data[name] = pd.array([np.nan if v is None else v for v in values], dtype='float64')
        else:
            data[name] = pd.array(values, dtype='object')
    return pd.DataFrame(data)


def write_csv(folder):
    frame_of(source_columns('csv')).to_csv(os.path.join(folder, 'mixed.csv'), index=False)


def write_xls(folder):
    # ssconvert guesses each cell's type from the CSV, as a user's import would.
    frame_of(source_columns('xls')).to_csv(os.path.join(folder, 'for_xls.csv'), index=False)
    subprocess.run(['/usr/bin/ssconvert', '--export-type=Gnumeric_Excel:excel_biff8', 'for_xls.csv', 'mixed.xls'],
                   cwd=folder, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def write_arff(folder):
    import arff
    columns = source_columns('arff')
    attributes, dates = [], {}
    for name, kind, values in columns:
        if kind in ('int', 'real'):
            attributes.append((name, 'NUMERIC'))
        elif kind == 'text' and name in LABELS:
            attributes.append((name, [label for _, label, _ in LABELS[name]]))
        else:
            attributes.append((name, 'STRING'))
            if kind in ('date', 'datetime'):
                dates[name] = 'yyyy-MM-dd' if kind == 'date' else 'yyyy-MM-dd HH:mm:ss'
    rows = [[column[2][r] for column in columns] for r in range(len(columns[0][2]))]
    text = arff.dumps({'relation': 'mixed', 'attributes': attributes, 'data': rows})
    # liac-arff writes no date attributes: the ISO texts it wrote are declared as dates.
    for name, layout in dates.items():
        text = text.replace(f'@ATTRIBUTE {name} STRING', f'@ATTRIBUTE {name} DATE "{layout}"')
    with open(os.path.join(folder, 'mixed.arff'), 'w', encoding='utf-8', newline='\n') as out:
        out.write(text)


def write_mat(folder):
    import scipy.io
    columns = source_columns('mat')
    matrix = np.array([[np.nan if v is None else float(v) for v in values] for _, _, values in columns]).T
    scipy.io.savemat(os.path.join(folder, 'mixed.mat'), {'mixed': matrix}, format='4')


def write_shapefile(folder):
    columns = source_columns('shp')
    kinds = {'int': 'Integer', 'real': 'Real(24.15)', 'date': 'Date', 'text': 'String(120)'}
    with open(os.path.join(folder, 'for_shp.csv'), 'w', encoding='utf-8', newline='') as out:
        writer = csv.writer(out)
        writer.writerow(['x', 'y'] + [name for name, _, _ in columns])
        for r in range(len(columns[0][2])):
            cells = []
            for _, kind, values in columns:
                v = values[r]
                cells.append('' if v is None else repr(v) if kind == 'real' else str(v))
            writer.writerow([r, r] + cells)
    with open(os.path.join(folder, 'for_shp.csvt'), 'w', encoding='utf-8') as out:
        out.write(','.join(['Real', 'Real'] + [kinds[kind] for _, kind, _ in columns]) + '\n')
    subprocess.run(['/usr/bin/ogr2ogr', '-f', 'ESRI Shapefile', '-lco', 'ENCODING=CP1252', '-oo', 'X_POSSIBLE_NAMES=x',
                    '-oo', 'Y_POSSIBLE_NAMES=y', '-oo', 'KEEP_GEOM_COLUMNS=NO', 'mixed_shape.shp', 'for_shp.csv'],
                   cwd=folder, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def escaped(value):
    if value is None:
        return '\\N'
    text = repr(value) if isinstance(value, float) else str(value)
    return text.replace('\\', '\\\\').replace('\n', '\\n').replace('\t', '\\t')


def write_for_r(folder, source):
    columns = source_columns(source)
    with open(os.path.join(folder, f'r_{source}.tsv'), 'w', encoding='utf-8', newline='\n') as out:
        out.write('\t'.join(name for name, _, _ in columns) + '\n')
        out.write('\t'.join(kind for _, kind, _ in columns) + '\n')
        for r in range(len(columns[0][2])):
            out.write('\t'.join(escaped(values[r]) for _, _, values in columns) + '\n')
    names = {original: SOURCES[source].get('names', {}).get(original, original) for original, _, _ in COLUMNS}
    with open(os.path.join(folder, f'r_{source}.labels.tsv'), 'w', encoding='utf-8', newline='\n') as out:
        for column, labels in LABELS.items():
            kind = next((k for n, k, _ in columns if n == names.get(column)), None)
            if kind in ('labelled', 'factor'):
                for value, label, missing in labels:
                    out.write(f'{names[column]}\t{value}\t{label}\t{int(missing)}\n')


def write_columns(folder):
    """columns.tsv: source, the column's name in the full data set, its name in the source."""
    with open(os.path.join(folder, 'columns.tsv'), 'w', encoding='utf-8', newline='\n') as out:
        for source, spec in SOURCES.items():
            for key in spec.get('added', []):
                out.write(f'{source}\t{key}\t{key}\n')
            for key, _, _ in COLUMNS:
                if key in spec.get('drop', []) or ('keep' in spec and key not in spec['keep']):
                    continue
                out.write(f"{source}\t{key}\t{spec.get('names', {}).get(key, key)}\n")


def main():
    folder = sys.argv[1]
    write_columns(folder)
    write_csv(folder)
    write_xls(folder)
    write_arff(folder)
    write_mat(folder)
    write_shapefile(folder)
    for source in ('sav', 'dta', 'xpt', 'dbf'):
        write_for_r(folder, source)


if __name__ == '__main__':
    main()
