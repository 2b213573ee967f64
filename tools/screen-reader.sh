#!/usr/bin/env bash
# What a blind learner hears: runs the Orca screen reader with komponenty under Xvfb, on an
# accessibility bus of its own, moves the focus through the window with Tab as a learner would (resting
# a few seconds on each control, asking what the running edit holds), types a word into the first
# edit, and prints what Orca says at each step, from its debug output ("SPEECH OUTPUT"). Nothing is played.
#
# Usage: tools/screen-reader.sh [seconds to rest on each control, default 3]
# Orca brings many packages; this is not part of ./test.sh.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
rest=${1:-3}
bash tools/setup.sh xvfb xauth xdotool openbox dbus at-spi2-core python3-pyatspi orca
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" >/dev/null

# The rest runs on a display and a session bus of its own.
if [ -z "${KOMPONENTY_ON_XVFB:-}" ]; then
    exec env KOMPONENTY_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        dbus-run-session -- bash "$self" "$@"
fi
scratch=$(mktemp -d)
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
openbox >/dev/null 2>&1 & # a window manager, which gives the window the focus
wm=$!
trap 'kill "${app:-}" "${orca:-}" "$wm" "$bus" 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$scratch"' EXIT
sleep 1
# Orca in Czech, with its settings in a folder of its own, no braille display and no speech server: what it would say is
# in its debug output all the same (a speech server without a sound card would stall it at the first
# interruption). It writes its debug output to its terminal,
# a pseudo-terminal that script(1) copies to a file as it comes: a file of its own would be written
# in blocks, the last of them only when Orca ends. Never with --replace: that ends every Orca of the
# user in every session, a blind developer's own screen reader included; on this private bus and
# display no other Orca answers.
HOME=$scratch LANG=cs_CZ.UTF-8 script --quiet --flush --command \
    "orca --disable speech --disable braille --user-prefs '$scratch/orca' --debug-file /dev/tty" "$scratch/orca.log" >/dev/null 2>&1 &
orca=$!
sleep 4
(cd data && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ../build/komponenty) >/dev/null 2>&1 &
app=$!
sleep 4 # started, created and met by Orca

/usr/bin/python3 - "$scratch/orca.log" "$rest" <<'PYTHON'
import re
import subprocess
import sys
import time

log, rest = sys.argv[1], float(sys.argv[2])
read = 0

def news():
    """What Orca has said since the last call, one utterance a line, and how many text changes it got."""
    global read
    with open(log, errors="replace") as text:
        text.seek(read)
        new = text.read()
        read = text.tell()
    utterances = re.finditer(r"SPEECH OUTPUT: '(.*)'\s*(?:\{.*\})?\s*$", new, re.MULTILINE)
    return [utterance.group(1) for utterance in utterances], new.count("OBJECT EVENT: object:text-changed")

def step(description, *keys, wait=rest):
    if keys:
        subprocess.run(["xdotool", *keys], check=False)
    time.sleep(wait)
    said, text_changes = news()
    print(f"{description}:")
    print("\n".join(f"    {line}" for line in said) if said else "    (silence)")
    if text_changes:
        print(f"    [Orca was told of {text_changes} text changes]")
    return said

window = subprocess.run(["xdotool", "search", "--sync", "--name", "Základní komponenty"],
                        capture_output=True, text=True).stdout.split()
if not window:
    sys.exit("the window did not show")
news()
step("the window gets the focus", "windowactivate", "--sync", window[0])
first_edit_reached = False
for tab in range(1, 18):
    said = step(f"Tab {tab}", "key", "Tab")
    if any("Běžící text v komponentě Edit" in line for line in said):
        step("  the focus rests on the running edit 5 s more", wait=5)
        step("  the learner asks where the focus is (keypad Enter)", "key", "KP_Enter", wait=4)
    if any(line.startswith("Edit1") for line in said) and not first_edit_reached:
        first_edit_reached = True
        step("  typing 'ahoj' into it", "type", "--delay", "150", "ahoj")
PYTHON
