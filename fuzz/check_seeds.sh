#!/bin/sh
# Writes the seeds of each fuzz target named as run_fuzz.sh writes them (write_seeds.sh) into a
# private folder and runs the target once over them, without fuzzing. Fails when a target gets
# no seeds or one of its seeds makes it fail. ctest runs it over every target of
# fuzz/CMakeLists.txt. Usage: fuzz/check_seeds.sh build-dir target...
set -eu
build=${1:?usage: check_seeds.sh build-dir target...}
shift
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=
for target; do
  corpus=$work/$target
  if ! "$here/write_seeds.sh" "$target" "$build" "$corpus"; then
    failed="$failed $target"
  elif [ -z "$(ls -A "$corpus")" ]; then
    echo "$target: no seeds" >&2
    failed="$failed $target"
  elif ! (cd "$work" && "$build/fuzz/$target" "$corpus" -runs=0 -rss_limit_mb=2048) \
    >"$corpus.log" 2>&1; then
    echo "$target failed over its seeds:" >&2
    tail -n 40 "$corpus.log" >&2
    failed="$failed $target"
  fi
done
[ -z "$failed" ] || { echo "seeds missing or failing:$failed" >&2; exit 1; }
