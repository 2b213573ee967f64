#!/usr/bin/env bash
# Takes the README's picture: runs komponenty under Xvfb, operates a few samples as a learner
# would (ticks "Zobrazit zdrojový kód", chooses "Guage barevná", moves the track bar) and saves
# the window as docs/screenshot.png.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
bash tools/setup.sh xvfb xauth xdotool imagemagick
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" >/dev/null

# The rest runs on a display of its own.
if [ -z "${KOMPONENTY_ON_XVFB:-}" ]; then
    exec env KOMPONENTY_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$self" "$@"
fi
trap 'kill "${app:-}" 2>/dev/null || true' EXIT
(cd data && exec ../build/komponenty) >/dev/null 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Základní komponenty" | head -n 1)
sleep 1

# Points in the window's client area, from its stored layout.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
click 488 24  # CheckBox3, "Zobrazit zdrojový kód"
click 204 176 # RadioButton4, "Guage barevná"
click 24 458  # the track bar's thumb, to give it the focus
xdotool key --delay 60 Right Right Right Right Right Right Right Right Right Right Right Right
sleep 3       # the running texts and the credit line move on
mkdir -p docs
import -window "$window" docs/screenshot.png
echo "docs/screenshot.png written"
