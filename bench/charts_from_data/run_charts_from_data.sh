#!/usr/bin/env bash
# Box plots, factor charts and wind roses at the worksheet's limit (charts_from_data_bench)
# beside pandas, numpy and R on the same data (peers.py, peers.R); prints the ratios.
# Usage: bench/charts_from_data/run_charts_from_data.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}

# shellcheck source=SCRIPTDIR/../bench_common.sh
source "$here/../bench_common.sh"

# Debian's Python, with python3-pandas (and numpy); R from r-base-core.
python=/usr/bin/python3
"$python" -c 'import pandas' 2>/dev/null || bench_install python3-pandas
command -v Rscript >/dev/null || bench_install r-base-core

bench=${CHARTS_FROM_DATA_BENCH:-}
[[ -n $bench ]] || bench=$(bench_build "$build" charts_from_data_bench bench/charts_from_data/charts_from_data_bench -DTOLVAR_BENCH=ON)
"$python" "$here/peers.py" "$bench" 9
