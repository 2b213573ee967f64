#!/usr/bin/env bash
# The units of the component layer (src/toolkit/) do not use each other in a circle: X uses Y when
# X.h or X.cpp includes toolkit/Y.h. (That the layer includes nothing of the program above it is
# kept by the build itself: see IncludesTheProgram in tests/CMakeLists.txt.)
set -euo pipefail
toolkit=$(realpath "${1:-$(dirname "$0")/../src/toolkit}")
pairs=()
for file in "$toolkit"/*.cpp "$toolkit"/include/toolkit/*.h; do
    unit=$(basename "${file%.*}")
    while IFS= read -r used; do
        [[ $used == "$unit" ]] || pairs+=("$unit $used")
    done < <(sed -nE 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"toolkit/([^"]+)\.h".*|\1|p' "$file")
done
((${#pairs[@]})) || exit 0
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
if ! printf '%s\n' "${pairs[@]}" | tsort >/dev/null 2>"$errors"; then
    echo "units of the component layer use each other in a circle:" >&2
    grep -v 'input contains a loop' "$errors" | sed 's/^tsort: /  /' >&2
    exit 1
fi
