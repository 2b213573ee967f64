#!/usr/bin/env bash
# Writes the sample files in data/ anew from the handlers in src/, after the handlers changed.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset test >/dev/null
cmake --build --preset test --target tst_datafiles
KOMPONENTY_WRITE_DATA=1 QT_QPA_PLATFORM=offscreen build-test/tests/tst_datafiles
