#!/usr/bin/env bash
# Whole-process comparison, converting one compressed SPSS system file of 200,000 cases x
# 50 variables (made by pspp from make_spss_bench.sps) to CSV: Sheetmill beside readstat
# (the C reference reader) and pspp-convert. Best of three runs each, warm cache; wall time
# and peak memory.
#   bench/spss/run_spss_bench.sh [build-folder]   (or: cmake --build B --target spss_bench)
# Goal: Sheetmill at least as fast as readstat.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}

# shellcheck source=SCRIPTDIR/../bench_common.sh
source "$here/../bench_common.sh"

need=()
[[ -x /usr/bin/time ]] || need+=(time)
command -v pspp >/dev/null || need+=(pspp)
command -v readstat >/dev/null || need+=(readstat)
bench_install "${need[@]}"

# SHEETMILL names a program already built (the spss_bench target sets it).
sheetmill=${SHEETMILL:-}
[[ -n $sheetmill ]] || sheetmill=$(bench_build "$build" Sheetmill converter/Sheetmill -DTOLVAR_GUI=OFF)

bench_work_folder spss-bench
echo "generating the system file in $work ..."
(cd "$work" && pspp "$here/make_spss_bench.sps" >/dev/null)

# best NAME COMMAND...: three runs (the output removed before each); prints the shortest
# time and the largest peak memory, and leaves the time in $last.
best() {
  local name=$1 fastest="" peak=0
  shift
  for _ in 1 2 3; do
    rm -f "$work"/out.csv
    bench_time_once "$name" "$@" || return 1
    fastest=$(awk -v a="$fastest" -v b="$seconds" 'BEGIN {print (a == "" || b < a) ? b : a}')
    peak=$(awk -v a="$peak" -v b="$rss" 'BEGIN {print (b > a) ? b : a}')
  done
  printf "  %-28s %8.3f s %9.1f MB peak\n" "$name" "$fastest" "$(awk -v r="$peak" 'BEGIN {print r / 1024}')"
  last=$fastest
}

size=$(stat -c %s "$work/bench.sav")
echo "bench.sav: $(awk -v b="$size" 'BEGIN {printf "%.1f MB", b / 1e6}'), 200,000 cases x 50 variables (compressed, from pspp)"
cat "$work/bench.sav" >/dev/null  # warm the page cache
best "Sheetmill sav -> csv" "$sheetmill" bench.sav out.csv
sheetmill_seconds=$last
best "readstat sav -> csv" readstat bench.sav out.csv
readstat_seconds=$last
best "pspp-convert sav -> csv" pspp-convert bench.sav out.csv
awk -v s="$sheetmill_seconds" -v r="$readstat_seconds" \
  'BEGIN { printf "  Sheetmill takes %.2f of readstat'"'"'s time (goal: at most 1)\n", s / r }'
