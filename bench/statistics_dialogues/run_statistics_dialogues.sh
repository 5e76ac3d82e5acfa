#!/usr/bin/env bash
# The general linear models term engine on 10,000 columns (glm_terms_bench) beside R's
# model.matrix of the same terms (peers.R); the column counts agree. Then the random samples
# dialogue's into columns typed key by key on 10,000 columns (gen_into_bench) beside pandas
# finding the same 5,000 empty columns (gen_into_pandas.py, Debian's python3 with pandas).
# Usage: bench/statistics_dialogues/run_statistics_dialogues.sh [build-dir] [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}
runs=${2:-9}

# shellcheck source=SCRIPTDIR/../bench_common.sh
source "$here/../bench_common.sh"
command -v Rscript >/dev/null || bench_install r-base-core

# GLM_TERMS_BENCH and GEN_INTO_BENCH name programs already built.
bench=${GLM_TERMS_BENCH:-}
[[ -n $bench ]] || bench=$(bench_build "$build" glm_terms_bench bench/statistics_dialogues/glm_terms_bench -DTOLVAR_BENCH=ON)

bench_work_folder glm-terms
"$bench" "$runs" --csv "$work/units.csv"
Rscript "$here/peers.R" "$work/units.csv" "$runs"

into=${GEN_INTO_BENCH:-}
[[ -n $into ]] || into=$(bench_build "$build" gen_into_bench bench/statistics_dialogues/gen_into_bench -DTOLVAR_BENCH=ON)
"$into" "$runs" --csv "$work/columns.csv"
/usr/bin/python3 "$here/gen_into_pandas.py" "$work/columns.csv" "$runs"
