#!/usr/bin/env bash
# Sheetmill beside the single-threaded peers, side by side in one run and one table. For each
# work and peer, 7 rounds of our run followed by the peer's (so that both meet the same load on
# the machine); the median of each one's whole-process wall time, the ratio of the medians (ours
# / the peer's: below 1, we are faster) and each one's peak resident memory (the largest of its
# runs, /usr/bin/time's %M).
#   CSV -> TSV, 1, 2 and 4 million rows x 20 columns (converter/make_bench_data.py's mix): DuckDB
#     on one thread (the npm package @duckdb/node-api, duckdb_copy.mjs), pandas read_csv +
#     to_csv, and cat reading the file (the floor).
#   SPSS .sav, Stata .dta and SAS transport .xpt of 200,000 rows x 30 (make_stats_files.R) ->
#     CSV: readstat.
#   Shapefiles of 200,000 polylines of 100 and of 20 vertices -> CSV (ours a row per vertex,
#     ogr2ogr a row per shape with its geometry as WKT) and dBase of 200,000 records -> CSV:
#     ogr2ogr.
#   Excel 97 (BIFF8) 65,535 rows x 45 -> TAB: xlrd + csv.writer.
# Every output's line count is checked after its first run, so that no one is timed doing
# nothing; a work whose run fails or whose output has another line count gets a row saying so.
#   bench/sheetmill_peers/run_sheetmill_peers.sh [--quick] [build-folder]
#   (or: cmake --build B --target sheetmill_peers_bench)
# --quick: one round each, and only the 1 million rows CSV, for trying the script out.
# The inputs are generated once into the work folder (SHEETMILL_PEERS_WORK, else
# BUILD-FOLDER/sheetmill_peers) and kept for later runs; DuckDB is installed there too.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

rounds=7 quick=0 build=$root/build-bench
for argument in "$@"; do
  case $argument in
    --quick) quick=1 rounds=1 ;;
    -*) echo "usage: $0 [--quick] [build-folder]" >&2; exit 2 ;;
    *) build=$argument ;;
  esac
done

# shellcheck source=SCRIPTDIR/../bench_common.sh
source "$here/../bench_common.sh"

need=()
[[ -x /usr/bin/time ]] || need+=(time)
/usr/bin/python3 -c 'import numpy, pandas' 2>/dev/null || need+=(python3-numpy python3-pandas)
/usr/bin/python3 -c 'import xlrd' 2>/dev/null || need+=(python3-xlrd)
command -v ssconvert >/dev/null || need+=(gnumeric)
command -v readstat >/dev/null || need+=(readstat)
command -v Rscript >/dev/null || need+=(r-base-core)
Rscript -e 'library(haven)' >/dev/null 2>&1 || need+=(r-cran-haven)
Rscript -e 'library(foreign)' >/dev/null 2>&1 || need+=(r-cran-foreign)
command -v ogr2ogr >/dev/null || need+=(gdal-bin)
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)
bench_install "${need[@]}"

# SHEETMILL names a program already built (the sheetmill_peers_bench target sets it).
sheetmill=${SHEETMILL:-}
[[ -n $sheetmill ]] || sheetmill=$(bench_build "$build" Sheetmill converter/Sheetmill -DTOLVAR_GUI=OFF)

work=${SHEETMILL_PEERS_WORK:-$build/sheetmill_peers}
mkdir -p "$work"
work=$(cd "$work" && pwd)
fresh=$work/fresh

duckdb=$work/duckdb
if [[ ! -f $duckdb/node_modules/@duckdb/node-api/package.json ]]; then
  echo "installing @duckdb/node-api into $duckdb ..."
  mkdir -p "$duckdb"
  npm install --no-save --no-audit --no-fund --prefix "$duckdb" @duckdb/node-api >/dev/null
fi
cp "$here/duckdb_copy.mjs" "$duckdb/"

