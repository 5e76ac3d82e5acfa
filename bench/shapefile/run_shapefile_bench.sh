#!/usr/bin/env bash
# Whole-process comparison, converting one shapefile of 5,000,000 vertices (50,000 two-part
# polylines with an attribute table) to CSV: Sheetmill (one row per vertex) beside GDAL's
# ogr2ogr (one row per shape, its geometry as WKT). Best of three runs each, warm cache;
# wall time and peak memory.
#   bench/shapefile/run_shapefile_bench.sh [build-folder]   (or: cmake --build B --target shapefile_bench)
#   SHAPES=200000 bench/shapefile/run_shapefile_bench.sh   (that many polylines instead)
# Goal: Sheetmill faster than ogr2ogr.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}

# shellcheck source=SCRIPTDIR/../bench_common.sh
source "$here/../bench_common.sh"

need=()
[[ -x /usr/bin/time ]] || need+=(time)
command -v ogr2ogr >/dev/null || need+=(gdal-bin)
bench_install "${need[@]}"

sheetmill=${SHEETMILL:-}
[[ -n $sheetmill ]] || sheetmill=$(bench_build "$build" Sheetmill converter/Sheetmill -DTOLVAR_GUI=OFF)

bench_work_folder shapefile-bench
echo "generating the shapefile in $work ..."
shapes=${SHAPES:-50000}
/usr/bin/python3 "$here/make_shapefile_bench.py" "$work/lines" "$shapes"

measure() {
  local name=$1 best="" peak=0
  shift
  for _ in 1 2 3; do
    bench_time_once "$name" "$@" || return 1
    best=$(awk -v a="$best" -v b="$seconds" 'BEGIN {print (a == "" || b < a) ? b : a}')
    peak=$(awk -v a="$peak" -v b="$rss" 'BEGIN {print (b > a) ? b : a}')
  done
  printf "  %-34s %8.3f s %9.1f MB peak\n" "$name" "$best" "$(awk -v r="$peak" 'BEGIN {print r / 1024}')"
  last=$best
}

size=$(stat -c %s "$work/lines.shp")
echo "lines.shp: $(awk -v b="$size" 'BEGIN {printf "%.1f MB", b / 1e6}'), $shapes polylines, $((shapes * 100)) vertices"
cat "$work"/lines.* >/dev/null  # warm the page cache
measure "Sheetmill shp -> csv (per vertex)" "$sheetmill" lines.shp sheetmill.csv
sheetmill_seconds=$last
rm -f "$work/ogr.csv"
measure "ogr2ogr shp -> csv (WKT per shape)" sh -c 'rm -f ogr.csv && exec ogr2ogr -f CSV ogr.csv lines.shp -lco GEOMETRY=AS_WKT'
ogr_seconds=$last
awk -v s="$sheetmill_seconds" -v o="$ogr_seconds" \
  'BEGIN { printf "  Sheetmill is %.2f times as fast as ogr2ogr (goal: faster)\n", o / s }'
