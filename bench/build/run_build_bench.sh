#!/usr/bin/env bash
# The cold build, as a new contributor and CI meet it: a fresh clone of HEAD, no compiler cache,
# the command run on the first CORES cores only (taskset). Records wall time, CPU time (user and
# system, the command and all it started) and the build's share of the wall time (from Ninja's
# log) as one row of results.tsv beside this script.
#   bench/build/run_build_bench.sh CORES [scripts/test | .ci/run]...   (default: both)
# A row of results.tsv is kept: a later change that makes a cold build much slower shows there.
set -euo pipefail
cores=${1:?usage: run_build_bench.sh CORES [COMMAND...]}
shift
commands=("$@")
((${#commands[@]})) || commands=(scripts/test .ci/run)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
results=$here/results.tsv
[[ -f $results ]] || printf 'date\tcommit\tmachine cores\tcores used\tcommand\twall s\tuser s\tsystem s\tbuild wall s\tresult\n' >"$results"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
commit=$(git -C "$root" rev-parse --short HEAD)
for command in "${commands[@]}"; do
  clone=$work/clone
  rm -rf "$clone"
  git clone -q "$root" "$clone"
  # The fresh clone finds shared/ (fixtures) where a CI clone finds it.
  [[ -e $work/shared || ! -d $root/../shared ]] || ln -s "$(cd "$root/../shared" && pwd)" "$work/shared"
  result=passed
  TIMEFORMAT='%R %U %S'
  times=$( { time (cd "$clone" && CCACHE_DISABLE=1 taskset -c "0-$((cores - 1))" "./$command" \
    >"$work/log" 2>&1) ; } 2>&1 ) || result=failed
  [[ $result == passed ]] || tail -n 30 "$work/log" >&2
  read -r wall user sys <<<"$times"
  # The build's wall time: from the first step's start to the last step's end in Ninja's log.
  build_wall=$(cat "$clone"/build*/.ninja_log 2>/dev/null | awk -F'\t' 'NR > 1 && $1 ~ /^[0-9]+$/ {
      if (first == "" || $1 < first) first = $1; if ($2 > last) last = $2 }
      END { if (last != "") printf "%.0f", (last - first) / 1000 }')
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$(date -u +%F)" "$commit" "$(nproc)" "$cores" \
    "$command" "$wall" "$user" "$sys" "${build_wall:-?}" "$result" | tee -a "$results"
done
