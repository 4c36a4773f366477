#!/usr/bin/env bash
# The private MariaDB server of a test run: loopback only, never port 3306, never
# the system's server. "start <dir>" creates a fresh data folder and starts it,
# writing its address to <dir>/info; "stop <dir>" stops it and removes its data.
# "durable <dir>" starts it as the program starts a shop's own server, for the
# benchmarks: data on the disk, every commit flushed, doublewrite and persistent
# statistics on, the buffer pool sized to the machine as the program sizes it
# (KELVOR_TESTDB_POOL gives another size, e.g. 128M). As the program's own
# server, it reads and writes files only in <dir>/arquivos and puts no table's
# files in a folder a statement names.
set -euo pipefail
cmd=${1:?start|stop}
dir=${2:?folder}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
info="$dir/info"

stop_server() {
  if [ -f "$dir/pid" ]; then
    pid=$(cat "$dir/pid")
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$dir/pid"
  fi
  if [ -f "$dir/sockdir" ]; then rm -rf "$(cat "$dir/sockdir")"; rm -f "$dir/sockdir"; fi
  if [ -f "$dir/ramdir" ]; then rm -rf "$(cat "$dir/ramdir")"; rm -f "$dir/ramdir"; fi
  rm -rf "$dir/data" "$dir/tmp" "$info"
}

# The buffer pool the program gives the server it starts: a quarter of the
# machine's memory, at least 256 MB and at most 8 GB, in whole 128 MB chunks.
pool_do_programa() {
  local kb mb
  kb=$(awk '/^MemTotal:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
  mb=$(( kb / 1024 / 4 / 128 * 128 ))
  [ "$mb" -lt 256 ] && mb=256
  [ "$mb" -gt 8192 ] && mb=8192
  echo "${mb}M"
}

case "$cmd" in
stop)
  stop_server
  exit 0 ;;
