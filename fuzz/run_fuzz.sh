#!/bin/sh
# Builds one reader fuzzer with clang, writes its seed corpus and fuzzes for the given number of
# seconds (default 300) in one process. Usage: fuzz/run_fuzz.sh target [seconds] [build-dir]
# The targets are listed in fuzz/CMakeLists.txt; worksheet_reader_fuzz has run_worksheet_fuzz.sh.
# Extra libFuzzer options can be given in FUZZ_OPTIONS; findings are written into the build's
# fuzz folder as crash-*, leak-*, oom-* or timeout-*.
set -eu
target=${1:?usage: run_fuzz.sh target [seconds] [build-dir]}
seconds=${2:-300}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${3:-$root/build-fuzz}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTOLVAR_FUZZ=ON \
  -DTOLVAR_GUI=OFF -DTOLVAR_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "$target" fuzz_seeds tolvar_default_settings
corpus=$build/fuzz/${target%_fuzz}_corpus
# A converter reader's seeds are its family's test files (the folder named as the target, or
# as it without its last word: converter_minitab_portable_fuzz reads minitab's), each behind
# two choice bytes: no options, and blocks of 1 row with the survey run stopped early.
converter_seeds() {
  name=${target#converter_}
  name=${name%_fuzz}
  case $name in bitmap | wave) name=media ;; esac
  for dir in "$root/converter/formats/$name/tests/testdata" "$root/converter/formats/${name%_*}/tests/testdata"; do
    [ -d "$dir" ] || continue
    mkdir -p "$corpus"
    for f in "$dir"/*; do
      case $name:$f in
        *.md) continue ;;
        # A file pair in one input, joined by the separator geo_reader_fuzz.cpp splits at.
        shapefile:*.shp | shapefile:*.SHP | mapinfo:*.mif | mapinfo:*.MIF)
          second=$(ls "${f%.*}".* | grep -i -E "\.(dbf|mid)$" | head -n 1)
          [ -n "$second" ] && { printf '\000' && cat "$f" && printf '\n--\n' && cat "$second"; } >"$corpus/pair-$(basename "$f")"
          ;;
      esac
      [ -f "$f" ] || continue
      printf '\000' | cat - "$f" >"$corpus/00-$(basename "$f")"
      printf '\300' | cat - "$f" >"$corpus/c0-$(basename "$f")"
    done
    return 0
  done
  return 1
}
# Seeds kept as files (fuzz/seeds/<name>/) are copied, and for a converter reader its test
# files (the Excel target's the workbooks); the others are written by fuzz_seeds. A converter
# target with neither (the driver for every family) starts from nothing.
if [ -d "$root/fuzz/seeds/${target%_fuzz}" ]; then
  mkdir -p "$corpus" && cp "$root/fuzz/seeds/${target%_fuzz}"/* "$corpus"/
fi
case $target in
  converter_names_fuzz | versioned_columns_fuzz) "$build/fuzz/fuzz_seeds" "$target" "$corpus" 2>/dev/null || mkdir -p "$corpus" ;;
  excel_reader_fuzz) mkdir -p "$corpus" && cp "$root"/converter/formats/excel/tests/testdata/*.[xX][lL][sS] "$corpus"/ ;;
  converter_*) converter_seeds || mkdir -p "$corpus" ;;
  *) [ -d "$root/fuzz/seeds/${target%_fuzz}" ] || "$build/fuzz/fuzz_seeds" "$target" "$corpus" ;;
esac
case $target in
  settings_file_fuzz) cp "$build/Tolvar/Tlvdata.bbc" "$corpus/shipped.bbc" ;;
  config_text_fuzz) cp "$build/Tolvar/Tlvdata.dat" "$corpus/shipped.dat" ;;
esac
cd "$build/fuzz"
# shellcheck disable=SC2086
exec "./$target" "$corpus" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 ${FUZZ_OPTIONS:-}
