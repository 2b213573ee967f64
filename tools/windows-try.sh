#!/usr/bin/env bash
# Tries the Windows packages under Wine on a display of its own, as an administrator, a teacher and a
# learner would:
# - the setup program: installs it silently into a folder of its own (/D=), then a newer build with one
#   file fewer over it, which must take the same folder and leave exactly its own files; uninstalls
#   silently: nothing left. Then installs it silently again, starts the program by its Start-menu
#   shortcut, ticks "Zobrazit zdrojový kód", clicks Label1 and sees its source text, closes the window,
#   uninstalls silently and checks that nothing is left;
# - the Windows Installer package: msiexec /i /qn, a start from its shortcut, msiexec /x /qn, nothing left;
# - the zip: unpacked under a user folder with Czech letters and spaces, started there, its text shown.
# The names the shortcut and the list of programs show are read back (tools/windows-names.py).
# Prints the start-up time and the pixel-noise rate, and the same two figures of the Linux build
# measured the same way on the same display; leaves screenshots in build-windows/screens/.
# Called by tools/windows.sh; needs its Wine prefix ($WINEPREFIX) and the build's installed files in
# OUT/stage.
#
# Usage: tools/windows-try.sh OUT VERSION [seconds of noise to measure]
set -euo pipefail
self=$(realpath "$0")
out=$(realpath "$1")
version=$2
seconds=${3:-10}
setup=$out/komponenty-$version-setup.exe
msi=$out/komponenty-$version.msi
zip=$out/komponenty-$version-windows.zip
cd "$(dirname "$self")/.."
export WINEPREFIX=${WINEPREFIX:-${KOMPONENTY_CACHE:-$HOME/.cache/komponenty}/wine}
export WINEDEBUG=-all
# Wine converts names and arguments by the locale: Czech letters need a UTF-8 one.
export LC_ALL=cs_CZ.UTF-8

# The rest runs on a display of its own, with a window manager for real window frames.
if [ -z "${KOMPONENTY_ON_XVFB:-}" ]; then
    bash tools/setup.sh xvfb xauth xdotool imagemagick openbox wine wine64 unzip python3 python3-pefile
    cmake --preset release >/dev/null
    cmake --build --preset release --parallel "$(nproc)" --target komponenty >/dev/null
    exec env KOMPONENTY_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$self" "$@"
fi
openbox >/dev/null 2>&1 &
wm=$!
screens=$out/screens
mkdir -p "$screens"
trap 'kill "$wm" ${linux_app:-} 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "${work:-}"' EXIT

fail() { echo "windows-try: $*" >&2; exit 1; }
drive_c=$WINEPREFIX/drive_c
installed="$drive_c/Program Files/Komponenty"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Komponenty.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\komponenty'
work=$(mktemp -d)

# The files in a folder, one relative path a line.
files_in() { (cd "$1" && find . -type f | LC_ALL=C sort); }

# Waits for an uninstaller, which runs from a copy of itself and may still be deleting.
gone() {
    for _ in $(seq 100); do
        [ -e "$1" ] || return 0
        sleep 0.1
    done
    fail "left behind: $(find "$1" | head -n 5 | tr '\n' ' ')"
}

nothing_left() { # folder
    gone "$1"
    [ ! -e "$shortcut" ] || fail "the Start-menu shortcut was left behind"
    wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the entry in the list of programs was left behind"
    return 0
}

# The source pane shows text: enough dark pixels in it (an empty pane, or one covered by an error box, has none).
text_shown() {
    local dark
    dark=$(import -window "$window" -crop 409x495+368+40 +repage png:- | convert - -colorspace gray -threshold 50% txt:- |
        grep -c '#000000' || true)
    [ "$dark" -gt 500 ] || fail "$1: the source pane shows no text"
}

close_window() {
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "the program did not end when its window was closed"
}

echo "Upgrading: $version into a folder of its own, then a newer build with one file fewer over it"
chosen="$drive_c/Výuka/Komponenty školy"
# "/D=" must come last and unquoted, spaces and all: Wine would quote it as one argument, cmd does not.
wine cmd /c "$(winepath -w "$setup") /S /D=C:\Výuka\Komponenty školy"
wineserver -w
[ -f "$chosen/komponenty.exe" ] || fail "the setup program did not install into the folder given with /D="
newer_version=$version.1
cp -r "$out/stage" "$work/newer-stage"
rm "$work/newer-stage/licences/GPL-3.txt"
bash tools/windows-package.sh "$work/newer-stage" "$newer_version" "$work/newer" >/dev/null
wine "$work/newer/komponenty-$newer_version-setup.exe" /S
wineserver -w
diff <( (files_in "$work/newer-stage"; echo ./uninstall.exe) | LC_ALL=C sort) <(files_in "$chosen") ||
    fail "after the upgrade the folder does not hold exactly the newer version's files (above: < missing, > left over)"
wine reg query "$uninstall_key" /v DisplayVersion | grep -q "$newer_version" || fail "the list of programs does not show $newer_version"
wine "$chosen/uninstall.exe" /S
wineserver -w
nothing_left "$chosen"
rm -rf "$drive_c/Výuka" # the folder above the chosen one, made by the installer as it would be on Windows

