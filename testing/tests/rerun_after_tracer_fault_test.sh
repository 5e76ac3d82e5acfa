#!/bin/sh
# The re-run rule of testing/rerun_after_tracer_fault.sh over fake test programs: each prints
# the output of a real run (gtest's summary, the sanitizer's lines) and exits as that run did.
# A program is run once more only when every test passed and LeakSanitizer's tracer then died,
# and the second run's result is the result.
# Usage: testing/tests/rerun_after_tracer_fault_test.sh path/to/rerun_after_tracer_fault.sh
set -u
rerun=${1:?usage: rerun_after_tracer_fault_test.sh rerun_after_tracer_fault.sh}
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT

passed='[==========] 20 tests from 3 test suites ran. (1898 ms total)
[  PASSED  ] 20 tests.'
tracer='Tracer caught signal 11: addr=0x7f3a1c000010 pc=0x55d1 sp=0x7f3a18bfed10
==4711==LeakSanitizer has encountered a fatal error.
==4711==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1
==4711==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)'
failed='[  FAILED  ] PrintServiceTest.APreviewPrintsEveryPage (120 ms)'
leak='==4711==ERROR: LeakSanitizer: detected memory leaks
Direct leak of 24 byte(s) in 1 object(s) allocated from:
SUMMARY: AddressSanitizer: 24 byte(s) leaked in 1 allocation(s).'
ubsan='print_service.cpp:40:7: runtime error: signed integer overflow'
crashed='[ RUN      ] PrintServiceTest.APreviewPrintsEveryPage'

# A fake program: run n prints the text of file run<n> and exits with the status in file exit<n>.
cat >"$work/program" <<PROGRAM
#!/bin/sh
n=\$((\$(cat "$work/runs") + 1))
echo \$n >"$work/runs"
cat "$work/run\$n"
exit \$(cat "$work/exit\$n")
PROGRAM
chmod +x "$work/program"

failures=0
# case name, first run's output and status, second run's, the status expected, runs expected
check() {
  printf '%s\n' "$2" >"$work/run1"; echo "$3" >"$work/exit1"
  printf '%s\n' "$4" >"$work/run2"; echo "$5" >"$work/exit2"
  echo 0 >"$work/runs"
  sh "$rerun" "$work/program" --gtest_brief=1 >"$work/said" 2>&1
  status=$?
  runs=$(cat "$work/runs")
  said_rerun=no
  grep -q "running program once more" "$work/said" && said_rerun=yes
  expected_said=no
  [ "$7" -eq 2 ] && expected_said=yes
  if [ "$status" -ne "$6" ] || [ "$runs" -ne "$7" ] || [ "$said_rerun" != "$expected_said" ]; then
    echo "FAILED: $1: exit $status after $runs run(s), said a re-run: $said_rerun" \
      "(expected exit $6 after $7, said: $expected_said)"
    sed 's/^/  | /' "$work/said"
    failures=$((failures + 1))
  fi
}

check "every test passed" "$passed" 0 "" 0 0 1
check "the tracer died after every test passed; the second run passes" "$passed
$tracer" 1 "$passed" 0 0 2
check "the tracer died twice: the second run's result stands" "$passed
$tracer" 1 "$passed
$tracer" 1 1 2
check "the tracer died after a failed test" "$failed
$passed
$tracer" 1 "$passed" 0 1 1
check "the tracer died after a leak report" "$passed
$leak
$tracer" 23 "$passed" 0 23 1
check "the tracer died after an undefined behaviour report" "$ubsan
$passed
$tracer" 1 "$passed" 0 1 1
check "the tracer died before the tests ended" "$crashed
$tracer" 1 "$passed" 0 1 1
check "a fatal error without the tracer's signal" "$passed
==4711==LeakSanitizer has encountered a fatal error." 1 "$passed" 0 1 1
check "a failure with no sanitizer line" "$failed" 1 "$passed" 0 1 1
check "killed by a signal" "$passed" 139 "$passed" 0 139 1

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "every case passed"
