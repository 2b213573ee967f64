#!/usr/bin/env bash
# Start-up time (process start until its window is mapped) and peak resident memory of komponenty
# against the floor (bench/baseline), each started alternately under Xvfb; prints medians and ratios.
#
# Usage: bench/startup.sh [--build DIR] [--emulator PROGRAM] [RUNS]
#   --build DIR         a build with the benchmarks in it (by default the bench preset, built here)
#   --emulator PROGRAM  what runs the built programs (qemu-aarch64-static for an arm64 build; the
#                       memory is then the emulator's with the program in it)
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
number=10
. bench/options.sh "$@"
runs=$number

built_on_a_display_of_its_own komponenty baseline
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints "milliseconds peak-kilobytes" for one start of the program.
measure() {
    local program=$1
    mkfifo "$work/events"
    stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
    local watcher=$!
    exec 3<"$work/events"
    sleep 0.3 # the watcher is listening
    local start end line pid
    start=$(date +%s%N)
    (cd data && exec $emulator "$program") >/dev/null 2>&1 &
    pid=$!
    while read -r -t 20 line <&3; do
        [[ $line == MapNotify* ]] && break
    done
    end=$(date +%s%N)
    sleep 1 # settled: the first paint and the first ticks are done
    local peak
    peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
    kill "$pid" "$watcher" 2>/dev/null || true
    wait "$pid" "$watcher" 2>/dev/null || true
    exec 3<&-
    rm -f "$work/events"
    echo "$(((end - start) / 1000000)) $peak"
}

for ((i = 0; i < runs; i++)); do
    measure "$build/bench/baseline" >>"$work/baseline"
    measure "$build/komponenty" >>"$work/komponenty"
done

base_ms=$(cut -d' ' -f1 "$work/baseline" | median)
base_kb=$(cut -d' ' -f2 "$work/baseline" | median)
ours_ms=$(cut -d' ' -f1 "$work/komponenty" | median)
ours_kb=$(cut -d' ' -f2 "$work/komponenty" | median)
printf '%-12s %12s %16s\n' "" "start-up ms" "peak memory kB"
printf '%-12s %12s %16s\n' baseline "$base_ms" "$base_kb"
printf '%-12s %12s %16s\n' komponenty "$ours_ms" "$ours_kb"
awk -v a="$ours_ms" -v b="$base_ms" -v c="$ours_kb" -v d="$base_kb" \
    'BEGIN { printf "%-12s %12.2f %16.2f   (goals: 1.30 and 1.20)\n", "ratio", a / b, c / d }'
