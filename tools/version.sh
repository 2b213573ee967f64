#!/usr/bin/env bash
# Prints the program's version, as the project's CMakeLists.txt gives it (e.g. 0.1).
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(komponenty VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "version.sh: no version in CMakeLists.txt's project()" >&2; exit 1; }
echo "$version"
