#!/usr/bin/env bash
# Whole-process comparison of Sheetmill with ogr2ogr (GDAL) and python3-dbfread on one
# 1,000,000-record dBase table turned into CSV. One run each, warm cache.
#   bench/dbase/run_dbase_bench.sh [build-folder]   (or: cmake --build B --target dbase_bench)
# Reports the time, the throughput (input MB per second) and the peak memory (maximum
# resident set size).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}

# shellcheck source=SCRIPTDIR/../bench_common.sh
source "$here/../bench_common.sh"

need=()
command -v ogr2ogr >/dev/null || need+=(gdal-bin)
[[ -x /usr/bin/time ]] || need+=(time)
/usr/bin/python3 -c 'import dbfread' 2>/dev/null || need+=(python3-dbfread)
bench_install "${need[@]}"

sheetmill=${SHEETMILL:-}
[[ -n $sheetmill ]] || sheetmill=$(bench_build "$build" Sheetmill converter/Sheetmill -DTOLVAR_GUI=OFF)

bench_work_folder sheetmill-dbase-bench
echo "generating data in $work ..."
/usr/bin/python3 "$here/make_dbase_bench.py" "$work"

measure() {
  local name=$1 input=$2 bytes
  shift 2
  bench_time_once "$name" "$@" || return 1
  bytes=$(stat -c %s "$work/$input")
  awk -v n="$name" -v s="$seconds" -v r="$rss" -v b="$bytes" \
    'BEGIN { printf "  %-34s %8.3f s %9.1f MB/s %9.1f MB peak\n", n, s, (s > 0 ? b / 1e6 / s : 0), r / 1024 }'
}

dbfread_csv='import csv, sys
from dbfread import DBF
table = DBF(sys.argv[1], encoding="cp1252")
with open(sys.argv[2], "w", newline="") as out:
    w = csv.writer(out)
    w.writerow(table.field_names)
    for record in table:
        w.writerow(record.values())'

input=table_1m.dbf
size=$(stat -c %s "$work/$input")
echo
echo "$input: $(awk -v b="$size" 'BEGIN {printf "%.1f MB", b / 1e6}'), 1,000,000 records"
cat "$work/$input" >/dev/null  # warm the page cache
measure "cat (raw read)" "$input" cat "$input"
measure "Sheetmill dbf -> csv" "$input" "$sheetmill" "$input" sheetmill.csv
measure "ogr2ogr -f CSV" "$input" ogr2ogr -f CSV ogr.csv "$input"
measure "dbfread + csv.writer" "$input" /usr/bin/python3 -c "$dbfread_csv" "$input" dbfread.csv
