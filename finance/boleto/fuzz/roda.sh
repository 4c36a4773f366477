#!/usr/bin/env bash
# Runs a fuzz target for a bounded time from its seeds: roda.sh <target> <seeds> <seconds>.
# New inputs go to a folder of the run's own; a crash leaves its input in the
# test's output folder and fails the test.
set -euo pipefail
alvo=$1 sementes=$2 segundos=$3
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cd "$(dirname "$alvo")"
exec "$alvo" -max_total_time="$segundos" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$(pwd)/falha-$(basename "$alvo")-" "$corpus" "$sementes"
