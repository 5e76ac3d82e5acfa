#!/bin/sh
# Worksheet file speed, side by side: our writer, reader and column decoder, and numpy
# decoding the same file's column block. Usage: bench/run_worksheet.sh [build-dir]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVAR_BENCH=ON \
  -DTOLVAR_GUI=OFF -DTOLVAR_TESTS=OFF >/dev/null
cmake --build "$build" --target worksheet_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/worksheet_bench" --write_file="$work/largest.wor" --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true
${PYTHON:-/usr/bin/python3} "$root/bench/worksheet_numpy.py" "$work/largest.wor"
