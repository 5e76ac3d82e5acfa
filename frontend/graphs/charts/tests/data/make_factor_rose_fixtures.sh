#!/bin/sh
# Regenerates the peer fixtures of the factor chart and wind rose tests: a small worksheet each
# (factor_data.csv, rose_data.csv) and the answers of pandas groupby and numpy.histogram on it.
# Needs Debian's pandas and numpy (apt-get install python3-pandas); the tests need neither.
set -eu
cd "$(dirname "$0")"
/usr/bin/python3 - <<'PY'
import numpy as np
import pandas as pd

MISSING = [-9999.0, -9998.0, -9997.0]  # the worksheet's three missing-value codes
rng = np.random.RandomState(44)

# ---- factor charts: category X1 (4 levels), cluster X2 (2), data X3, weight X4, filter X5 ----
n = 72
category = rng.randint(1, 4, n)            # level 4 gets only rows the filter drops
cluster = rng.randint(1, 3, n)
value = np.round(rng.normal(20, 6, n), 1)
value[rng.choice(n, 8, replace=False)] = rng.choice(MISSING, 8)
weight = rng.randint(1, 4, n).astype(float)
weight[rng.choice(n, 3, replace=False)] = MISSING[0]  # a missing weight weighs 0
filt = rng.choice([1, -1, 1, 1, 0, 2, MISSING[0]], n).astype(float)
# A cell of one case (no variance), level 4 rows that the filter drops, a negative value.
extra = pd.DataFrame({"category": [3, 4, 4, 1], "cluster": [2, 1, 2, 1], "value": [7.5, 3, 4, -2.5],
                      "weight": [1, 2, 1, 2], "filter": [-1, 0, MISSING[1], 1]})
data = pd.DataFrame({"category": category, "cluster": cluster, "value": value, "weight": weight,
                     "filter": filt})
data = data[~((data.category == 3) & (data.cluster == 2))]  # level 3, cluster 2: the one case below
data = pd.concat([data, extra], ignore_index=True)
data.to_csv("factor_data.csv", index=False)

w = data.weight.where(~data.weight.isin(MISSING), 0)
all_weight = w.sum()
kept = data[data["filter"].isin([1, -1]) & ~data.value.isin(MISSING)].assign(w=w)
assert (kept.groupby(["category", "cluster"]).w.sum() > 0).all(), "every kept cell weighs something"
cases = kept.loc[kept.index.repeat(kept.w.astype(int))]  # integer weights as repeated rows
g = cases.groupby(["category", "cluster"]).value
stats = {1: g.count(), 2: g.count() * 100 / all_weight, 3: g.sum(), 4: g.mean(), 5: g.median(),
         6: g.min(), 7: g.max(), 8: g.var(), 9: g.std()}
rows = []
for cat in range(1, 5):
    for clu in range(1, 3):
        for code, s in stats.items():
            v = s.get((cat, clu), np.nan)
            rows.append((cat, clu, code, "" if pd.isna(v) else repr(float(v))))
pd.DataFrame(rows, columns=["category", "cluster", "statistic", "value"]).to_csv("factor_expected.csv", index=False)

# ---- wind roses: direction X1 (bearings), class X2 (3 classes) --------------------------------
n = 240
direction = np.round(rng.uniform(-90, 800, n), 1)
edges = [0, 360, 720, -50, 22.4, 22.5, 337.5, -22.5, 11.25, 348.75, 11.2, 67.5]
direction[: len(edges)] = edges
special = rng.choice(np.arange(len(edges), n), 20, replace=False)
direction[special[:10]] = MISSING[0]       # calms
direction[special[10:14]] = MISSING[1]     # missing
direction[special[14:16]] = MISSING[2]
classes = rng.randint(1, 4, n).astype(float)
classes[rng.choice(n, 6, replace=False)] = rng.choice([0, 4, MISSING[0], MISSING[2]], 6)
rose = pd.DataFrame({"direction": direction, "class": classes})
rose.to_csv("rose_data.csv", index=False)

calm = rose.direction == MISSING[0]
valid = ~calm & ~rose.direction.isin(MISSING) & rose["class"].isin([1, 2, 3])
counts, totals = [], []
for sectors in (8, 16, 36):
    width = 360 / sectors
    bins = np.linspace(0, 360, sectors + 1)
    for c in (1, 2, 3):
        d = rose.direction[valid & (rose["class"] == c)]
        h, _ = np.histogram(np.mod(d + width / 2, 360), bins=bins)
        counts += [(sectors, c, k, int(x)) for k, x in enumerate(h)]
    totals.append((sectors, int(valid.sum() + calm.sum()), int(calm.sum()), int((~calm & ~valid).sum())))
pd.DataFrame(counts, columns=["sectors", "class", "sector", "count"]).to_csv("rose_expected.csv", index=False)
pd.DataFrame(totals, columns=["sectors", "observations", "calms", "missing"]).to_csv("rose_totals.csv", index=False)
PY
