#!/usr/bin/env bash
# Whole-process comparison of Sheetmill with pandas (read_csv + to_csv), sqlite3 (.import)
# and reading the file raw (cat), on the same generated files. One run each, warm cache.
#   bench/converter/run_converter_bench.sh [build-folder]   (or: cmake --build B --target converter_bench)
# Reports throughput (input MB per second) and peak memory (maximum resident set size).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}

need=()
command -v sqlite3 >/dev/null || need+=(sqlite3)
[[ -x /usr/bin/time ]] || need+=(time)
/usr/bin/python3 -c 'import pandas' 2>/dev/null || need+=(python3-pandas)
if ((${#need[@]})); then
  SUDO=""; [[ $(id -u) -ne 0 ]] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

# SHEETMILL names a program already built (the converter_bench target sets it).
sheetmill=${SHEETMILL:-}
if [[ -z $sheetmill ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVAR_GUI=OFF -DTOLVAR_TESTS=OFF >/dev/null
  cmake --build "$build" --target Sheetmill >/dev/null
  sheetmill="$build/converter/Sheetmill"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/sheetmill-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "generating data in $work ..."
/usr/bin/python3 "$here/make_bench_data.py" "$work"

# measure NAME INPUT COMMAND...: one run under /usr/bin/time -v, output to /dev/null.
measure() {
  local name=$1 input=$2; shift 2
  local log="$work/time.log"
  local start end seconds rss bytes
  start=$(date +%s%N)
  (cd "$work" && /usr/bin/time -v "$@" >/dev/null 2>"$log") || { echo "$name failed:"; cat "$log"; return 1; }
  end=$(date +%s%N)
  seconds=$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.4f", (b - a) / 1e9}')
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$log")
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
