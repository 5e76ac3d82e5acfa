#!/bin/sh
# Writes the seed corpus of one fuzz target into a folder, from a build that holds the seed
# writers (fuzz_seeds, worksheet_seeds, tolvar_default_settings). run_fuzz.sh and check_seeds.sh
# use it. Usage: fuzz/write_seeds.sh target build-dir folder
#   worksheet_reader_fuzz   worksheets made by the library (worksheet_seeds)
#   excel_reader_fuzz       the Excel family's workbooks
#   converter_reader_fuzz   one test file of each family behind the family's byte (fuzz_seeds
#                           finds a file's family by the converter's own detection)
#   converter_quattro_pro_fuzz  the notebook streams of the family's notebooks (fuzz_seeds
#                           takes them out), each behind two choice bytes
#   other converter_*_fuzz  the family's test files, each behind two choice bytes
#   converter_detection_fuzz  every test file of the formats behind its name (fuzz_seeds)
#   converter_names_fuzz, versioned_columns_fuzz, odbc_text_fuzz, sql_name_fuzz,
#   odbc_retrieval_fuzz, chart_file_fuzz: fuzz/seeds/<name>/ as it is
#   the others              written by fuzz_seeds (the settings and configuration targets also
#                           get the shipped files)
set -eu
target=${1:?usage: write_seeds.sh target build-dir folder}
build=${2:?usage: write_seeds.sh target build-dir folder}
corpus=${3:?usage: write_seeds.sh target build-dir folder}
root=$(cd "$(dirname "$0")/.." && pwd)
formats=$root/converter/formats
kept=$root/fuzz/seeds/${target%_fuzz}
mkdir -p "$corpus"

# A converter reader's seeds: its family's test files (the folder named as the target, or as it
# without its last word: converter_minitab_portable_fuzz reads minitab's) and, for a family whose
# tests build their files in code, the files those tests build, kept in fuzz/seeds/<name>/. Each
# behind two choice bytes: no options, and blocks of 1 row with the survey run stopped early. A
# shapefile or MapInfo file is also joined to its attribute file, and a dBase table to its memo
# file, by the separator that geo_reader_fuzz.cpp and converter_reader_fuzz.cpp split at.
family_seeds() {
  name=${target#converter_}
  name=${name%_fuzz}
  case $name in bitmap | wave) name=media ;; esac
  for dir in "$formats/$name/tests/testdata" "$formats/${name%_*}/tests/testdata"; do
    [ -d "$dir" ] && break
  done
  for f in "$dir"/* "$kept"/*; do
    case $f in *.md) continue ;; esac
    [ -f "$f" ] || continue
    case $target:$f in
      converter_shapefile_fuzz:*.[sS][hH][pP] | converter_mapinfo_fuzz:*.[mM][iI][fF] | converter_dbase_fuzz:*.[dD][bB][fF])
        for second in "${f%.*}".*; do
          case $target:$second in
            converter_shapefile_fuzz:*.[dD][bB][fF] | converter_mapinfo_fuzz:*.[mM][iI][dD] | converter_dbase_fuzz:*.[dD][bB][tT])
              pair=$corpus/pair-${f##*/}
              { printf '\000' && cat "$f" && printf '\n--\n' && cat "$second"; } >"$pair"
              break
              ;;
          esac
        done
        ;;
    esac
    printf '\000' | cat - "$f" >"$corpus/00-${f##*/}"
    printf '\300' | cat - "$f" >"$corpus/c0-${f##*/}"
  done
}

case $target in
  worksheet_reader_fuzz) "$build/fuzz/worksheet_seeds" "$corpus" ;;
  excel_reader_fuzz) cp "$formats"/excel/tests/testdata/*.[xX][lL][sS] "$corpus"/ ;;
  converter_quattro_pro_fuzz) "$build/fuzz/fuzz_seeds" "$target" "$corpus" "$formats"/quattro_pro/tests/testdata/*.qpw ;;
  converter_reader_fuzz)
    set --
    for f in "$formats"/*/tests/testdata/* "$root"/fuzz/seeds/converter_*/*; do
      case $f in *.md | */converter_names/*) ;; *) set -- "$@" "$f" ;; esac
    done
    "$build/fuzz/fuzz_seeds" "$target" "$corpus" "$@"
    ;;
  converter_detection_fuzz)
    set --
    for f in "$formats"/*/tests/testdata/*; do
      case $f in *.md) ;; *) set -- "$@" "$f" ;; esac
    done
    "$build/fuzz/fuzz_seeds" "$target" "$corpus" "$@"
    ;;
  converter_names_fuzz | versioned_columns_fuzz | odbc_text_fuzz | sql_name_fuzz | odbc_retrieval_fuzz | chart_file_fuzz)
    cp "$kept"/* "$corpus"/
    ;;
  converter_*) family_seeds ;;
  *) "$build/fuzz/fuzz_seeds" "$target" "$corpus" ;;
esac
case $target in
  settings_file_fuzz) cp "$build/Tolvar/Tlvdata.bbc" "$corpus/shipped.bbc" ;;
  config_text_fuzz) cp "$build/Tolvar/Tlvdata.dat" "$corpus/shipped.dat" ;;
esac
