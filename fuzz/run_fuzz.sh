#!/bin/sh
# Builds one reader fuzzer with clang, writes its seed corpus (write_seeds.sh) and fuzzes for the
# given number of seconds (default 300) in one process.
# Usage: fuzz/run_fuzz.sh target [seconds] [build-dir]
# The targets are listed in fuzz/CMakeLists.txt. Extra libFuzzer options can be given in
# FUZZ_OPTIONS; findings are written into the build's fuzz folder as crash-*, leak-*, oom-* or
# timeout-*.
set -eu
target=${1:?usage: run_fuzz.sh target [seconds] [build-dir]}
seconds=${2:-300}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${3:-$root/build-fuzz}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTOLVAR_FUZZ=ON \
  -DTOLVAR_GUI=OFF -DTOLVAR_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "$target" fuzz_seeds worksheet_seeds tolvar_default_settings
corpus=$build/fuzz/${target%_fuzz}_corpus
"$root/fuzz/write_seeds.sh" "$target" "$build" "$corpus"
cd "$build/fuzz"
# shellcheck disable=SC2086
exec "./$target" "$corpus" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 ${FUZZ_OPTIONS:-}
