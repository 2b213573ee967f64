#!/usr/bin/env bash
# Builds Release with Google Benchmark and prints one table of handler and loading costs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh libbenchmark-dev
cmake --preset bench >/dev/null
cmake --build --preset bench --parallel "$(nproc)" --target bench_handlers
build-bench/bench/bench_handlers "$@"
