#!/usr/bin/env bash
# The chart painter beside matplotlib's Agg backend: a 50,000-point scatter with a line series
# drawn to a 1600 x 1000 picture (chart_render_bench.cpp, matplotlib_scatter.py).
# Goal: under 50 ms and faster than matplotlib. Then the data table (data_table_bench.cpp).
# Usage: bench/graphs/run_graphs.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}

# shellcheck source=SCRIPTDIR/../bench_common.sh
source "$here/../bench_common.sh"

bench=${CHART_RENDER_BENCH:-}
[[ -n $bench ]] || bench=$(bench_build "$build" chart_render_bench bench/graphs/chart_render_bench -DTOLVAR_BENCH=ON)

QT_QPA_PLATFORM=offscreen "$bench" 7 2>/dev/null
# The system's Python, where Debian's python3-matplotlib is installed.
python=/usr/bin/python3
[[ -x $python ]] || python=python3
if "$python" -c "import matplotlib" 2>/dev/null; then
  "$python" "$here/matplotlib_scatter.py" 7
else
  echo "matplotlib is missing (python3-matplotlib): no comparison"
fi

# The data table over 3 series of 50,000 points. Goals: opens in under 500 ms, an edit reaches
# the repainted chart in under 100 ms.
table=${DATA_TABLE_BENCH:-}
[[ -n $table ]] || table=$(bench_build "$build" data_table_bench bench/graphs/data_table_bench -DTOLVAR_BENCH=ON)
QT_QPA_PLATFORM=offscreen "$table" 7 2>/dev/null
