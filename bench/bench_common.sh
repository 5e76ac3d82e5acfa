# Shared by the benchmark scripts (sourced, not run): installing the outside tools a
# comparison needs, building our program, a private work folder, and timing one command.
# shellcheck shell=bash

bench_source_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# bench_install [--with-recommends] PACKAGE...: installs the Debian packages named, if any.
bench_install() {
  local recommends=--no-install-recommends
  if [[ ${1:-} == --with-recommends ]]; then
    recommends=""
    shift
  fi
  (($#)) || return 0
  local SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO=sudo
  $SUDO apt-get update -qq
  # shellcheck disable=SC2086  # $recommends is one option or none
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $recommends "$@"
}

# bench_build BUILD-FOLDER TARGET PROGRAM CMAKE-OPTION...: builds TARGET as a release build
# without tests and prints the path of PROGRAM (relative to the build folder).
bench_build() {
  local build=$1 target=$2 program=$3
  shift 3
  cmake -S "$bench_source_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" -DTOLVAR_TESTS=OFF >/dev/null
  cmake --build "$build" --target "$target" >/dev/null
  echo "$build/$program"
}

# bench_work_folder NAME: sets $work to a fresh folder, removed when the script ends.
bench_work_folder() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  trap 'rm -rf "$work"' EXIT
}

# bench_time_once NAME COMMAND...: one run in $work under /usr/bin/time -v, output thrown
# away; sets $seconds (wall time) and $rss (peak memory in kB).
# shellcheck disable=SC2034  # $seconds and $rss are for the caller
bench_time_once() {
  local name=$1
  shift
  local log="$work/time.log" start end
  start=$(date +%s%N)
  (cd "$work" && /usr/bin/time -v "$@" >/dev/null 2>"$log") || { echo "$name failed:"; cat "$log"; return 1; }
  end=$(date +%s%N)
  seconds=$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.4f", (b - a) / 1e9}')
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$log")
}
