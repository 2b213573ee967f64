#!/usr/bin/env bash
# Builds komponenty (Release, in build/) and starts it with data/ as its working directory.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")"
. tools/lib.sh
bash tools/setup.sh
build_preset --progress release
cd data
exec ../build/komponenty
