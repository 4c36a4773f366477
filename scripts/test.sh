#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest. The private
# MariaDB server is started by the test run itself (a CTest fixture) and stopped
# at its end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
start=$(date +%s)
"$root/scripts/build.sh"
built=$(date +%s)
build=${KELVOR_BUILD_DIR:-$root/build}
cd "$build"
status=0
ctest --output-on-failure -j "${KELVOR_TEST_JOBS:-$(( $(nproc) * 2 ))}" --timeout 600 "$@" || status=$?
end=$(date +%s)
echo "build: $((built - start)) s, tests: $((end - built)) s"
exit $status
