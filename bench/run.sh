#!/usr/bin/env bash
# Builds Release with Google Benchmark and prints one table of handler and loading costs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh libbenchmark-dev
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --parallel "$(nproc)" --target bench_handlers
build-bench/bench/bench_handlers "$@"
