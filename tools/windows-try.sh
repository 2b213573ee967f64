#!/usr/bin/env bash
# Tries the Windows installer under Wine on a display of its own, as a teacher and a learner would:
# installs it silently, starts the program by its Start-menu shortcut, ticks "Zobrazit zdrojový kód",
# clicks Label1 and sees its source text, closes the window, uninstalls silently and checks that
# nothing is left. Prints the start-up time and the pixel-noise rate, and the same two figures of the
# Linux build measured the same way on the same display; leaves screenshots in build-windows/screens/.
# Called by tools/windows.sh; needs its Wine prefix ($WINEPREFIX).
#
# Usage: tools/windows-try.sh build-windows/komponenty-<version>-setup.exe [seconds of noise to measure]
set -euo pipefail
self=$(realpath "$0")
setup=$(realpath "$1")
seconds=${2:-10}
cd "$(dirname "$self")/.."
export WINEPREFIX=${WINEPREFIX:-${KOMPONENTY_CACHE:-$HOME/.cache/komponenty}/wine}
export WINEDEBUG=-all

# The rest runs on a display of its own, with a window manager for real window frames.
if [ -z "${KOMPONENTY_ON_XVFB:-}" ]; then
    bash tools/setup.sh xvfb xauth xdotool imagemagick openbox wine wine64
    cmake --preset release >/dev/null
    cmake --build --preset release --parallel "$(nproc)" --target komponenty >/dev/null
    exec env KOMPONENTY_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$self" "$@"
fi
openbox >/dev/null 2>&1 &
wm=$!
screens=$PWD/build-windows/screens
mkdir -p "$screens"
trap 'kill "$wm" ${linux_app:-} 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT

fail() { echo "windows-try: $*" >&2; exit 1; }
drive_c=$WINEPREFIX/drive_c
installed="$drive_c/Program Files/Komponenty"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Komponenty.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\komponenty'

echo "Installing silently"
wine "$setup" /S
wineserver -w
[ -f "$installed/komponenty.exe" ] || fail "komponenty.exe was not installed"
[ -f "$installed/t16_zadani.txt" ] || fail "the text files are not beside the program"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 || fail "not in the system's list of programs"

# Waits for the program's window to be shown, then prints the time since started (date +%s%N).
window_after() {
    local started=$1
    window=""
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name "Základní komponenty" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "the window did not appear"
    startup_ms=$(( ($(date +%s%N) - started) / 1000000 ))
}

# Image2 stands at (190, 336), 136 x 97, in the client area; its label covers the top-left corner.
coloured_pixels() {
    import -window "$window" "$screens/noise.png"
    convert "$screens/noise.png" -crop 136x97+190+336 +repage -fill white -draw "rectangle 0,0 40,16" txt:- |
        grep -v '^#' | grep -vc '#FFFFFF' || true
}

# The rate of pixel-noise ticks over some seconds: n coloured pixels of N mean -N ln(1 - n/N) ticks.
noise_rate() {
    local n0 n1 t0 t1
    n0=$(coloured_pixels)
    t0=$(date +%s.%N)
    sleep "$seconds"
    n1=$(coloured_pixels)
    t1=$(date +%s.%N)
    awk -v n0="$n0" -v n1="$n1" -v t0="$t0" -v t1="$t1" 'BEGIN {
        total = 136 * 97 - 41 * 17
        if (n1 >= total) { print "picture full, measure for a shorter time"; exit }
        ticks = -total * log(1 - n1 / total) + total * log(1 - n0 / total)
        printf "%.0f ticks/s (limit 1000; %d, then %d coloured pixels of %d in %.1f s)\n",
            ticks / (t1 - t0), n0, n1, total, t1 - t0
    }'
}

echo "Starting from the Start-menu shortcut"
started=$(date +%s%N)
wine start /wait "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Komponenty.lnk" &
launcher=$!
window_after "$started"
wine_startup_ms=$startup_ms
sleep 2
import -window root "$screens/started.png"
wine_noise=$(noise_rate)

echo "Showing the source of Label1"
memo_before=$(import -window "$window" -crop 409x495+368+40 +repage png:- | md5sum)
xdotool mousemove --window "$window" 488 24 click 1
sleep 0.5
xdotool mousemove --window "$window" 30 15 click 1
sleep 1
import -window root "$screens/source-shown.png"
memo_after=$(import -window "$window" -crop 409x495+368+40 +repage png:- | md5sum)
[ "$memo_before" != "$memo_after" ] || fail "the source pane did not change after clicking Label1"

echo "Closing the window"
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
for _ in $(seq 100); do
    kill -0 "$launcher" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$launcher" 2>/dev/null && fail "the program did not end when its window was closed"

echo "Uninstalling silently"
wine "$installed/uninstall.exe" /S
wineserver -w
# The uninstaller runs from a copy of itself and may still be deleting.
for _ in $(seq 100); do
    [ -e "$installed" ] || break
    sleep 0.1
done
[ ! -e "$installed" ] || fail "left behind: $(find "$installed" | head -n 5 | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut was left behind"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the entry in the list of programs was left behind"
echo "Measuring the Linux build the same way"
started=$(date +%s%N)
(cd data && exec ../build/komponenty) >/dev/null 2>&1 &
linux_app=$!
window_after "$started"
linux_startup_ms=$startup_ms
sleep 2
linux_noise=$(noise_rate)
kill "$linux_app"
wait "$linux_app" 2>/dev/null || true

echo "Installer tried: installed, started, source shown, closed, uninstalled; screenshots in $screens"
echo "start-up until the window is shown: Wine $wine_startup_ms ms (Wine's own start included), Linux $linux_startup_ms ms"
echo "pixel noise: Wine $wine_noise"
echo "            Linux $linux_noise"
