"""Expected summary tables for the table engine's peer tests, from pandas.

For each dataset written by make_fixtures.R: count, sum, mean, standard deviation and median of
the value over rows x columns with margins (pandas pivot_table(..., margins=True)), and the
row, column and total percentages of the counts (crosstab normalisations with margins),
unweighted and with frequency weights (each row repeated by its weight). Into
expected_crosstab.csv, for the frequency tables of esoph: the crosstab of the rows with
margins, its counts and its three percentages, unweighted and weighted. Cells that the engine
shows empty by rule stay empty here: counts and sums of no rows are 0, a variance of fewer
than two cases is empty.
"""
import csv
import sys

import pandas as pd

TABLES = {
    "warpbreaks": ("breaks", "wool", "tension"),
    "esoph": ("ncases", "agegp", "alcgp"),
    "airquality": ("Ozone", "Month", "Half"),
}


def labelled(name, labels):
    frame = pd.read_csv(f"{name}.csv")
    value, rows, cols = TABLES[name]
    for factor in (rows, cols):
        lv = labels[(labels.dataset == name) & (labels.factor == factor)]
        mapping = dict(zip(lv.code, lv.label.astype(str)))
        frame[factor] = pd.Categorical(frame[factor].map(mapping), categories=list(mapping.values()))
    return frame


def cells(table, statistic, weighted, name, out):
    for row_key, line in table.iterrows():
        for col_key, v in line.items():
            out.append((name, weighted, statistic, str(row_key), str(col_key), v))


def main():
    labels = pd.read_csv("labels.csv")
    out = []
    for name, (value, rows, cols) in TABLES.items():
        frame = labelled(name, labels)
        for weighted in (0, 1):
            data = frame.loc[frame.index.repeat(frame.weight)] if weighted else frame
            present = data.dropna(subset=[value])
            distinct = frame.dropna(subset=[value])
            if weighted:
                distinct = distinct[distinct.weight > 0]
            pivot = lambda agg, d=present: pd.pivot_table(d, values=value, index=rows, columns=cols, aggfunc=agg,
                                                        margins=True, observed=False, dropna=False)
            count = pivot("count").fillna(0)
            cells(count, "count", weighted, name, out)
            cells(pivot("sum").fillna(0), "sum", weighted, name, out)
            cells(pivot("mean"), "mean", weighted, name, out)
            cases = pd.pivot_table(distinct, values=value, index=rows, columns=cols, aggfunc="count",
                                   margins=True, observed=False, dropna=False).fillna(0)
            sd = pivot("std").where(cases > 1)
            cells(sd, "sd", weighted, name, out)
            cells(pivot("median"), "median", weighted, name, out)
            # Percentages of the count of rows (no value needed), as the engine's "%" without a variate.
            rows_all = data.assign(one=1)
            tab = pd.crosstab(rows_all[rows], rows_all[cols], margins=True, dropna=False)
            cells(pd.crosstab(rows_all[rows], rows_all[cols], margins=True, dropna=False, normalize="index") * 100,
                  "rowpct", weighted, name, out)
            cells(pd.crosstab(rows_all[rows], rows_all[cols], margins=True, dropna=False, normalize="columns") * 100,
                  "colpct", weighted, name, out)
            cells(tab / tab.loc["All", "All"] * 100, "totpct", weighted, name, out)
    write("expected_pandas.csv", out)
    write("expected_crosstab.csv", crosstabs(labels, "esoph"))


def crosstabs(labels, name):
    """Counts of rows (no value needed) by the two factors, and their percentages."""
    _, rows, cols = TABLES[name]
    frame = labelled(name, labels)
    out = []
    for weighted in (0, 1):
        data = frame.loc[frame.index.repeat(frame.weight)] if weighted else frame
        tab = lambda normalize=False: pd.crosstab(data[rows], data[cols], margins=True, dropna=False, normalize=normalize)
        cells(tab(), "count", weighted, name, out)
        cells(tab("index") * 100, "rowpct", weighted, name, out)
        cells(tab("columns") * 100, "colpct", weighted, name, out)
        cells(tab("all") * 100, "totpct", weighted, name, out)
    return out


def write(file, out):
    with open(file, "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["dataset", "weighted", "statistic", "row", "col", "value"])
        for name, weighted, statistic, r, c, v in out:
            w.writerow([name, weighted, statistic, r, c, "" if pd.isna(v) else repr(float(v))])


if __name__ == "__main__":
    sys.exit(main())
