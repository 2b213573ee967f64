#!/usr/bin/env bash
# Builds Debian's own qt6-base source for another system, with the host's Qt of the same version as
# its tools: Qt for Windows (tools/windows.sh, on this machine) and Qt for WebAssembly (tools/web.sh,
# in a Debian 13 chroot). Run, not sourced; the caller's environment carries what the target needs
# (emscripten's, for the browser).
#
# Every system's Qt is a release build without Qt's examples, tests and benchmarks, and leaves out the
# modules the program never uses (below: qt_options); the caller adds its system's own options.
#
# Usage: tools/debian-qt.sh WORK PREFIX VERSION KEY [SOURCE-CHANGE] -- CMAKE-OPTION...
#   WORK           the folder that keeps the source (the .dsc and its files, unpacked) and the build
#   PREFIX         where Qt is installed
#   VERSION        the qt6-base version, the host's (e.g. 6.8.2+dfsg-9)
#   KEY            what else the build depends on that the options do not say (a toolchain file's text,
#                  the compiler's version): part of the build's key
#   SOURCE-CHANGE  shell commands run in the source once it is unpacked
#
# Nothing is done while PREFIX holds a build of the same key (the version, the key, the change and the
# options). A build folder of that key is an interrupted build: ninja resumes it; a new key starts from
# the source unpacked afresh. Beside Qt, PREFIX/komponenty-built-from.txt lists every source file and
# header the compiler read (from ninja's record of each object's inputs): which third-party code is in
# the built libraries, so that its notice goes with them.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/lib.sh"
. "$here/debian-source.sh"

[ $# -ge 5 ] || { echo "usage: $0 WORK PREFIX VERSION KEY [SOURCE-CHANGE] -- CMAKE-OPTION..." >&2; exit 2; }
work=$(realpath -m "$1") prefix=$(realpath -m "$2") version=$3 extra_key=$4
shift 4
source_change=
if [ "$1" != -- ]; then source_change=$1; shift; fi
[ "${1:-}" = -- ] || { echo "$0: the CMake options follow --" >&2; exit 2; }
shift
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    "$@"
)

# One build of a Qt at a time: another run waits, and then finds it built.
mkdir -p "$work"
exec {lock}>"$work.lock"
flock -n "$lock" || { echo "Waiting for another build of the Qt in $prefix" >&2; flock "$lock"; }

key=$( { echo "$version"; echo "$extra_key"; echo "$source_change"; printf '%s\n' "${qt_options[@]}"; } | sha256sum | cut -d' ' -f1)
if [ "$(cat "$prefix/komponenty-build-key" 2>/dev/null)" = "$key" ]; then
    exit 0
fi

upstream=${version#*:}
source=$(debian_source_folder "$work" qt6-base "$version")
# The host's Qt gives moc, rcc and uic; its CMake files lie in its multiarch folder.
host_qt_cmake=$(dpkg-query -L "qt6-base-dev:$(dpkg --print-architecture)" | sed -n 's|/Qt6/Qt6Config\.cmake$||p')
[ -n "$host_qt_cmake" ] || { echo "$0: the host's qt6-base-dev has no Qt6Config.cmake" >&2; exit 1; }

echo "Building Qt ${upstream%%+*} from Debian's qt6-base into $prefix (once per machine)"
started=$SECONDS
cd "$work"
if [ "$(cat build/komponenty-build-key 2>/dev/null)" != "$key" ]; then
    rm -rf build "$source"
    if ! apt-cache showsrc qt6-base 2>/dev/null | grep -qx "Version: $version"; then
        enable_source_packages "" as_root
        as_root apt-get update -qq
    fi
    echo "Getting Debian's qt6-base $version source"
    apt-get source -qq "qt6-base=$version" >/dev/null
    [ -d "$source" ] || { echo "$0: apt-get source left no $source" >&2; exit 1; }
    (cd "$source" && eval "$source_change")
    cmake -G Ninja -S "$source" -B build -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_qt_cmake" "${qt_options[@]}" >configure.log 2>&1 ||
        { tail -n 40 configure.log >&2; exit 1; }
    echo "$key" >build/komponenty-build-key
fi
nice cmake --build build --parallel "$(nproc)"
rm -rf "$prefix"
cmake --install build >/dev/null
ninja -C build -t deps | sed -n 's|^    ||p' | sort -u |
    (cd build && xargs -d '\n' realpath -m --relative-to="$source") |
    grep -v '^\.\./' | sort -u >"$prefix/komponenty-built-from.txt"
echo "$key" >"$prefix/komponenty-build-key"
rm -rf build
echo "Qt built in $(((SECONDS - started) / 60)) min: $(du -sh "$prefix" | cut -f1)"
