#!/usr/bin/env bash
# The ARM build as a learner meets it, under qemu's user-mode emulation (tools/cross.sh runs this):
# - started under Xvfb as from the launcher, it shows the window; "Zobrazit zdrojový kód" ticked and
#   the first label clicked, the pane shows that sample's source; the window is then compared with the
#   amd64 build's after the same steps, the animated parts (the running texts, the pixel noise, the
#   credit line) left out: the same window, up to one level of a glyph's anti-aliasing;
# - start-up and pixel noise against their floors (bench/startup.sh, bench/noise.sh), the floors
#   built for the same architecture and run under the same emulation: the ratio is the figure.
# (Whether a package installs on another Debian release is tools/installs-on.sh's, which release.sh runs.)
#
# Usage: tools/cross-try.sh ARCH EMULATOR BUILD   e.g. tools/cross-try.sh arm64 qemu-aarch64-static build-arm64
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tools/lib.sh
arch=$1 emulator=$2 build=$(realpath "$3")
screens=$PWD/build-$arch/screens

if [ -z "${KOMPONENTY_ON_XVFB:-}" ]; then
    bash tools/setup.sh xdotool x11-utils imagemagick
    build_preset release
fi
on_a_display_of_its_own 1024x768 "$@"
rm -rf "$screens"
mkdir -p "$screens"

# Starts a build of the program as from its launcher (in its data folder), operates it and saves the
# window with its animated parts painted over; fails when the pane does not change.
operate() { # name, then the command
    local name=$1 window="" app memo_before
    shift
    (cd data && exec "$@") >/dev/null 2>&1 &
    app=$!
    window=$(timeout 120 xdotool search --sync --onlyvisible --name "Základní komponenty" | head -n 1) ||
        { echo "$name: no window within two minutes" >&2; kill "$app"; return 1; }
    # Under emulation, on a busy machine, the program may take seconds to answer a click: each step
    # waits until the window shows its effect.
    crop() { import -window "$window" -crop "$1" +repage png:- | md5sum; }
    changes() { # crop, before
        local _
        for _ in $(seq 60); do [ "$(crop "$1")" != "$2" ] && return 0; sleep 1; done
        return 1
    }
    sleep 3 # the first paint
    local box
    xdotool mousemove --window "$window" $(place switch middle) # "Zobrazit zdrojový kód" (hovered first)
    sleep 2
    box=$(crop "$(place switch crop)")
    xdotool click 1
    changes "$(place switch crop)" "$box" || { echo "$name: the box did not take the tick" >&2; kill "$app"; return 1; }
    memo_before=$(crop "$(place pane crop)")
    xdotool mousemove --window "$window" $(place label1 middle) click 1 # its source into the pane
    changes "$(place pane crop)" "$memo_before" ||
        { echo "$name: the label's click left the pane as it was" >&2; kill "$app"; return 1; }
    xdotool mousemove --window "$window" $(place off-samples middle) # where no tooltip opens
    sleep 3 # the pane's text laid out and painted
    import -window "$window" "$screens/$name.png"
    kill "$app"
    wait "$app" 2>/dev/null || true
    # The running texts, the noise and the credit line painted over.
    local area x y width height draws=()
    for area in running-texts noise-area credit-strip; do
        read -r x y width height <<<"$(place "$area")"
        draws+=(-draw "rectangle $x,$y $((x + width - 1)),$((y + height - 1))")
    done
    convert "$screens/$name.png" -fill black "${draws[@]}" "$screens/$name-still.png"
}

operate amd64 "$PWD/build/komponenty"
operate "$arch" "$emulator" "$build/komponenty"
# Identical up to the last step of a glyph's anti-aliasing (32-bit ARM rounds one level differently).
different=$(compare -metric AE -fuzz 1% "$screens/amd64-still.png" "$screens/$arch-still.png" "$screens/difference.png" 2>&1 || true)
echo "the window under $emulator against amd64's, animated parts left out: $different pixels differ by more than 1 %"
[ "$different" = 0 ] || { echo "the $arch window differs from the amd64 one: see $screens/difference.png" >&2; exit 1; }

echo "Start-up and pixel noise under $emulator against their floors built for $arch"
bash bench/startup.sh --build "$build" --emulator "$emulator" 5 | tail -n 4
bash bench/noise.sh --build "$build" --emulator "$emulator" 5
