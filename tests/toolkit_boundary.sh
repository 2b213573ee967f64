#!/usr/bin/env bash
# The component layer under src/toolkit/ stands on Qt, the standard library and the system's C
# headers alone, and its units do not use each other in a circle. Fails on a toolkit file that
# includes one of the program's own headers from outside src/toolkit/, and on a circle of units
# (X uses Y when X.h or X.cpp includes toolkit/Y.h).
set -euo pipefail
src=$(realpath "${1:-$(dirname "$0")/../src}")
failed=0
pairs=()
for file in "$src"/toolkit/*; do
    unit=$(basename "${file%.*}")
    while IFS= read -r line; do
        header=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<<"$line")
        if [[ $header == toolkit/* && -f $src/$header ]]; then
            used=$(basename "${header%.*}")
            [[ $used == "$unit" ]] || pairs+=("$unit $used")
        elif [[ $line == *'"'* || -e $src/$header || $header == */../* || $header == ../* ]]; then
            echo "${file#"$src"/}: includes $header, which is not part of the component layer" >&2
            failed=1
        fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file")
done
if ((${#pairs[@]})) && ! printf '%s\n' "${pairs[@]}" | tsort >/dev/null 2>/tmp/toolkit_boundary.$$; then
    echo "units of the component layer use each other in a circle:" >&2
    grep -v 'input contains a loop' /tmp/toolkit_boundary.$$ | sed 's/^tsort: /  /' >&2
    failed=1
fi
rm -f /tmp/toolkit_boundary.$$
exit "$failed"
