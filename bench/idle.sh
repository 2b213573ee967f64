#!/usr/bin/env bash
# Runs komponenty under Xvfb for a while and prints its CPU use and the pixel-noise rate it achieves
# (bench/pixel-noise.sh).
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tools/lib.sh
. bench/pixel-noise.sh
seconds=${1:-20}
bash tools/setup.sh x11-utils xdotool imagemagick
build_preset release

# The rest runs on a display of its own.
on_a_display_of_its_own 1024x768 "$@"
work=$(mktemp -d)
trap 'kill "${app:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
(cd data && exec env ${EXTRA_ENV:-} ../build/komponenty) >/dev/null 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Základní komponenty" | head -n 1)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }

sleep 1 # past start-up
start_cpu=$(cpu_ticks)
start_time=$(date +%s.%N)
rate=$(noise_rate "$window" "$seconds" "$work/window.png") || { echo "$rate" >&2; exit 1; }
end_cpu=$(cpu_ticks)
end_time=$(date +%s.%N)
LC_ALL=C awk -v cpu0="$start_cpu" -v cpu1="$end_cpu" -v t0="$start_time" -v t1="$end_time" -v hz="$(getconf CLK_TCK)" 'BEGIN {
    printf "seconds measured      %.1f\n", t1 - t0
    printf "CPU, %% of one core    %.1f\n", 100 * (cpu1 - cpu0) / hz / (t1 - t0)
}'
echo "pixel noise           $rate"
