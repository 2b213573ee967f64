#!/usr/bin/env bash
# Takes the README's picture: runs komponenty under Xvfb, operates a few samples as a learner
# would (ticks "Zobrazit zdrojový kód", chooses "Guage barevná", moves the track bar) and saves
# the window as docs/screenshot.png.
#
#   --palette light|dark   the desktop's palette: dark is GNOME's dark style through Qt's gtk3 platform theme
#   --scale FACTOR         the screen's scale, as a laptop's 125 % is 1.25
#   --grey                 also ticks "Světlo/Tma" and clicks the second group box once
#   --out FILE             where to save the picture (docs/screenshot.png)
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tools/lib.sh

palette=light scale=1 grey=false out=docs/screenshot.png
while (($#)); do
    case "$1" in
        --palette) palette=$2; shift 2 ;;
        --scale) scale=$2; shift 2 ;;
        --grey) grey=true; shift ;;
        --out) out=$2; shift 2 ;;
        *) echo "usage: $0 [--palette light|dark] [--scale FACTOR] [--grey] [--out FILE]" >&2; exit 2 ;;
    esac
done
theme=()
case "$palette" in
    light) ;;
    dark) theme=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark) ;;
    *) echo "unknown palette $palette" >&2; exit 2 ;;
esac

if [ -z "${KOMPONENTY_ON_XVFB:-}" ]; then
    bash tools/setup.sh xdotool imagemagick qt6-gtk-platformtheme gnome-themes-extra
    build_preset release
fi
# The rest runs on a display of its own, large enough for the window at 2x.
on_a_display_of_its_own 1800x1400 --palette "$palette" --scale "$scale" $($grey && echo --grey) --out "$out"
trap 'kill "${app:-}" 2>/dev/null || true' EXIT
(cd data && exec env "${theme[@]}" QT_SCALE_FACTOR="$scale" ../build/komponenty) >/dev/null 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Základní komponenty" | head -n 1)
sleep 1

# A click on a place of the window (tools/window-places.txt), in the screen's own pixels.
click() { # place
    xdotool mousemove --window "$window" $(place "$1" middle | awk -v s="$scale" '{ print int($1 * s), int($2 * s) }') click 1
    sleep 0.3
}
click switch       # "Zobrazit zdrojový kód"
click guage-colour # "Guage barevná"
if $grey; then
    click light-dark      # "Světlo/Tma"
    click groupbox2-below # GroupBox2, below its radio buttons
fi
click trackbar-thumb # the track bar's thumb, to give it the focus
xdotool key --delay 60 Right Right Right Right Right Right Right Right Right Right Right Right
sleep 3       # the running texts and the credit line move on
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
echo "$out written"
