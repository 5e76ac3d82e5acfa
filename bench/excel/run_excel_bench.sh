#!/usr/bin/env bash
# Whole-process comparison, converting one Excel 97 workbook of 65,535 rows x 45 columns
# (made by Gnumeric's ssconvert) to CSV: Sheetmill beside python3-xlrd (read + csv write)
# and ssconvert itself. Best of three runs each, warm cache; wall time and peak memory.
#   bench/excel/run_excel_bench.sh [build-folder]   (or: cmake --build B --target excel_bench)
# Goal: Sheetmill at least 5 times faster than xlrd; to a TAB-separated file, medians of
# alternating runs, at most 0.25 of xlrd's time.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}

# shellcheck source=SCRIPTDIR/../bench_common.sh
source "$here/../bench_common.sh"

need=()
[[ -x /usr/bin/time ]] || need+=(time)
/usr/bin/python3 -c 'import xlrd' 2>/dev/null || need+=(python3-xlrd)
command -v ssconvert >/dev/null || need+=(gnumeric)
bench_install "${need[@]}"

# SHEETMILL names a program already built (the excel_bench target sets it).
sheetmill=${SHEETMILL:-}
[[ -n $sheetmill ]] || sheetmill=$(bench_build "$build" Sheetmill converter/Sheetmill -DTOLVAR_GUI=OFF)

bench_work_folder excel-bench
echo "generating the workbook in $work ..."
/usr/bin/python3 "$here/make_excel_bench.py" "$work/book.csv"
ssconvert -T Gnumeric_Excel:excel_biff8 "$work/book.csv" "$work/book.xls" 2>/dev/null

# measure NAME COMMAND...: three runs; prints the shortest time and the largest peak memory,
# and leaves the time in $last.
measure() {
  local name=$1 best="" peak=0
  shift
  for _ in 1 2 3; do
    bench_time_once "$name" "$@" || return 1
    best=$(awk -v a="$best" -v b="$seconds" 'BEGIN {print (a == "" || b < a) ? b : a}')
    peak=$(awk -v a="$peak" -v b="$rss" 'BEGIN {print (b > a) ? b : a}')
  done
  printf "  %-30s %8.3f s %9.1f MB peak\n" "$name" "$best" "$(awk -v r="$peak" 'BEGIN {print r / 1024}')"
  last=$best
}

# median VALUE...: the middle value (the mean of the two middle ones for an even count).
median() {
  printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

xlrd_csv='
import csv, sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
sheet = book.sheet_by_index(0)
with open(sys.argv[2], "w", newline="") as f:
    out = csv.writer(f, delimiter=sys.argv[3] if len(sys.argv) > 3 else ",")
    for r in range(sheet.nrows):
        out.writerow(sheet.row_values(r))
'

size=$(stat -c %s "$work/book.xls")
echo "book.xls: $(awk -v b="$size" 'BEGIN {printf "%.1f MB", b / 1e6}'), 65,535 rows x 45 columns (Excel 97, from ssconvert)"
cat "$work/book.xls" >/dev/null  # warm the page cache
measure "Sheetmill xls -> csv" "$sheetmill" book.xls sheetmill.csv
sheetmill_seconds=$last
measure "xlrd read + csv write" /usr/bin/python3 -c "$xlrd_csv" book.xls xlrd.csv
xlrd_seconds=$last
measure "ssconvert xls -> csv" ssconvert book.xls ssconvert.csv
awk -v s="$sheetmill_seconds" -v x="$xlrd_seconds" \
  'BEGIN { printf "  Sheetmill is %.1f times as fast as xlrd (goal: at least 5)\n", x / s }'

# To a TAB-separated file, side by side: ROUNDS rounds (7 unless set), each running Sheetmill
# and then xlrd, so that both meet the same load on the machine; medians of the rounds.
rounds=${ROUNDS:-7}
ours=() theirs=() ratios=()
for ((k = 0; k < rounds; ++k)); do
  bench_time_once "Sheetmill xls -> tab" "$sheetmill" book.xls sheetmill.tab || exit 1
  ours+=("$seconds")
  bench_time_once "xlrd read + tab write" /usr/bin/python3 -c "$xlrd_csv" book.xls xlrd.tab "$(printf '\t')" || exit 1
  theirs+=("$seconds")
  ratios+=("$(awk -v s="${ours[-1]}" -v x="$seconds" 'BEGIN {print s / x}')")
done
printf "  %-30s %8.3f s (median of %d)\n" "Sheetmill xls -> tab" "$(median "${ours[@]}")" "$rounds"
printf "  %-30s %8.3f s (median of %d)\n" "xlrd read + tab write" "$(median "${theirs[@]}")" "$rounds"
printf "  Sheetmill takes %.2f of xlrd's time, median of the rounds' ratios (goal: at most 0.25)\n" \
  "$(median "${ratios[@]}")"
