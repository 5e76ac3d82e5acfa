#!/bin/sh
# Worksheet file speed, side by side: our writer, reader and column decoder, and numpy
# decoding the same file's column block; the command text of 50,000 edited values, and pandas
# writing the same values as CSV; pasting a 10,000 x 10 spreadsheet block into the grid, and
# pandas reading the same text. Usage: bench/run_worksheet.sh [build-dir]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVAR_BENCH=ON \
  -DTOLVAR_GUI=OFF -DTOLVAR_TESTS=OFF >/dev/null
cmake --build "$build" --target worksheet_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/worksheet_bench" --write_file="$work/largest.wor" --write_edit_values="$work/edits.f64" \
  --write_paste_text="$work/paste.tsv" \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
${PYTHON:-/usr/bin/python3} "$root/bench/worksheet_numpy.py" "$work/largest.wor"
${PYTHON:-/usr/bin/python3} -c 'import pandas' 2>/dev/null || {
  echo "pandas is missing: apt-get install python3-pandas" >&2
  exit 1
}
${PYTHON:-/usr/bin/python3} "$root/bench/edits_pandas.py" "$work/edits.f64"
${PYTHON:-/usr/bin/python3} "$root/bench/paste_pandas.py" "$work/paste.tsv"
