#!/usr/bin/env bash
# Configures and builds the project (Release) in ./build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELVOR_BUILD_DIR:-$root/build}
jobs=${KELVOR_JOBS:-$(nproc)}
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
  ccache --max-size=5G >/dev/null 2>&1 || true
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release ${KELVOR_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$jobs"
