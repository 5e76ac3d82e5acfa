#!/usr/bin/env bash
# Reading a worksheet against writing it: Sheetmill .wor -> CSV beside CSV -> .wor on 50,000 rows
# x 100 columns of one-decimal numbers (each number read back as the decimal it was written
# from), with pandas read_csv + to_csv of the same CSV as the outside peer. Seven alternating
# rounds, median wall time. Goal: .wor -> CSV at most 1.2 x CSV -> .wor.
#   bench/converter/run_worksheet_numbers_bench.sh [build-folder]
#   (or: cmake --build B --target worksheet_numbers_bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}

# shellcheck source=SCRIPTDIR/../bench_common.sh
source "$here/../bench_common.sh"

need=()
[[ -x /usr/bin/time ]] || need+=(time)
/usr/bin/python3 -c 'import pandas' 2>/dev/null || need+=(python3-pandas)
bench_install "${need[@]}"

sheetmill=${SHEETMILL:-}
[[ -n $sheetmill ]] || sheetmill=$(bench_build "$build" Sheetmill converter/Sheetmill -DTOLVAR_GUI=OFF)

bench_work_folder worksheet-numbers-bench
/usr/bin/python3 - "$work/tenths.csv" <<'PY'
import sys
import numpy as np
r = np.random.default_rng(5)
data = np.round(r.uniform(-1000, 1000, (50000, 100)), 1)
with open(sys.argv[1], 'w') as f:
    f.write(','.join(f'c{k:03d}' for k in range(100)) + '\n')
    np.savetxt(f, data, fmt='%.1f', delimiter=',')
PY
"$sheetmill" "$work/tenths.csv" "$work/tenths.wor" >/dev/null

declare -A runs
for round in 1 2 3 4 5 6 7; do
  bench_time_once write "$sheetmill" tenths.csv out.wor && runs[write]+="$seconds "
  bench_time_once read "$sheetmill" tenths.wor out.csv && runs[read]+="$seconds "
  bench_time_once pandas /usr/bin/python3 -c \
    'import sys, pandas as pd; pd.read_csv(sys.argv[1]).to_csv(sys.argv[2], index=False)' tenths.csv pandas.csv &&
    runs[pandas]+="$seconds "
done
# The CSV the worksheet gives is the CSV it was made from, number for number.
/usr/bin/python3 -c 'import sys, pandas as pd; a, b = pd.read_csv(sys.argv[1]), pd.read_csv(sys.argv[2]); sys.exit(0 if (a.values == b.values).all() else "numbers differ")' \
  "$work/tenths.csv" "$work/out.csv"

median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
write=$(median "${runs[write]}")
read=$(median "${runs[read]}")
pandas=$(median "${runs[pandas]}")
echo "50,000 x 100 one-decimal numbers, median of 7 rounds:"
printf '  %-34s %8.3f s\n' "Sheetmill csv -> wor" "$write" "Sheetmill wor -> csv" "$read" "pandas read_csv + to_csv" "$pandas"
awk -v r="$read" -v w="$write" 'BEGIN { printf "  wor -> csv / csv -> wor: %.2f (goal: at most 1.2)\n", r / w; exit !(r <= 1.2 * w) }'
