#!/usr/bin/env bash
# Runs komponenty under Xvfb for a while and prints its CPU use and the pixel-noise rate it achieves.
# The rate comes from the coloured pixels of the second image: n pixels of N mean -N ln(1 - n/N) ticks.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
seconds=${1:-20}
bash tools/setup.sh xvfb xauth x11-utils xdotool imagemagick
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" >/dev/null

# The rest runs on a display of its own.
if [ -z "${KOMPONENTY_ON_XVFB:-}" ]; then
    exec env KOMPONENTY_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$self" "$@"
fi
work=$(mktemp -d)
trap 'kill "${app:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
(cd data && exec env ${EXTRA_ENV:-} ../build/komponenty) >/dev/null 2>&1 &
app=$!
window=""
for _ in $(seq 50); do
    window=$(xdotool search --sync --onlyvisible --name "Základní komponenty" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done

# Image2 stands at (190, 336), 136 x 97, in the window's client area; its label covers the top-left corner.
coloured_pixels() {
    import -window "$window" "$work/window.png"
    convert "$work/window.png" -crop 136x97+190+336 +repage -fill white -draw "rectangle 0,0 40,16" txt:- |
        grep -v '^#' | grep -vc '#FFFFFF' || true
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }

sleep 1 # past start-up
start_pixels=$(coloured_pixels)
start_cpu=$(cpu_ticks)
start_time=$(date +%s.%N)
sleep "$seconds"
end_cpu=$(cpu_ticks)
end_time=$(date +%s.%N)
end_pixels=$(coloured_pixels)

awk -v cpu0="$start_cpu" -v cpu1="$end_cpu" -v t0="$start_time" -v t1="$end_time" -v hz="$(getconf CLK_TCK)" \
    -v n0="$start_pixels" -v n1="$end_pixels" 'BEGIN {
    wall = t1 - t0
    total = 136 * 97 - 41 * 17
    if (n1 >= total) { print "picture full: measure for a shorter time"; exit 1 }
    ticks = -total * log(1 - n1 / total) + total * log(1 - n0 / total)
    printf "seconds measured      %.1f\n", wall
    printf "CPU, %% of one core    %.1f\n", 100 * (cpu1 - cpu0) / hz / wall
    printf "coloured pixels       %d, then %d of %d\n", n0, n1, total
    printf "pixel-noise ticks/s   %.0f (limit 1000)\n", ticks / wall
}'
