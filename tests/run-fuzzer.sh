#!/usr/bin/env bash
# Runs one fuzz target for a fixed time from a fresh seed corpus.
# usage: run-fuzzer.sh FUZZER CORPUS_DIR SECONDS [SEED_TOOL]
set -euo pipefail
fuzzer=$1 corpus=$2 seconds=$3 seeds=${4:-}
rm -rf "$corpus"
mkdir -p "$corpus"
[ -n "$seeds" ] && "$seeds" "$corpus"
exec "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 "$corpus"
