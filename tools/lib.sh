# What the project's scripts share. Sourced by a script that has set `self` to its own path and gone
# to the project's root:   self=$(realpath "$0"); cd "$(dirname "$self")/.."; . tools/lib.sh

# The machine's cache, kept between runs: the Qts built from Debian's source, the Debian chroots, the
# Wine prefix.
komponenty_cache=${KOMPONENTY_CACHE:-$HOME/.cache/komponenty}
# The Wine prefix the Windows build's tests and trials run in.
wine_prefix=${WINEPREFIX:-$komponenty_cache/wine}

# Stops the script unless it runs as root (it makes or enters a chroot, say).
must_be_root() { # what needs it
    [ "$(id -u)" -eq 0 ] || { echo "$0 $1: run it as root" >&2; exit 1; }
}

# Runs a command as root: as it is when the script is root, else through sudo.
as_root() { # command...
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "$0: not root, and no sudo to run as root: $*" >&2
        return 1
    fi
}

# Runs the script again, with the given arguments, on an X display of its own (Xvfb of the given
# size), and goes on past this call there; with --bus also on a session bus of its own. Nothing of
# the desktop the script was started from is touched.
on_a_display_of_its_own() { # [--bus] WIDTHxHEIGHT arguments...
    [ -z "${KOMPONENTY_ON_XVFB:-}" ] || return 0
    local bus=()
    if [ "$1" = --bus ]; then
        bus=(dbus-run-session --)
        shift
    fi
    local size=$1
    shift
    bash tools/setup.sh xvfb xauth ${bus:+dbus}
    exec env KOMPONENTY_ON_XVFB=1 xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp" "${bus[@]}" bash "$self" "$@"
}

# A window manager on the script's display, for real window frames and a new window's focus; ended
# with the script (its EXIT trap kills $window_manager).
start_window_manager() {
    bash tools/setup.sh openbox
    openbox >/dev/null 2>&1 &
    window_manager=$!
}

# Holds the Wine prefix ($WINEPREFIX) for this script until it ends or lets go of it: another of the
# project's runs in the prefix (a test suite under Wine, a trial of the packages) is waited for, never
# ended, since ending a prefix's server ends every program of that prefix.
hold_wine_prefix() {
    exec {wine_prefix_lock}>"$WINEPREFIX.komponenty-lock"
    flock -n "$wine_prefix_lock" ||
        { echo "Waiting for another run in the Wine prefix $WINEPREFIX" >&2; flock "$wine_prefix_lock"; }
}
let_go_of_wine_prefix() {
    exec {wine_prefix_lock}>&-
}

# Configures a preset of CMakePresets.json and builds it (the given targets, or all), at low priority.
# Configuring is quiet but for what went wrong; so is building, unless --progress.
#   --fresh        configures anew: no option set by hand in an earlier cache reaches the build
#   -DNAME=VALUE   a cache setting beyond the preset's
#   -B FOLDER      builds in FOLDER instead of the preset's folder
#   --progress     shows the build's progress
build_preset() { # [--fresh] [-DNAME=VALUE...] [-B FOLDER] [--progress] preset [targets...]
    local configure=() folder="" progress=false preset log status=0
    while [ $# -gt 0 ]; do
        case "$1" in
            --fresh | -D?*) configure+=("$1") ;;
            -B) folder=$2; configure+=(-B "$2"); shift ;;
            --progress) progress=true ;;
            *) break ;;
        esac
        shift
    done
    preset=${1:?build_preset needs a preset}
    shift
    local build=(--preset "$preset")
    [ -z "$folder" ] || build=("$folder")
    build=(nice cmake --build "${build[@]}" --parallel "$(nproc)" ${1:+--target "$@"})
    log=$(mktemp)
    if ! cmake --preset "$preset" "${configure[@]}" >"$log" 2>&1; then
        cat "$log" >&2
        status=1
    elif $progress; then
        "${build[@]}" || status=1
    elif ! "${build[@]}" >"$log" 2>&1; then
        cat "$log" >&2
        status=1
    fi
    rm -f "$log"
    return "$status"
}

# The median of numbers given one a line or separated by blanks (of an even count, the mean of the
# two in the middle).
median() {
    tr ' ' '\n' | grep . | sort -g |
        awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# A place in the window that the scripts point at or read (tools/window-places.txt), in the window's
# client area at scale 1:
#   place NAME          x y width height
#   place NAME middle   the middle's x y (where a click on it goes)
#   place NAME crop     WIDTHxHEIGHT+X+Y, as ImageMagick's -crop takes it
place() { # name [middle|crop]
    local row
    row=$(awk -v name="$1" '$1 == name { print $3, $4, $5, $6; found = 1 } END { exit !found }' tools/window-places.txt) ||
        { echo "no place named $1 in tools/window-places.txt" >&2; return 1; }
    set -- $row "${2:-}"
    case "$5" in
        middle) echo "$(($1 + $3 / 2)) $(($2 + $4 / 2))" ;;
        crop) echo "$3x$4+$1+$2" ;;
        *) echo "$1 $2 $3 $4" ;;
    esac
}
