#!/bin/sh
# Builds the worksheet reader fuzzer with clang, writes the seed corpus and fuzzes for the
# given number of seconds (default 300). Usage: fuzz/run_worksheet_fuzz.sh [seconds] [build-dir]
set -eu
seconds=${1:-300}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build-fuzz}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTOLVAR_FUZZ=ON \
  -DTOLVAR_GUI=OFF -DTOLVAR_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target worksheet_reader_fuzz worksheet_seeds
corpus=$build/fuzz/worksheet_corpus
"$build/fuzz/worksheet_seeds" "$corpus"
cd "$build/fuzz"
exec ./worksheet_reader_fuzz "$corpus" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1
