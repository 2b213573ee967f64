#!/usr/bin/env bash
# Builds Release with Google Benchmark and prints one table of handler and loading costs.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tools/lib.sh
bash tools/setup.sh libbenchmark-dev
build_preset bench bench_handlers
build-bench/bench/bench_handlers "$@"
