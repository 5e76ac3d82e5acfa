#!/bin/sh
# Builds the worksheet reader fuzzer with clang, writes the seed corpus and fuzzes for the
# given number of seconds (default 300). Usage: fuzz/run_worksheet_fuzz.sh [seconds] [build-dir]
exec "$(dirname "$0")/run_fuzz.sh" worksheet_reader_fuzz "$@"
