#!/usr/bin/env bash
# Summary Tables at the worksheet's limit from OK to the painted table window, beside pandas
# pivot_table computing the same statistics (table_dialogues_bench and pandas_summary.py).
# Usage: bench/table_dialogues/run_table_dialogues.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}

# shellcheck source=SCRIPTDIR/../bench_common.sh
source "$here/../bench_common.sh"

# The first python3 on the path, else Debian's, that has pandas.
python=python3
if ! python3 -c 'import pandas' 2>/dev/null; then
  python=/usr/bin/python3
  "$python" -c 'import pandas' 2>/dev/null || bench_install python3-pandas
fi

# TABLE_DIALOGUES_BENCH names a program already built. The form is driven through the dialogues'
# test bench, so this build keeps the tests on.
bench=${TABLE_DIALOGUES_BENCH:-}
if [[ -z $bench ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVAR_BENCH=ON -DTOLVAR_TESTS=ON >/dev/null
  cmake --build "$build" --target table_dialogues_bench >/dev/null
  bench=$build/bench/table_dialogues/table_dialogues_bench
fi

"$python" "$here/pandas_summary.py" "$bench" 2>/dev/null
