#!/usr/bin/python3
"""Writes delimited text files with python3-pandas (Debian) in the dialects other programs
use, and beside each its pandas reading (<name>.expected: column, row, kind, value per line,
tab-separated; line ends, tabs and backslashes in texts written as \\n, \\r, \\t and \\\\).

Run by the converter's tests at test time: /usr/bin/python3 make_pandas_dialects.py FOLDER
"""
import csv
import sys

import numpy as np
import pandas as pd

folder = sys.argv[1] if len(sys.argv) > 1 else '.'
rng = np.random.default_rng(20261213)
n = 60
plain = ['Smith John', 'Zürich lab', 'Anna "Nan" Lee', 'O\'Brien', 'plain', 'Müller-Lüdenscheidt']
delimiters = ['beta, gamma', 'a;b', 'x|y', 'tab\there', '1,5;2|3']
breaks = ['first line\nsecond line', 'one\r\ntwo', 'ends in break\n', 'no break']


def frame(texts):
    f = pd.DataFrame({
        'id': np.arange(1, n + 1),
        'value': rng.normal(50, 20, n),
        'name': [texts[i % len(texts)] for i in range(n)],
        'site': rng.choice(['north', 'south', 'east', 'west'], n),
        'tiny': rng.normal(0, 1, n) * 1e-5,
    })
    f.loc[f.index % 7 == 3, 'value'] = np.nan
    f.loc[f.index % 11 == 5, 'name'] = np.nan
    return f


variants = {
    'default': (frame(plain), dict()),
    'semicolon': (frame(plain), dict(sep=';')),
    'tab': (frame(plain), dict(sep='\t')),
    'bar': (frame(plain), dict(sep='|')),
    'quote_all': (frame(plain), dict(quoting=csv.QUOTE_ALL)),
    'line_breaks': (frame(breaks), dict()),
    'delimiters_comma': (frame(delimiters), dict()),
    'delimiters_semicolon': (frame(delimiters), dict(sep=';')),
    'delimiters_tab': (frame(delimiters), dict(sep='\t')),
    'cr_line_ends': (frame(plain), dict(lineterminator='\r')),
}


def escaped(text):
    return text.replace('\\', '\\\\').replace('\n', '\\n').replace('\r', '\\r').replace('\t', '\\t')


for name, (f, options) in variants.items():
    path = f'{folder}/{name}.csv'
    f.to_csv(path, index=False, **options)
    back = pd.read_csv(path, sep=options.get('sep', ','), float_precision='round_trip',
                       lineterminator=options.get('lineterminator'))
    with open(f'{folder}/{name}.expected', 'w', encoding='utf-8', newline='\n') as out:
        for column in back.columns:
            series = back[column]
            for row, v in enumerate(series):
                if pd.api.types.is_numeric_dtype(series):
                    kind, text = 'number', '<NA>' if pd.isna(v) else repr(float(v))
                else:
                    kind, text = 'text', '<NA>' if pd.isna(v) else escaped(str(v))
                out.write(f'{column}\t{row}\t{kind}\t{text}\n')
