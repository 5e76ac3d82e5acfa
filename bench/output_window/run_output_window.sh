#!/usr/bin/env bash
# Appending output to the output window when it already holds up to 10 MB, per appended kB,
# beside a plain QPlainTextEdit doing the same appends.
# Usage: bench/output_window/run_output_window.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}

# shellcheck source=SCRIPTDIR/../bench_common.sh
source "$here/../bench_common.sh"

# OUTPUT_WINDOW_BENCH names a program already built.
bench=${OUTPUT_WINDOW_BENCH:-}
[[ -n $bench ]] ||
  bench=$(bench_build "$build" output_window_bench bench/output_window/output_window_bench -DTOLVAR_BENCH=ON)

QT_QPA_PLATFORM=offscreen "$bench" 2>/dev/null
