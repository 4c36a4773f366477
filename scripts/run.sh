#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts kelvor in its program
# folder: $KELVOR_HOME, or the folder given with --pasta, else ~/kelvor.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pasta=${KELVOR_HOME:-$HOME/kelvor}
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --pasta) pasta=$2; shift 2 ;;
    --pasta=*) pasta=${1#--pasta=}; shift ;;
    *) args+=("$1"); shift ;;
  esac
done
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
mkdir -p "$pasta"
install -m 0755 "${KELVOR_BUILD_DIR:-$root/build}/app/main/kelvor" "$pasta/kelvor"
cd "$pasta"
exec ./kelvor "${args[@]}"
