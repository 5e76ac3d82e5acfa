#!/bin/sh
# Runs a test program, and once more only when its run failed for no reason but LeakSanitizer's
# own tracer dying at exit ("Tracer caught signal 11 ... LeakSanitizer has encountered a fatal
# error"): an intermittent fault of the sanitizer's runtime while an outside library's threads
# are live at exit. Every other failure stands: a failed test, a test program that did not end
# its tests, a leak or another sanitizer report, and the second run's own result.
# Usage: testing/rerun_after_tracer_fault.sh program [argument...]
set -u
[ $# -ge 1 ] || { echo "usage: rerun_after_tracer_fault.sh program [argument...]" >&2; exit 2; }
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
# The program's output and errors go through as they come, and are kept to be read after.
{ "$@" 2>&1; echo $? >"$work/status"; } | tee "$work/output"
status=$(cat "$work/status")
[ "$status" -ne 0 ] || exit 0
output=$work/output
if grep -q "Tracer caught signal" "$output" &&
  grep -q "LeakSanitizer has encountered a fatal error" "$output" &&
  grep -q "^\[  PASSED  \]" "$output" &&
  ! grep -q -e "^\[  FAILED  \]" -e "==ERROR: " -e "SUMMARY: [A-Za-z]*Sanitizer" -e "runtime error:" "$output"; then
  echo "rerun_after_tracer_fault.sh: every test passed, then LeakSanitizer's tracer died at exit;" \
    "running $(basename "$1") once more"
  exec "$@"
fi
exit "$status"