# generate FILE COMMAND...: unless FILE is in the work folder already, runs COMMAND, which
# writes FILE (and whatever goes with it) into $fresh, and moves what it wrote into the work
# folder; a generation cut short leaves nothing that passes for an input.
generate() {
  local file=$1
  shift
  [[ -s $work/$file ]] && return 0
  echo "generating $file in $work ..."
  rm -rf "$fresh"
  mkdir "$fresh"
  "$@"
  mv "$fresh"/* "$work"/
  rmdir "$fresh"
}

make_workbook() {
  /usr/bin/python3 "$root/bench/excel/make_excel_bench.py" "$fresh/book.csv"
  ssconvert -T Gnumeric_Excel:excel_biff8 "$fresh/book.csv" "$fresh/book.xls" 2>/dev/null
  rm "$fresh/book.csv"
}

csv_rows=(1000000 2000000 4000000)
((quick)) && csv_rows=(1000000)
for rows in "${csv_rows[@]}"; do
  generate "mixed_$rows.csv" /usr/bin/python3 "$root/bench/converter/make_bench_data.py" "$fresh" "$rows"
done
if ((!quick)); then
  generate stats.xpt Rscript "$here/make_stats_files.R" "$fresh" 200000
  for points in 100 20; do
    generate "lines_200000x$points.shp" /usr/bin/python3 "$root/bench/shapefile/make_shapefile_bench.py" \
      "$fresh/lines_200000x$points" 200000 "$points"
  done
  generate table_200000.dbf /usr/bin/python3 "$root/bench/dbase/make_dbase_bench.py" "$fresh" 200000
  generate book.xls make_workbook
fi

# run_once COMMAND...: one run in the work folder, what it prints kept in run.log; sets
# $seconds (wall time, from a nanosecond clock around /usr/bin/time) and $kb (peak memory).
run_once() {
  local start end
  start=$(date +%s%N)
  (cd "$work" && /usr/bin/time -f '%e %M' -o "$work/time.log" "$@" >"$work/run.log" 2>&1) || return 1
  end=$(date +%s%N)
  seconds=$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.4f", (b - a) / 1e9}')
  kb=$(awk 'END {print $2}' "$work/time.log")
}

# failure: what /usr/bin/time says of the failed run's exit, and the last line it printed.
failure() {
  echo "$(head -n 1 "$work/time.log"): $(grep -v '^[[:space:]]*$' "$work/run.log" | tail -n 1)"
}

# median VALUE...: the middle value (the mean of the two middle ones for an even count).
median() {
  printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

# lines_wrong FILE LINES: says what is wrong when FILE in the work folder has not LINES lines
# ("-": no output to check).
lines_wrong() {
  [[ $2 == - ]] && return 1
  [[ -f $work/$1 ]] || { echo "no $1 written"; return 0; }
  local count
  count=$(wc -l <"$work/$1")
  ((count == $2)) && return 1
  echo "$1 has $count lines, not $2"
}

format='%-28s %-18s %8s %8s %7s %8s %8s\n'
# one_side WORK PEER WHO OUTPUT LINES ROUND COMMAND...: one run of WHO's COMMAND, its OUTPUT
# removed before and its lines counted after the first round; on a failure or a wrong count,
# prints the row saying so and returns 1.
one_side() {
  local task=$1 peer=$2 who=$3 output=$4 lines=$5 round=$6 wrong
  shift 6
  rm -f "$work/$output"
  if ! run_once "$@"; then
    printf '%-28s %-18s %s failed: %s\n' "$task" "$peer" "$who" "$(failure)"
    return 1
  fi
  if ((round == 0)) && wrong=$(lines_wrong "$output" "$lines"); then
    printf '%-28s %-18s %s: %s\n' "$task" "$peer" "$who" "$wrong"
    return 1
  fi
}

# compare WORK PEER OUR-OUTPUT OUR-LINES PEER-OUTPUT PEER-LINES: $rounds rounds of ${ours[@]}
# then ${theirs[@]}; prints the table's row, or the row's failure.
compare() {
  local task=$1 peer=$2 our_output=$3 our_lines=$4 peer_output=$5 peer_lines=$6
  local our_times=() peer_times=() our_peak=0 peer_peak=0 k
  for ((k = 0; k < rounds; ++k)); do
    one_side "$task" "$peer" Sheetmill "$our_output" "$our_lines" "$k" "${ours[@]}" || break
    our_times+=("$seconds")
    our_peak=$((kb > our_peak ? kb : our_peak))
    one_side "$task" "$peer" "the peer" "$peer_output" "$peer_lines" "$k" "${theirs[@]}" || break
    peer_times+=("$seconds")
    peer_peak=$((kb > peer_peak ? kb : peer_peak))
  done
  rm -f "$work/$our_output" "$work/$peer_output"
  ((${#peer_times[@]} == rounds)) || return 0
  local our_median peer_median
  our_median=$(median "${our_times[@]}")
  peer_median=$(median "${peer_times[@]}")
  # shellcheck disable=SC2046,SC2059  # the awk prints the five fields; $format is the row format
  printf "$format" "$task" "$peer" $(awk -v o="$our_median" -v p="$peer_median" -v a="$our_peak" -v b="$peer_peak" \
    'BEGIN {printf "%.3f %.3f %.2f %.1f %.1f", o, p, (p > 0 ? o / p : 0), a / 1024, b / 1024}')
}

pandas_tsv='import sys, pandas as pd; pd.read_csv(sys.argv[1]).to_csv(sys.argv[2], sep="\t", index=False)'
xlrd_tsv='
import csv, sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
with open(sys.argv[2], "w", newline="") as f:
    out = csv.writer(f, delimiter="\t")
    for r in range(sheet.nrows):
        out.writerow(sheet.row_values(r))
'

echo
echo "Sheetmill: $sheetmill"
echo "peers: DuckDB $(node -p "require('$duckdb/node_modules/@duckdb/node-api/package.json').version") (node $(node --version)), pandas $(/usr/bin/python3 -c 'import pandas; print(pandas.__version__)'), $(readstat --version 2>&1 | head -n 1), $(ogr2ogr --version | cut -d, -f1), xlrd $(/usr/bin/python3 -c 'import xlrd; print(xlrd.__VERSION__)')"
echo "$rounds round(s) each, ours then the peer's; medians of wall time, largest peak memory"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) processors)"
echo
# shellcheck disable=SC2059  # $format is the table's format
printf "$format" work peer "ours s" "peer s" ratio "ours MB" "peer MB"

for rows in "${csv_rows[@]}"; do
  input=mixed_$rows.csv
  task="CSV -> TSV $((rows / 1000000))M x 20"
  cat "$work/$input" >/dev/null  # warm the page cache
  ours=("$sheetmill" "$input" sheetmill.tab)
  theirs=(node "$duckdb/duckdb_copy.mjs" "$input" duckdb.tsv)
  compare "$task" "DuckDB, 1 thread" sheetmill.tab $((rows + 1)) duckdb.tsv $((rows + 1))
  theirs=(/usr/bin/python3 -c "$pandas_tsv" "$input" pandas.tsv)
  compare "$task" "pandas" sheetmill.tab $((rows + 1)) pandas.tsv $((rows + 1))
  theirs=(cat "$input")
  compare "$task" "cat (the floor)" sheetmill.tab $((rows + 1)) - -
done

if ((!quick)); then
  for kind in sav dta xpt; do
    cat "$work/stats.$kind" >/dev/null
    ours=("$sheetmill" "stats.$kind" sheetmill.csv)
    theirs=(readstat "stats.$kind" readstat.csv)
    compare ".$kind 200k x 30 -> CSV" readstat sheetmill.csv 200001 readstat.csv 200001
  done

  for points in 100 20; do
    cat "$work/lines_200000x$points".* >/dev/null
    ours=("$sheetmill" "lines_200000x$points.shp" sheetmill.csv)
    theirs=(ogr2ogr -f CSV ogr.csv "lines_200000x$points.shp" -lco GEOMETRY=AS_WKT)
    compare "Shapefile 200k x $points -> CSV" "ogr2ogr (WKT)" sheetmill.csv $((200000 * points + 1)) ogr.csv 200001
  done

  cat "$work/table_200000.dbf" >/dev/null
  ours=("$sheetmill" table_200000.dbf sheetmill.csv)
  theirs=(ogr2ogr -f CSV ogr.csv table_200000.dbf)
  compare "dBase 200k -> CSV" ogr2ogr sheetmill.csv 200001 ogr.csv 200001

  cat "$work/book.xls" >/dev/null
  ours=("$sheetmill" book.xls sheetmill.tab)
  theirs=(/usr/bin/python3 -c "$xlrd_tsv" book.xls xlrd.tab)
  compare "XLS 65,535 x 45 -> TAB" "xlrd + csv" sheetmill.tab 65535 xlrd.tab 65535
fi
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
