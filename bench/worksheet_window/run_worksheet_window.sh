#!/usr/bin/env bash
# The worksheet window loading a full worksheet (127 x 50,175 values) and refreshing one
# changed column, beside LibreOffice converting the same data from CSV headless, as a user
# would otherwise wait for it. Usage: bench/worksheet_window/run_worksheet_window.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}

# shellcheck source=SCRIPTDIR/../bench_common.sh
source "$here/../bench_common.sh"

command -v soffice >/dev/null || bench_install --with-recommends libreoffice-calc-nogui

# WORKSHEET_WINDOW_BENCH names a program already built.
bench=${WORKSHEET_WINDOW_BENCH:-}
[[ -n $bench ]] ||
  bench=$(bench_build "$build" worksheet_window_bench bench/worksheet_window/worksheet_window_bench -DTOLVAR_BENCH=ON)

bench_work_folder worksheet-window-bench
QT_QPA_PLATFORM=offscreen "$bench" "$work" 5 2>/dev/null

# LibreOffice with a profile of its own in the work folder, one conversion after a warm-up
# start (the first start of a fresh profile sets it up).
profile="file://$work/lo-profile"
soffice --headless -env:UserInstallation="$profile" --terminate_after_init >/dev/null 2>&1 || true
start=$(date +%s%N)
soffice --headless -env:UserInstallation="$profile" --convert-to ods --outdir "$work" "$work/largest.csv" >/dev/null 2>&1
end=$(date +%s%N)
[[ -s $work/largest.ods ]] || { echo "LibreOffice made no largest.ods"; exit 1; }
printf 'LibreOffice headless CSV -> ods, same data: %8.1f ms\n' "$(( (end - start) / 1000 ))e-3"
