#!/usr/bin/env bash
# Whole-process comparison, converting one Stata release 110 file of 500,000 rows x 30
# variables (made by R's foreign package, make_stata_bench.R) to CSV: Sheetmill beside
# readstat (the C reference reader). Best of three runs each, warm cache: wall time, CPU time
# (user + system, steadier than wall time on a shared machine) and peak memory.
#   bench/stata/run_stata_bench.sh [build-folder]   (or: cmake --build B --target stata_bench)
# Goal: Sheetmill at least as fast as readstat.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}

# shellcheck source=SCRIPTDIR/../bench_common.sh
source "$here/../bench_common.sh"

need=()
[[ -x /usr/bin/time ]] || need+=(time)
command -v readstat >/dev/null || need+=(readstat)
command -v Rscript >/dev/null || need+=(r-base-core)
Rscript -e 'library(foreign)' >/dev/null 2>&1 || need+=(r-cran-foreign)
bench_install "${need[@]}"

# SHEETMILL names a program already built (the stata_bench target sets it).
sheetmill=${SHEETMILL:-}
[[ -n $sheetmill ]] || sheetmill=$(bench_build "$build" Sheetmill converter/Sheetmill -DTOLVAR_GUI=OFF)

bench_work_folder stata-bench
echo "generating the Stata file in $work ..."
Rscript "$here/make_stata_bench.R" "$work/data.dta"

# measure NAME COMMAND...: three runs; prints the shortest wall and CPU times and the largest
# peak memory, and leaves the CPU time in $last.
measure() {
  local name=$1 best="" cpu="" peak=0
  shift
  for _ in 1 2 3; do
    rm -f "$work/out.csv"
    local log="$work/time.log" start end
    start=$(date +%s%N)
    (cd "$work" && /usr/bin/time -f "%U %S %M" -o "$log" "$@" >/dev/null 2>&1) || { echo "$name failed"; return 1; }
    end=$(date +%s%N)
    local seconds used rss
    seconds=$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.4f", (b - a) / 1e9}')
    used=$(awk '{printf "%.3f", $1 + $2}' "$log")
    rss=$(awk '{print $3}' "$log")
    best=$(awk -v a="$best" -v b="$seconds" 'BEGIN {print (a == "" || b < a) ? b : a}')
    cpu=$(awk -v a="$cpu" -v b="$used" 'BEGIN {print (a == "" || b < a) ? b : a}')
    peak=$(awk -v a="$peak" -v b="$rss" 'BEGIN {print (b > a) ? b : a}')
  done
  printf "  %-28s %8.3f s wall %8.3f s CPU %9.1f MB peak\n" "$name" "$best" "$cpu" "$(awk -v r="$peak" 'BEGIN {print r / 1024}')"
  last=$cpu
}

size=$(stat -c %s "$work/data.dta")
echo "data.dta: $(awk -v b="$size" 'BEGIN {printf "%.1f MB", b / 1e6}'), 500,000 rows x 30 variables (Stata release 110, from R foreign)"
cat "$work/data.dta" >/dev/null  # warm the page cache
measure "Sheetmill dta -> csv" "$sheetmill" data.dta out.csv
sheetmill_cpu=$last
measure "readstat dta -> csv" readstat data.dta out.csv
readstat_cpu=$last
awk -v s="$sheetmill_cpu" -v r="$readstat_cpu" \
  'BEGIN { printf "  Sheetmill takes %.2f times the CPU time of readstat (goal: at most 1)\n", s / r }'
