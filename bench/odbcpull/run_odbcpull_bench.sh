#!/usr/bin/env bash
# Whole-process comparison: fetching 50,175 rows x 10 mixed columns (integers, reals, texts,
# a date and a timestamp) from SQLite and from PostgreSQL and writing the worksheet with
# ODBCPULL's batch rerun, beside `sqlite3 -csv` and `psql --csv` of the same SELECT.
# The PostgreSQL server runs in the work folder on a private port and socket. Best of three
# runs each, warm cache; wall time and peak memory.
#   bench/odbcpull/run_odbcpull_bench.sh [build-folder]   (or: cmake --build B --target odbcpull_bench)
# Goal: ODBCPULL within twice the time of each shell.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-bench}

# shellcheck source=SCRIPTDIR/../bench_common.sh
source "$here/../bench_common.sh"

need=()
[[ -x /usr/bin/time ]] || need+=(time)
command -v sqlite3 >/dev/null || need+=(sqlite3)
ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1 || need+=(postgresql)
dpkg-query -W -f='${Status}' libsqliteodbc 2>/dev/null | grep -q "install ok" || need+=(libsqliteodbc)
dpkg-query -W -f='${Status}' odbc-postgresql 2>/dev/null | grep -q "install ok" || need+=(odbc-postgresql)
bench_install "${need[@]}"

# ODBCPULL names a program already built (the odbcpull_bench target sets it).
odbcpull=${ODBCPULL:-}
[[ -n $odbcpull ]] || odbcpull=$(bench_build "$build" ODBCPULL Tolvar/ODBCPULL)

bench_work_folder odbcpull-bench
rows=50175
select="SELECT id, a, b, c, n1, n2, t1, t2, d, ts FROM bench ORDER BY id"

# The drivers and data sources, in files of the benchmark's own.
driver_folder=$(dirname "$(ls /usr/lib/*/odbc/libsqlite3odbc.so /usr/lib/odbc/libsqlite3odbc.so 2>/dev/null | head -1)")
pgbin=$(dirname "$(ls /usr/lib/postgresql/*/bin/initdb | tail -1)")
port=$((20000 + $$ % 20000))
cat >"$work/odbcinst.ini" <<INI
[SQLite3 bench]
Driver=$driver_folder/libsqlite3odbc.so
[PostgreSQL bench]
Driver=$driver_folder/psqlodbcw.so
INI
cat >"$work/odbc.ini" <<INI
[bench_sqlite]
Driver=SQLite3 bench
Database=$work/bench.db
[bench_pg]
Driver=PostgreSQL bench
Servername=$work
Port=$port
Database=postgres
Username=postgres
INI
export ODBCSYSINI=$work ODBCINI=$work/odbc.ini

make_rows="WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < $rows)"
echo "making the SQLite table ..."
sqlite3 "$work/bench.db" <<SQL
CREATE TABLE bench (id INTEGER, a REAL, b REAL, c REAL, n1 INTEGER, n2 INTEGER, t1 TEXT, t2 TEXT, d DATE, ts TIMESTAMP);
$make_rows INSERT INTO bench SELECT i, i * 0.25, i / 7.0, -i * 1.5e-3, i % 97, i * 31 % 1000,
  'group ' || (i % 12), 'ville ' || (i % 150), date('2000-01-01', '+' || (i % 9000) || ' days'),
  datetime('2000-01-01 00:00:00', '+' || (i * 37) || ' minutes') FROM k;
SQL

run_pg() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}
echo "starting PostgreSQL on port $port ..."
[[ $(id -u) -eq 0 ]] && chown postgres "$work"
run_pg "$pgbin/initdb" -D "$work/pg" -U postgres -E UTF8 --locale=C --auth=trust >/dev/null
run_pg "$pgbin/pg_ctl" -D "$work/pg" -o "-p $port -k $work -c listen_addresses=" -l "$work/pg.log" -w start >/dev/null
trap 'run_pg "$pgbin/pg_ctl" -D "$work/pg" -m fast -w stop >/dev/null; rm -rf "$work"' EXIT
psql_run() { "$pgbin/psql" -X -q -h "$work" -p "$port" -U postgres -d postgres "$@"; }
psql_run <<SQL
CREATE TABLE bench (id integer, a double precision, b double precision, c double precision, n1 integer, n2 integer,
  t1 text, t2 text, d date, ts timestamp);
INSERT INTO bench SELECT i, i * 0.25, i / 7.0, -i * 1.5e-3, i % 97, i * 31 % 1000, 'group ' || (i % 12),
  'ville ' || (i % 150), date '2000-01-01' + (i % 9000), timestamp '2000-01-01' + i * interval '37 minutes'
  FROM generate_series(1, $rows) i;
SQL

printf 'ODBC Data\nDSN=bench_sqlite;\n%s\n' "$select" >"$work/sqlite.tdb"
printf 'ODBC Data\nDSN=bench_pg;UID=postgres;\n%s\n' "$select" >"$work/pg.tdb"

# best NAME COMMAND...: three runs (the worksheet removed before each); prints the shortest
# time and the largest peak memory, and leaves the time in $last.
best() {
  local name=$1 fastest="" peak=0
  shift
  for _ in 1 2 3; do
    rm -f "$work"/out.wor
    bench_time_once "$name" "$@" || return 1
    fastest=$(awk -v a="$fastest" -v b="$seconds" 'BEGIN {print (a == "" || b < a) ? b : a}')
    peak=$(awk -v a="$peak" -v b="$rss" 'BEGIN {print (b > a) ? b : a}')
  done
  printf "  %-34s %8.3f s %9.1f MB peak\n" "$name" "$fastest" "$(awk -v r="$peak" 'BEGIN {print r / 1024}')"
  last=$fastest
}

echo "$rows rows x 10 columns"
best "ODBCPULL SQLite -> worksheet" "$odbcpull" -c out.wor sqlite.tdb
ours=$last
best "sqlite3 -csv" sqlite3 -csv bench.db "$select"
awk -v s="$ours" -v r="$last" 'BEGIN { printf "  ODBCPULL takes %.2f of sqlite3'"'"'s time (goal: at most 2)\n", s / r }'
best "ODBCPULL PostgreSQL -> worksheet" "$odbcpull" -c out.wor pg.tdb
ours=$last
best "psql --csv" "$pgbin/psql" -X -h "$work" -p "$port" -U postgres -d postgres --csv -c "$select"
awk -v s="$ours" -v r="$last" 'BEGIN { printf "  ODBCPULL takes %.2f of psql'"'"'s time (goal: at most 2)\n", s / r }'
