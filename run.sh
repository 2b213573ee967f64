#!/usr/bin/env bash
# Builds komponenty (Release, in build/) and starts it with data/ as its working directory.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)" --target komponenty
cd data
exec ../build/komponenty
