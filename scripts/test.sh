#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest. The private
# MariaDB server is started by the test run itself (a CTest fixture) and stopped
# at its end. Ends with the build time, the test time and the ten slowest tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
start=$(date +%s)
"$root/scripts/build.sh"
built=$(date +%s)
build=${KELVOR_BUILD_DIR:-$root/build}
cd "$build"
saida=$(mktemp)
trap 'rm -f "$saida"' EXIT
status=0
ctest --output-on-failure -j "${KELVOR_TEST_JOBS:-$(( $(nproc) * 2 ))}" --timeout 600 "$@" 2>&1 | tee "$saida" ||
  status=$?
end=$(date +%s)
echo
echo "Slowest tests:"
# CTest's result lines: "  12/1225 Test  #345: Suite.Name ......   Passed    2.31 sec".
sed -nE 's/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: ([^ ]+) .* ([0-9]+\.[0-9]+) sec *$/\2 \1/p' "$saida" |
  sort -rn | awk 'NR <= 10 {printf "  %8.2f s  %s\n", $1, $2}'
echo "build: $((built - start)) s, tests: $((end - built)) s, total: $((end - start)) s on $(nproc) cores"
exit $status
