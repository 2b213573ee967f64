#!/usr/bin/env bash
# Writes the sample files in data/ anew from the handlers in src/, after the handlers changed.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tools/lib.sh
build_preset test tst_datafiles
KOMPONENTY_WRITE_DATA=1 QT_QPA_PLATFORM=offscreen build-test/tests/tst_datafiles
