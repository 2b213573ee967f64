#!/usr/bin/env bash
# What a blind learner hears: runs the Orca screen reader with komponenty under Xvfb, on an
# accessibility bus of its own, moves the focus through the window with Tab as a learner would (resting
# a few seconds on each control, asking what the running edit holds), types a word into the first
# edit, and prints what Orca says at each step, from its debug output ("SPEECH OUTPUT"). Nothing is played.
# With --page, the same in the browser: the page that tools/web.sh built, served on this machine and
# opened in Chromium, Firefox ESR or Epiphany (GNOME Web, on WebKitGTK: the engine of Safari and of every
# browser on an iPad).
#
# Usage: tools/screen-reader.sh [--page chromium|firefox|epiphany] [seconds to rest on each control, default 3]
# Orca brings many packages; this is not part of ./test.sh.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tools/lib.sh
target=desktop
if [ "${1:-}" = --page ]; then
    target=${2:-}
    shift 2 || true
fi
case "$target" in
    desktop) browser_package=() ;;
    chromium) browser_package=(chromium) ;;
    firefox) browser_package=(firefox-esr) ;;
    epiphany) browser_package=(epiphany-browser) ;;
    *) echo "usage: $0 [--page chromium|firefox|epiphany] [seconds]" >&2; exit 2 ;;
esac
rest=${1:-3}
page=build-web/komponenty-$(bash tools/version.sh)-web

# The rest runs on a display and a session bus of its own.
if [ -z "${KOMPONENTY_ON_XVFB:-}" ]; then
    bash tools/setup.sh xdotool at-spi2-core python3-pyatspi orca "${browser_package[@]}"
    if [ "$target" = desktop ]; then
        build_preset release
    elif [ ! -f "$page/index.html" ]; then
        echo "No page in $page: build it with tools/web.sh" >&2
        exit 1
    fi
fi
on_a_display_of_its_own --bus 1024x768 --page "$target" "$rest"
scratch=$(mktemp -d)
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
start_window_manager # which gives the window the focus
# A browser's helper processes may still write into its profile for a moment after it is ended.
trap 'kill "${app:-}" "${server:-}" "${orca:-}" "$window_manager" "$bus" 2>/dev/null || true
      [ -n "${KEEP:-}" ] || rm -rf "$scratch" 2>/dev/null || { sleep 2; rm -rf "$scratch"; } || true' EXIT
sleep 1
# Orca in Czech, with its settings in a folder of its own, no braille display and no speech server: what it would say is
# in its debug output all the same (a speech server without a sound card would stall it at the first
# interruption). It writes its debug output to its terminal,
# a pseudo-terminal that script(1) copies to a file as it comes: a file of its own would be written
# in blocks, the last of them only when Orca ends. Never with --replace: that ends every Orca of the
# user in every session, a blind developer's own screen reader included. Without it, Orca refuses to
# start while any other Orca of the user runs (it looks for them by process name, whatever their
# session): on this private bus and display no other Orca is ours, so that look finds none here.
# With speech off, Orca still logs what it would speak of a control, but not its messages (a live
# region's announcements among them, which is how the browser's page speaks): Orca is started with
# its message presenter logging them too, in the same form.
cat >"$scratch/orca-with-messages.py" <<'ORCA'
import sys
from orca import debug
from orca.scripts import default

present = default.Script.presentMessage
def present_and_log(self, fullMessage, *args, **kwargs):
    message = " ".join(fullMessage) if isinstance(fullMessage, list) else fullMessage
    if message:
        debug.println(debug.LEVEL_INFO, "SPEECH OUTPUT: '%s'" % message, True)
    return present(self, fullMessage, *args, **kwargs)
default.Script.presentMessage = present_and_log

launcher = "/usr/bin/orca"
orca_main = {"__name__": "orca_launcher", "__file__": launcher}
with open(launcher) as source:
    exec(compile(source.read(), launcher, "exec"), orca_main)
