#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest. The private
# MariaDB server is started by the test run itself (a CTest fixture) and stopped
# at its end. Ends with the build time, the test time, the ten slowest tests and
# the test server's peak data size and resident memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
start=$(date +%s)
"$root/scripts/build.sh"
built=$(date +%s)
build=${KELVOR_BUILD_DIR:-$root/build}
cd "$build"
saida=$(mktemp)
status=0

# Tests run at once: KELVOR_TEST_JOBS, else twice the cores, or fewer when the
# memory available would not hold them. A test process that opens windows and
# works on the server peaks at about 90 MB, and a test that starts tills of its
# own holds several: 400 MB a test. The test server keeps about 1 GB of its own
# (its buffer pool and caches) and 50 MB for each test's copy of the schema.
jobs=${KELVOR_TEST_JOBS:-}
if [ -z "$jobs" ]; then
  jobs=$(( $(nproc) * 2 ))
  livre=$(awk '/^MemAvailable:/ {print int($2 / 1024)}' /proc/meminfo 2>/dev/null || echo 0)
  if [ "$livre" -gt 0 ]; then
    cabem=$(( (livre - 1024) / 450 ))
    [ "$cabem" -lt 1 ] && cabem=1
    [ "$cabem" -lt "$jobs" ] && jobs=$cabem
  fi
fi

# The test server's size, sampled every second while the tests run: its data
# folder (in memory or on the disk) and its resident memory, and their sum.
testdb=$(sed -n 's/^KELVOR_TESTDB_DIR:[A-Z]*=//p' CMakeCache.txt 2>/dev/null)
testdb=${testdb:-$build/testdb}
pico=$(mktemp)
trap 'rm -f "$saida" "$pico" "$pico.fim" "$pico.novo"' EXIT
(
  dados=0 residente=0 juntos=0
  while [ ! -f "$pico.fim" ]; do
    pid=$(cat "$testdb/pid" 2>/dev/null || true)
    pasta=$(cat "$testdb/ramdir" 2>/dev/null || echo "$testdb/data")
    if [ -n "$pid" ] && [ -d "$pasta" ]; then
      d=$(du -sk "$pasta" 2>/dev/null | awk '{print $1}')
      r=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
      d=${d:-0} r=${r:-0}
      [ "$d" -gt "$dados" ] && dados=$d
      [ "$r" -gt "$residente" ] && residente=$r
      [ $((d + r)) -gt "$juntos" ] && juntos=$((d + r))
      echo "$dados $residente $juntos" > "$pico.novo" && mv "$pico.novo" "$pico"
    fi
    sleep 1
  done
) &
amostrador=$!
ctest --output-on-failure -j "$jobs" --timeout 600 "$@" 2>&1 | tee "$saida" ||
  status=$?
end=$(date +%s)
touch "$pico.fim"
wait "$amostrador" 2>/dev/null || true
read -r dados residente juntos < "$pico" || true
echo
echo "Slowest tests:"
# CTest's result lines: "  12/1225 Test  #345: Suite.Name ......   Passed    2.31 sec".
sed -nE 's/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: ([^ ]+) .* ([0-9]+\.[0-9]+) sec *$/\2 \1/p' "$saida" |
  sort -rn | awk 'NR <= 10 {printf "  %8.2f s  %s\n", $1, $2}'
echo "build: $((built - start)) s, tests: $((end - built)) s, total: $((end - start)) s on $(nproc) cores, $jobs tests at once"
mb() { awk -v k="${1:-0}" 'BEGIN {printf "%.0f MB", k / 1024}'; }
echo "test server at its peak: data $(mb "$dados"), resident memory $(mb "$residente"), both together $(mb "$juntos")"
exit $status
