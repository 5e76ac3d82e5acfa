#!/usr/bin/env bash
# Replace All of 100,000 matches in a 10 MB text: the find and replace dialogue over the rich
# text box of the text windows, beside a plain QPlainTextEdit doing the same (find_replace_bench
# measures both). Usage: bench/find_replace/run_find_replace.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}

# shellcheck source=SCRIPTDIR/../bench_common.sh
source "$here/../bench_common.sh"

# FIND_REPLACE_BENCH names a program already built.
bench=${FIND_REPLACE_BENCH:-}
[[ -n $bench ]] ||
  bench=$(bench_build "$build" find_replace_bench bench/find_replace/find_replace_bench -DTOLVAR_BENCH=ON)

QT_QPA_PLATFORM=offscreen "$bench" 7 2>/dev/null