orca_main["otherOrcas"] = lambda: []
sys.argv[0] = launcher
sys.exit(orca_main["main"]())
ORCA
HOME=$scratch LANG=cs_CZ.UTF-8 script --quiet --flush --command \
    "/usr/bin/python3 '$scratch/orca-with-messages.py' --disable speech --disable braille --user-prefs '$scratch/orca' --debug-file /dev/tty" \
    "$scratch/orca.log" >/dev/null 2>&1 &
orca=$!
sleep 4
case "$target" in
    desktop)
        (cd data && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ../build/komponenty) >/dev/null 2>&1 &
        app=$!
        sleep 4 # started, created and met by Orca
        ;;
    *)
        port=$((20000 + RANDOM % 20000))
        python3 -m http.server --bind 127.0.0.1 --directory "$page" "$port" >/dev/null 2>&1 &
        server=$!
        url=http://127.0.0.1:$port/
        if [ "$target" = chromium ]; then
            # Root cannot have Chromium's sandbox; its renderer's accessibility is on for Orca.
            chromium --no-sandbox --user-data-dir="$scratch/chromium" --no-first-run --no-default-browser-check \
                --password-store=basic --force-renderer-accessibility --lang=cs --window-position=0,0 \
                --window-size=1024,768 "$url" >/dev/null 2>&1 &
        elif [ "$target" = firefox ]; then
            mkdir -p "$scratch/firefox"
            echo 'user_pref("intl.locale.requested", "cs"); user_pref("intl.accept_languages", "cs");' >"$scratch/firefox/user.js"
            GNOME_ACCESSIBILITY=1 firefox-esr --no-remote --new-instance --profile "$scratch/firefox" "$url" >/dev/null 2>&1 &
        else
            # Started by root on a bus of its own, WebKit's web process cannot set up its sandbox and
            # crashes at every page: for this trial only, without it.
            [ "$(id -u)" -ne 0 ] || export WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1
            LANG=cs_CZ.UTF-8 epiphany --private-instance --profile="$scratch/epiphany" "$url" >/dev/null 2>&1 &
        fi
        app=$!
        sleep 20 # the page loaded, the program compiled and started, the page read by Orca
        ;;
esac

/usr/bin/python3 - "$scratch/orca.log" "$rest" "$target" <<'PYTHON'
import re
import subprocess
import sys
import time

log, rest, target = sys.argv[1], float(sys.argv[2]), sys.argv[3]
read = 0
heard = False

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
    global heard
    if keys:
        subprocess.run(["xdotool", *keys], check=False)
    time.sleep(wait)
    said, text_changes = news()
    heard = heard or bool(said)
    print(f"{description}:")
    print("\n".join(f"    {line}" for line in said) if said else "    (silence)")
    if text_changes:
        print(f"    [Orca was told of {text_changes} text changes]")
    return said

window = subprocess.run(["xdotool", "search", "--sync", "--name", "Základní komponenty"],
                        capture_output=True, text=True).stdout.split()
if not window:
    sys.exit("the window did not show")
if target == "desktop":
    news()
else:
    step("the page opens", wait=0)
step("the window gets the focus", "windowactivate", "--sync", window[0])
first_edit_reached = source_shown = False
for tab in range(1, 18):
    said = [line.strip() for line in step(f"Tab {tab}", "key", "Tab")]
    if any("Běžící text v komponentě Edit" in line for line in said):
        step("  the focus rests on the running edit 5 s more", wait=5)
        step("  the learner asks where the focus is (keypad Enter)", "key", "KP_Enter", wait=4)
    if any(line.startswith("Edit1") for line in said) and not first_edit_reached:
        first_edit_reached = True
        step("  typing 'ahoj' into it", "type", "--delay", "150", "ahoj")
    if any(line.startswith("Zobrazit zdrojový kód") for line in said) and not source_shown:
        source_shown = True
        step("  the switch ticked (space): the viewer on", "key", "space")
    if any(line.startswith("Button1") for line in said) and source_shown:
        step("  pressed (space): its source in the pane", "key", "space")
if not heard:
    sys.exit("Orca said nothing along the whole tab chain: it did not start, or never met the window")
PYTHON
