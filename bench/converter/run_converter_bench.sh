#!/usr/bin/env bash
# Whole-process comparison of Sheetmill with pandas (read_csv + to_csv), sqlite3 (.import)
# and reading the file raw (cat), on the same generated files. One run each, warm cache.
#   bench/converter/run_converter_bench.sh [build-folder]   (or: cmake --build B --target converter_bench)
# Reports throughput (input MB per second) and peak memory (maximum resident set size).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}

# shellcheck source=SCRIPTDIR/../bench_common.sh
source "$here/../bench_common.sh"

need=()
command -v sqlite3 >/dev/null || need+=(sqlite3)
[[ -x /usr/bin/time ]] || need+=(time)
/usr/bin/python3 -c 'import pandas' 2>/dev/null || need+=(python3-pandas)
bench_install "${need[@]}"

# SHEETMILL names a program already built (the converter_bench target sets it).
sheetmill=${SHEETMILL:-}
[[ -n $sheetmill ]] || sheetmill=$(bench_build "$build" Sheetmill converter/Sheetmill -DTOLVAR_GUI=OFF)

bench_work_folder sheetmill-bench
echo "generating data in $work ..."
/usr/bin/python3 "$here/make_bench_data.py" "$work"

# measure NAME INPUT COMMAND...: one run, with the input's throughput.
measure() {
  local name=$1 input=$2 bytes
  shift 2
  bench_time_once "$name" "$@" || return 1
  bytes=$(stat -c %s "$work/$input")
  awk -v n="$name" -v s="$seconds" -v r="$rss" -v b="$bytes" \
    'BEGIN { printf "  %-34s %8.3f s %9.1f MB/s %9.1f MB peak\n", n, s, (s > 0 ? b / 1e6 / s : 0), r / 1024 }'
}

pandas_tab='import sys, pandas as pd; pd.read_csv(sys.argv[1]).to_csv(sys.argv[2], sep="\t", index=False)'

for input in mixed_1m.csv limit.csv; do
  size=$(stat -c %s "$work/$input")
  echo
  echo "$input: $(awk -v b="$size" 'BEGIN {printf "%.1f MB", b / 1e6}'), $(wc -l <"$work/$input") lines"
  cat "$work/$input" >/dev/null  # warm the page cache
  measure "cat (raw read)" "$input" cat "$input"
  if [[ $input == mixed_1m.csv ]]; then
    measure "Sheetmill csv -> tab" "$input" "$sheetmill" "$input" out.tab
  else
    measure "Sheetmill csv -> wor" "$input" "$sheetmill" "$input" out.wor
    measure "Sheetmill csv -> tab" "$input" "$sheetmill" "$input" out.tab
  fi
  measure "pandas read_csv + to_csv (tab)" "$input" /usr/bin/python3 -c "$pandas_tab" "$input" pandas.tab
  measure "sqlite3 .import (+ tab export)" "$input" sqlite3 :memory: ".mode csv" ".import $input t" \
    ".mode tabs" ".once sqlite.tab" "SELECT * FROM t;"
  measure "sqlite3 .import only" "$input" sqlite3 :memory: ".mode csv" ".import $input t"
done
