#!/usr/bin/env bash
# The program's pixel-noise rate against its floor in the same run: program_noise (the program with
# its noise handler counted) and floor_qt_noise (a bare Qt window doing only the noise job) started
# alternately under Xvfb, three rounds of SECONDS each; prints the medians and their ratio.
#
# Usage: bench/noise.sh [--build DIR] [--emulator PROGRAM] [SECONDS]
#   --build DIR         a build with the benchmarks in it (by default the bench preset, built here)
#   --emulator PROGRAM  what runs the built programs (qemu-aarch64-static for an arm64 build)
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
number=5
. bench/options.sh "$@"
seconds=$number

built_on_a_display_of_its_own program_noise floor_qt_noise

declare -A rates
for round in 1 2 3; do
    for bench in floor_qt_noise program_noise; do
        rate=$(cd data && QT_QPA_PLATFORM=xcb $emulator "$build/bench/$bench" "$seconds" 2>/dev/null | awk '/ticks\/s/ {print $1}')
        rates[$bench]+="$rate "
    done
done
floor=$(echo "${rates[floor_qt_noise]}" | median)
program=$(echo "${rates[program_noise]}" | median)
echo "pixel noise, medians of three rounds of $seconds s: Qt floor $floor ticks/s (${rates[floor_qt_noise]% }), program $program ticks/s (${rates[program_noise]% })"
LC_ALL=C awk -v p="$program" -v f="$floor" 'BEGIN { printf "ratio %.3f of the floor\n", p / f }'