start|durable)
  stop_server
  # Temporary tables go to a folder of the server's own, where no cleaning of the
  # machine's /tmp can take their files from under a running query.
  mkdir -p "$dir/tmp" "$dir/arquivos"
  # The data lives in memory where the machine has a memory file system with room
  # (KELVOR_TESTDB_RAM names another one; empty keeps it on the disk): a run makes
  # and drops thousands of tables and keeps none of them, so on a disk most of a
  # database test would be spent waiting for flushes nobody needs.
  data="$dir/data"
  ram=${KELVOR_TESTDB_RAM-/dev/shm}
  [ "$cmd" = durable ] && ram=
  if [ -n "$ram" ] && [ -d "$ram" ] && [ -w "$ram" ] &&
     [ "$(df -Pk "$ram" 2>/dev/null | awk 'NR==2 {print $4}')" -gt $((3 * 1024 * 1024)) ] 2>/dev/null; then
    data=$(mktemp -d "$ram/kvdb.XXXXXX")
    echo "$data" > "$dir/ramdir"
  else
    mkdir -p "$data"
  fi
  # The socket path must stay under 107 bytes, so it lives in a short temporary folder.
  sockdir=$(mktemp -d /tmp/kvdb.XXXXXX)
  echo "$sockdir" > "$dir/sockdir"
  sock="$sockdir/s"
  # The undo logs of the test server live in tablespaces of their own, which the
  # server empties as purge frees them; their number is fixed when the data
  # folder is made, so the install is told it too.
  undo=()
  [ "$cmd" = start ] && undo=(--innodb-undo-tablespaces=4)
  mariadb-install-db --no-defaults --user=root --datadir="$data" "${undo[@]}" \
      --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1
  started=0
  for attempt in $(seq 1 20); do
    port=$(( 20000 + (RANDOM * 7 + attempt * 131) % 30000 ))
    if ss -ltn 2>/dev/null | awk '{print $4}' | grep -q ":$port\$"; then continue; fi
    : >"$dir/server.log"
    # Nothing of a test run outlives it: no doublewrite buffer and no statistics
    # kept on disk; caches wide enough for the tables of every test running at
    # once. InnoDB's strict mode stays on, as on a shop's server, so the schema is
    # made under the same row size check. The durable server keeps the server's
    # own settings, as the program's does, and only its buffer pool and
    # connections set as the program sets them. Both run in UTC, as servers often
    # do, whatever the machine's zone: the program's sessions work in the shop's.
    # A run makes and drops thousands of databases, each test its own copy of
    # the schema, so the test server's data stays bounded whatever the number of
    # tests: every table in a file of its own, which a dropped database takes
    # away at once (in the system tablespace its pages waited for purge, and the
    # file never shrank); undo in tablespaces of its own, cut back once past
    # 64 MB; eight purge threads taking big batches; and each row written waits
    # a millisecond while more than 100,000 transactions wait for purge, so the
    # history of old row versions cannot outgrow the memory when the tests
    # write faster than purge frees it (a test's copy of the schema also waits
    # for purge, see tests/support/KvPartidaTeste.cpp).
    if [ "$cmd" = durable ]; then
      opcoes=(--innodb-buffer-pool-size="${KELVOR_TESTDB_POOL:-$(pool_do_programa)}" --max-connections=500)
      ambiente=()
    else
      # Two memory arenas: with one for each of its many threads the test
      # server's resident memory grew to three times what it used, each arena
      # keeping what thousands of opened and dropped tables had freed.
      ambiente=(MALLOC_ARENA_MAX=2)
      opcoes=(--innodb-flush-log-at-trx-commit=0 --innodb-buffer-pool-size=256M --max-connections=500
              --innodb-file-per-table=1 --innodb-doublewrite=0 --innodb-stats-persistent=0
              --skip-innodb-adaptive-hash-index --table-definition-cache=10000 --table-open-cache=10000
              "${undo[@]}" --innodb-undo-log-truncate=ON --innodb-max-undo-log-size=64M
              --innodb-purge-threads=8 --innodb-purge-batch-size=1000
              --innodb-max-purge-lag=100000 --innodb-max-purge-lag-delay=1000)
    fi
    env "${ambiente[@]}" mariadbd --no-defaults --user=root --datadir="$data" --socket="$sock" \
        --port="$port" --bind-address=127.0.0.1 --lower-case-table-names=1 \
        --skip-name-resolve --skip-log-bin --default-time-zone=+00:00 --character-set-server=utf8mb4 \
        --collation-server=utf8mb4_unicode_ci --innodb-strict-mode=ON "${opcoes[@]}" \
        --secure-file-priv="$dir/arquivos" --skip-symbolic-links \
        --pid-file="$dir/mariadbd.pid" --log-error="$dir/server.log" --tmpdir="$dir/tmp" \
        </dev/null >/dev/null 2>&1 &
    pid=$!
    echo "$pid" > "$dir/pid"
    for _ in $(seq 1 300); do
      if ! kill -0 "$pid" 2>/dev/null; then break; fi
      if mariadb --no-defaults --socket="$sock" -uroot -e 'select 1' >/dev/null 2>&1; then started=1; break; fi
      sleep 0.1
    done
    [ "$started" = 1 ] && break
    kill "$pid" 2>/dev/null || true
    rm -f "$dir/pid"
  done
  if [ "$started" != 1 ]; then
    echo "test database server did not start:" >&2
    cat "$dir/server.log" >&2 || true
    exit 1
  fi
  mariadb --no-defaults --socket="$sock" -uroot <<'SQL'
CREATE USER IF NOT EXISTS 'root'@'127.0.0.1';
GRANT ALL PRIVILEGES ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION;
CREATE USER IF NOT EXISTS 'kvtest'@'127.0.0.1' IDENTIFIED BY 'kvtest';
GRANT ALL PRIVILEGES ON *.* TO 'kvtest'@'127.0.0.1' WITH GRANT OPTION;
FLUSH PRIVILEGES;
SQL
  {
    echo "host=127.0.0.1"
    echo "port=$port"
    echo "socket=$sock"
    echo "user=kvtest"
    echo "password=kvtest"
  } > "$info.tmp"
  mv "$info.tmp" "$info"
  echo "test database server on 127.0.0.1:$port"
  ;;
*)
  echo "usage: $0 start|durable|stop <dir>" >&2; exit 2 ;;
esac
