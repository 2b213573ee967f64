#!/usr/bin/env bash
# Builds the decoder's fuzz target with clang and runs it for the given number of seconds (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash tools/setup.sh clang libclang-rt-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$(nproc)"
corpus=build-fuzz/corpus
mkdir -p "$corpus"
cp -n tests/fuzz/corpus/* "$corpus"/
build-fuzz/tests/fuzz/fuzz_decoder -max_total_time="$seconds" -max_len=65536 -timeout=10 -print_final_stats=1 "$corpus"
