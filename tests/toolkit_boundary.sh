#!/usr/bin/env bash
# The component layer (src/toolkit/) stands alone:
# - a quoted include names a file of the layer, found beside the including file, under the layer's own
#   folder (its sources' include path) or under its include root, and no path leaves the layer ("../Unit1.h" would find the program: the compiler looks
#   beside the including file first, so the build alone cannot refuse it); other includes are the
#   libraries' (<QWidget>, <windows.h>) and never climb with "..";
# - its units do not use each other in a circle: X uses Y when X.h or X.cpp includes Y.h, public
#   (toolkit/Y.h) or internal;
# - the program around it (the layer's parent folder) reaches none of the headers among the layer's
#   sources by a path from its own files ("toolkit/text/FileBytes.h" from src/): the layer's internals.
# (That the layer's include root holds nothing of the program, and that the program's include paths
# reach no internals, is kept by the build itself: see tests/boundary/ in tests/CMakeLists.txt.)
set -euo pipefail
toolkit=$(realpath "${1:-$(dirname "$0")/../src/toolkit}")
program=$(dirname "$toolkit")
status=0

outside=()
include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]+)'
while IFS= read -r file; do
    while IFS= read -r line; do
        [[ $line =~ $include_line ]] || continue
        quoted=${BASH_REMATCH[1]} included=${BASH_REMATCH[2]}
        if [[ $included == *..* ]]; then
            outside+=("$file: $included")
        elif [[ $quoted == '"' ]]; then
            found=""
            for candidate in "$(dirname "$file")/$included" "$toolkit/$included" "$toolkit/include/$included"; do
                [ -f "$candidate" ] && { found=$(realpath "$candidate"); break; }
            done
            [[ $found == "$toolkit"/* ]] || outside+=("$file: $included")
        fi
    done <"$file"
done < <(find "$toolkit" -name '*.cpp' -o -name '*.h')
if ((${#outside[@]})); then
    echo "the component layer includes what lies outside it:" >&2
    printf '  %s\n' "${outside[@]}" >&2
    status=1
fi

internals=()
while IFS= read -r file; do
    while IFS= read -r line; do
        [[ $line =~ $include_line && ${BASH_REMATCH[1]} == '"' ]] || continue
        candidate="$(dirname "$file")/${BASH_REMATCH[2]}"
        [ -f "$candidate" ] || continue
        found=$(realpath "$candidate")
        if [[ $found == "$toolkit"/* && $found != "$toolkit"/include/* ]]; then
            internals+=("$file: ${BASH_REMATCH[2]}")
        fi
    done <"$file"
done < <(find "$program" -path "$toolkit" -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
if ((${#internals[@]})); then
    echo "the program reaches the component layer's internals:" >&2
    printf '  %s\n' "${internals[@]}" >&2
    status=1
fi

pairs=()
while IFS= read -r file; do
    unit=$(basename "${file%.*}")
    while IFS= read -r used; do
        [[ $used == "$unit" ]] || pairs+=("$unit $used")
    done < <(sed -nE 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*/)?([^"/]+)\.h".*|\2|p' "$file")
done < <(find "$toolkit" -name '*.cpp' -o -name '*.h')
((${#pairs[@]})) || exit $status
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
if ! printf '%s\n' "${pairs[@]}" | tsort >/dev/null 2>"$errors"; then
    echo "units of the component layer use each other in a circle:" >&2
    grep -v 'input contains a loop' "$errors" | sed 's/^tsort: /  /' >&2
    status=1
fi
exit $status
