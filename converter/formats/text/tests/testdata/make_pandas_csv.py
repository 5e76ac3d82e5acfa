#!/usr/bin/python3
"""Writes pandas_mixed.csv with python3-pandas (Debian) and, beside it, pandas' own reading
of that file (pandas_mixed.expected: column, row, kind, value per line, tab-separated).

Run from this folder: /usr/bin/python3 make_pandas_csv.py
The converter's tests compare its reading of the CSV with the expected file.
"""
import numpy as np
import pandas as pd

rng = np.random.default_rng(20240607)
n = 240
names = ['Smith, John', 'O\'Brien', 'Anna "Nan" Lee', 'Zürich lab', 'plain', 'x,y,z', 'Müller-Lüdenscheidt']
frame = pd.DataFrame({
    'id': np.arange(1, n + 1),
    'value': np.round(rng.normal(50, 20, n), 4),
    'name': [names[i % len(names)] for i in range(n)],
    'site': rng.choice(['north', 'south', 'east', 'west'], n),
    'sown': pd.to_datetime('1995-03-01') + pd.to_timedelta(rng.integers(0, 12000, n), unit='D'),
    'stamp': pd.to_datetime('2020-01-01') + pd.to_timedelta(rng.integers(0, 10**8, n), unit='s'),
    'tiny': rng.normal(0, 1, n) * 1e-5,
    'huge': rng.normal(0, 1, n) * 1e10,
})
# Blanks in every kind of column.
frame.loc[frame.index % 11 == 3, 'value'] = np.nan
frame.loc[frame.index % 13 == 5, 'name'] = np.nan
frame.loc[frame.index % 17 == 7, 'sown'] = pd.NaT
frame.loc[frame.index % 19 == 2, 'huge'] = np.nan
frame.to_csv('pandas_mixed.csv', index=False)

back = pd.read_csv('pandas_mixed.csv', parse_dates=['sown', 'stamp'])
epoch = pd.Timestamp('1899-12-30')  # spreadsheet day 1 is 1 January 1900
with open('pandas_mixed.expected', 'w', encoding='utf-8', newline='\n') as out:
    for column in back.columns:
        series = back[column]
        for row, v in enumerate(series):
            if pd.api.types.is_datetime64_any_dtype(series):
                kind = 'date'
                text = '<NA>' if pd.isna(v) else repr((v - epoch).total_seconds() / 86400.0)
            elif pd.api.types.is_numeric_dtype(series):
                kind = 'number'
                text = '<NA>' if pd.isna(v) else repr(float(v))
            else:
                kind = 'text'
                text = '<NA>' if pd.isna(v) else str(v)
            out.write(f'{column}\t{row}\t{kind}\t{text}\n')
