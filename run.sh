#!/usr/bin/env bash
# Builds komponenty (Release, in build/) and starts it with data/ as its working directory.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)"
cd data
exec ../build/komponenty
