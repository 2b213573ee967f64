#!/usr/bin/env bash
# Prints komponenty's accessible tree as a screen reader meets it over AT-SPI (role, name, description,
# value), from the program running under Xvfb on an accessibility bus of its own.
# With an argument, that many seconds also count the name and text changes the window sends meanwhile.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tools/lib.sh
watch=${1:-0}
bash tools/setup.sh at-spi2-core python3-pyatspi
build_preset release

# The rest runs on a display and a session bus of its own.
on_a_display_of_its_own --bus 1024x768 "$@"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
trap 'kill "${app:-}" "$bus" 2>/dev/null || true' EXIT
sleep 1
(cd data && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ../build/komponenty) >/dev/null 2>&1 &
app=$!
sleep 3 # started and created

/usr/bin/python3 - "$watch" <<'PYTHON'
import sys
import pyatspi
from gi.repository import GLib

def value_of(node):
    try:
        value = node.queryValue()
    except NotImplementedError:
        return ""
    text = getattr(value, "text", "")
    shown = f"value {value.currentValue:.0f} of [{value.minimumValue:.0f}, {value.maximumValue:.0f}]"
    return shown + (f" '{text}'" if text else "")

def dump(node, depth=0):
    print("  " * depth + f"{node.getRoleName()} '{node.name}'"
          + (f" – {node.description}" if node.description else "") + (" " + value_of(node) if value_of(node) else ""))
    for child in node:
        if child is not None:
            dump(child, depth + 1)

desktop = pyatspi.Registry.getDesktop(0)
apps = [app for app in desktop if app is not None and app.name == "komponenty"]
if not apps:
    sys.exit("komponenty is not on the accessibility bus")
for app in apps:
    dump(app)

seconds = float(sys.argv[1])
if seconds > 0:
    counts = {}
    def count(event):
        if event.host_application is not None and event.host_application.name == "komponenty":
            key = f"{event.type} from {event.source.getRoleName()} '{event.source.name}'"
            counts[key] = counts.get(key, 0) + 1
    pyatspi.Registry.registerEventListener(count, "object:property-change:accessible-name", "object:text-changed")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    pyatspi.Registry.start()
    print(f"\nchanges in {seconds:g} s:" if counts else f"\nno name or text changes in {seconds:g} s")
    for key, n in sorted(counts.items()):
        print(f"  {n:4d}  {key}")
PYTHON