echo "Installing silently"
wine "$setup" /S
wineserver -w
[ -f "$installed/komponenty.exe" ] || fail "komponenty.exe was not installed"
[ -f "$installed/t16_zadani.txt" ] || fail "the text files are not beside the program"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 || fail "not in the system's list of programs"
wine reg export "$uninstall_key" "Z:$work/uninstall-entry.reg" >/dev/null 2>&1
/usr/bin/python3 tools/windows-names.py --shortcut "$shortcut" --uninstall-entry "$work/uninstall-entry.reg"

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
    LC_ALL=C awk -v n0="$n0" -v n1="$n1" -v t0="$t0" -v t1="$t1" 'BEGIN {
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
close_window "$launcher"

echo "Uninstalling silently"
wine "$installed/uninstall.exe" /S
wineserver -w
nothing_left "$installed"

echo "The Windows Installer package: installing silently, starting from its shortcut, removing silently"
msi_log="$work/msi.log"
wine msiexec /i "Z:$msi" /qn /l*v "Z:$msi_log"
wineserver -w
[ -f "$installed/komponenty.exe" ] || fail "msiexec did not install komponenty.exe ($(tail -n 3 "$msi_log" | tr -d '\0'))"
diff <(files_in "$out/stage") <(files_in "$installed") || fail "the package's files differ from the setup program's"
# Windows Installer puts a per-machine package's shortcut into the Start menu of all users; Wine's
# msiexec puts it into the installing user's.
msi_shortcut=$shortcut
[ -f "$msi_shortcut" ] || msi_shortcut=$(ls -d "$drive_c"/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Komponenty.lnk 2>/dev/null | head -n 1)
[ -f "$msi_shortcut" ] || fail "the package made no Start-menu shortcut"
/usr/bin/python3 tools/windows-names.py --shortcut "$msi_shortcut"
msi_key=$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
    awk '/^HKEY/ { key = $0 } /DisplayName/ && /Komponenty/ && key ~ /[{]/ { print key; exit }')
[ -n "$msi_key" ] || fail "the package is not in the system's list of programs"
started=$(date +%s%N)
wine start /wait "$(winepath -w "$msi_shortcut")" &
launcher=$!
window_after "$started"
sleep 1
import -window root "$screens/msi-started.png"
text_shown "started from the package's shortcut"
close_window "$launcher"
wine msiexec /x "Z:$msi" /qn
wineserver -w
[ ! -e "$installed" ] || fail "msiexec /x left behind: $(find "$installed" | head -n 5 | tr '\n' ' ')"
[ ! -e "$msi_shortcut" ] || fail "msiexec /x left the Start-menu shortcut behind"
wine reg query "$msi_key" >/dev/null 2>&1 && fail "msiexec /x left the entry in the list of programs behind"

echo "The zip: unpacked under a user folder with Czech letters and spaces, started there"
downloads="$drive_c/users/Jiří Novák/Stažené soubory"
mkdir -p "$downloads"
unzip -q "$zip" -d "$downloads"
unpacked="$downloads/komponenty-$version"
diff <(files_in "$out/stage") <(files_in "$unpacked") || fail "the zip's files differ from the setup program's"
started=$(date +%s%N)
# As Explorer starts a program on a double click: in its own folder.
(cd "$unpacked" && exec wine komponenty.exe) &
portable=$!
window_after "$started"
sleep 1
import -window root "$screens/zip-started.png"
text_shown "started from the unpacked zip"
close_window "$portable"
rm -rf "$drive_c/users/Jiří Novák"
echo "Measuring the pixel noise under Wine beside its two floors, three rounds of $seconds s each"
# The benchmarks run from a copy of the installed files, which has Qt's libraries and plugins and the
# text files beside them.
benches="$work/benches"
cp -r "$out/stage" "$benches"
cp "$out"/bench/program_noise.exe "$out"/bench/floor_waitable_timer.exe "$out"/bench/floor_qt_noise.exe "$benches/"
rates() { (cd "$benches" && wine "$1.exe" "$seconds" 2>/dev/null | tr -d '\r' | awk '{print $1}'); }
declare -A noise=()
for round in 1 2 3; do
    line="round $round:"
    for bench in floor_waitable_timer floor_qt_noise program_noise; do
        rate=$(rates "$bench")
        noise[$bench]+="$rate "
        line+=" $bench $rate"
    done
    echo "$line"
done
median() { tr ' ' '\n' | grep . | sort -n | sed -n 2p; }
timer_floor=$(echo "${noise[floor_waitable_timer]}" | median)
qt_floor=$(echo "${noise[floor_qt_noise]}" | median)
program=$(echo "${noise[program_noise]}" | median)
floors="pixel noise under Wine, medians of three: bare 1 ms timer $timer_floor wake-ups/s, Qt floor $qt_floor ticks/s, program $program ticks/s ($(LC_ALL=C awk -v p="$program" -v f="$qt_floor" 'BEGIN { printf "%.3f", p / f }') of the Qt floor)"
echo "$floors"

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

echo "Tried: the setup program (upgrade, install, start, source shown, uninstall), the package (install, start, remove) and the zip (from a Czech-named folder); screenshots in $screens"
echo "start-up until the window is shown: Wine $wine_startup_ms ms (Wine's own start included), Linux $linux_startup_ms ms"
echo "$floors"
echo "pixel noise: Wine $wine_noise"
echo "            Linux $linux_noise"
