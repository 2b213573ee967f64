#!/usr/bin/env bash
# The ARM build as a learner meets it, under qemu's user-mode emulation (tools/cross.sh runs this):
# - started under Xvfb as from the launcher, it shows the window; "Zobrazit zdrojový kód" ticked and
#   the first label clicked, the pane shows that sample's source; the window is then compared with the
#   amd64 build's after the same steps, the animated parts (the running texts, the pixel noise, the
#   credit line) left out: the same window, pixel for pixel;
# - start-up and pixel noise against their floors (bench/startup.sh, bench/noise.sh), the floors
#   built for the same architecture and run under the same emulation: the ratio is the figure;
# - as root: whether the package's dependencies resolve on Debian 13 (the trixie chroot of
#   tools/chroot.sh), as they must on Debian 12 where it was built.
#
# Usage: tools/cross-try.sh ARCH EMULATOR BUILD   e.g. tools/cross-try.sh arm64 qemu-aarch64-static build-arm64
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
arch=$1 emulator=$2 build=$(realpath "$3")
screens=$PWD/build-$arch/screens

if [ -z "${KOMPONENTY_ON_XVFB:-}" ]; then
    bash tools/setup.sh xvfb xauth xdotool x11-utils imagemagick
    cmake --preset release >/dev/null
    cmake --build --preset release --parallel "$(nproc)" >/dev/null
    env KOMPONENTY_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$self" "$@"
    if [ "$(id -u)" -eq 0 ]; then
        bash tools/installs-on.sh trixie "$build"/komponenty_*_"$arch".deb
    fi
    exit
fi
rm -rf "$screens"
mkdir -p "$screens"

# Starts a build of the program as from its launcher (in its data folder), operates it and saves the
# window with its animated parts painted over; fails when the pane does not change.
operate() { # name, then the command
    local name=$1 window="" app memo_before memo_after
    shift
    (cd data && exec "$@") >/dev/null 2>&1 &
    app=$!
    window=$(timeout 120 xdotool search --sync --onlyvisible --name "Základní komponenty" | head -n 1) ||
        { echo "$name: no window within two minutes" >&2; kill "$app"; return 1; }
    sleep 3 # the first paint under emulation
    memo() { import -window "$window" -crop 409x495+368+40 +repage png:- | md5sum; }
    click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 2; }
    click 488 24 # CheckBox3, "Zobrazit zdrojový kód"
    memo_before=$(memo)
    click 30 15  # Label1: its source into the pane
    xdotool mousemove --window "$window" 790 20 # off the samples, where no tooltip opens
    sleep 2
    memo_after=$(memo)
    import -window "$window" "$screens/$name.png"
    kill "$app"
    wait "$app" 2>/dev/null || true
    [ "$memo_before" != "$memo_after" ] || { echo "$name: the label's click left the pane as it was" >&2; return 1; }
    # Label2, Edit2 and Button2 (the running texts), Image2 (the noise), the strip of the credit line.
    convert "$screens/$name.png" -fill black -draw "rectangle 185,0 365,110" -draw "rectangle 185,330 330,437" \
        -draw "rectangle 0,536 800,600" "$screens/$name-still.png"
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
