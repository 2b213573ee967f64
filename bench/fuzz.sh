#!/usr/bin/env bash
# Builds the decoder's fuzz target with clang and runs it for the given number of seconds (default 60).
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tools/lib.sh
seconds=${1:-60}
bash tools/setup.sh clang libclang-rt-dev
build_preset fuzz
corpus=build-fuzz/corpus
mkdir -p "$corpus"
cp -n tests/fuzz/corpus/* "$corpus"/
build-fuzz/tests/fuzz/fuzz_decoder -max_total_time="$seconds" -max_len=65536 -timeout=10 -print_final_stats=1 "$corpus"
