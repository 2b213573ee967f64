#!/usr/bin/env bash
# Random input into the real program: the sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer)
# started on Xvfb with a window manager, driven by tools/random-input.py with random clicks, drags, keys,
# text and clipboard changes, with some text files missing. Fails on a sanitizer report, a program that
# died, lost its windows or does not close, printing the seed and the last events; the same seed
# repeats the same sequence of input.
#
# Usage: tools/random-input.sh [--seconds N] [--seed S]...   (default: 60 s, one seed from the clock)
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tools/lib.sh

seconds=60
seeds=()
while (($#)); do
    case "$1" in
        --seconds) seconds=$2; shift 2 ;;
        --seed) seeds+=("$2"); shift 2 ;;
        *) echo "usage: $0 [--seconds N] [--seed S]..." >&2; exit 2 ;;
    esac
done
((${#seeds[@]})) || seeds=("$(date +%s)")

if [ -z "${KOMPONENTY_ON_XVFB:-}" ]; then
    bash tools/setup.sh xdotool x11-utils xsel openbox python3 gdb imagemagick
    build_preset sanitize komponenty
fi
# The seeds one after another on a display of their own (random-input.py starts a window manager).
on_a_display_of_its_own 1280x1024 --seconds "$seconds" $(printf -- '--seed %s ' "${seeds[@]}")

status=0
for seed in "${seeds[@]}"; do
    python3 tools/random-input.py --program build-sanitize/komponenty --data data --seconds "$seconds" --seed "$seed" ||
        status=1
done
exit $status
