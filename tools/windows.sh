#!/usr/bin/env bash
# The Windows build: cross-compiles komponenty with Debian's mingw-w64 against Qt built for Windows
# from Debian's own qt6-base source, runs the test suite under Wine, makes the installer with NSIS
# and tries it under Wine as a user would (tools/windows-try.sh).
#
# Qt is built once per machine into the machine's cache (tools/lib.sh) and
# reused while its source version, its configure options and the toolchain file are unchanged. That
# first build takes half an hour to an hour on two cores, which is why this is not part of .ci/run.
#
# Usage: tools/windows.sh [--no-tests] [--no-try] [--sign CERTIFICATE.pfx]
# Leaves in build-windows/: komponenty-<version>-setup.exe (the setup program), komponenty-<version>.msi
# (the Windows Installer package) and komponenty-<version>-windows.zip (a copy that runs unpacked);
# signed with --sign (the certificate's password in $KOMPONENTY_SIGN_PASSWORD; tools/windows-package.sh).
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tools/lib.sh
. tools/debian-source.sh
root=$PWD

run_tests=true
try_installer=true
signing=()
while [ $# -gt 0 ]; do
    case "$1" in
        --no-tests) run_tests=false ;;
        --no-try) try_installer=false ;;
        --sign) signing=(--sign "$(realpath "${2:?--sign needs the certificate (.pfx)}")"); shift ;;
        *) echo "usage: $0 [--no-tests] [--no-try] [--sign CERTIFICATE.pfx]" >&2; exit 2 ;;
    esac
    shift
done

# Qt is built with a copy of the toolchain file in the cache, named by its contents: Qt's installed files
# name the file it was built with, and the build's key holds that name, which must not change with the
# folder a checkout lies in (a release is made from a fresh clone).
toolchain=$komponenty_cache/mingw-w64-x86_64-$(sha256sum cmake/mingw-w64-x86_64.cmake | cut -c1-16).cmake
mkdir -p "$komponenty_cache"
[ -f "$toolchain" ] || cp cmake/mingw-w64-x86_64.cmake "$toolchain"

bash tools/setup.sh g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 ninja-build \
    wine wine64 nsis wixl msitools osslsigncode zip unzip python3 python3-pefile xvfb xauth xdotool imagemagick locales

# Wine takes the system's code page from the locale: the tests run as on a Czech Windows.
if ! locale -a 2>/dev/null | grep -qix 'cs_CZ.utf8'; then
    echo "Generating the locale cs_CZ.UTF-8 for Wine"
    as_root sed -i 's/^# *\(cs_CZ.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^cs_CZ.UTF-8 UTF-8' /etc/locale.gen || echo 'cs_CZ.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
fi

# --- Qt for Windows, from the same Debian source as the Linux Qt the host tools come from -----------
# (The host's own: with ARM's Qt installed beside it by tools/cross.sh, each architecture has a line.)
host_qt_version=$(dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)")   # e.g. 6.4.2+dfsg-10
qt_version=${host_qt_version%%+*}
qt_prefix=$komponenty_cache/qt-$qt_version-mingw
# Beyond what every system's Qt leaves out (tools/debian-qt.sh): shared libraries, as the program is
# installed with them; what the program and its tests use: Core, Gui, Widgets, Test, the windows and
# offscreen platforms, no OpenGL.
qt_options=(
    -DBUILD_SHARED_LIBS=ON -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF
    # GDI's font database: DirectWrite's needs the Direct2D parts, which are not built.
    -DFEATURE_icu=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
    # Debian's source leaves out Qt's copy of the tablet driver's header (its licence forbids changes).
    -DFEATURE_tabletevent=OFF
    # Windows has none of these: Qt's own copies are built in.
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_system_libb2=OFF
)
qt_work=$komponenty_cache/qt-$qt_version-work
bash tools/debian-qt.sh "$qt_work" "$qt_prefix" "$host_qt_version" "$(cat "$toolchain"; x86_64-w64-mingw32-g++-posix --version)" \
    -- -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${qt_options[@]}"
# The Qt source that was built, as Debian publishes it (the notices name it), beside the packages.
keep_source "$qt_work" "$(dsc_name qt6-base "$host_qt_version")" build-windows/qt-source

# --- komponenty and its tests ---------------------------------------------------------------------
# The presets windows-test and windows (CMakePresets.json) with the Qt built above, configured afresh:
# no option set by hand in an earlier cache goes into the packages.
export KOMPONENTY_WINDOWS_QT=$qt_prefix KOMPONENTY_CACHE=$komponenty_cache
build() { # preset
    build_preset --fresh -DKOMPONENTY_QT_SOURCE_DIR="$(debian_source_folder "$qt_work" qt6-base "$host_qt_version")" --progress "$1"
}

export WINEPREFIX=$wine_prefix
export WINEDEBUG=-all
# One run of the prefix at a time (tools/windows-try.sh, below, takes it after the tests): its server is
# ended at the end of a run, which would end another run's programs.
hold_wine_prefix
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the Wine prefix $WINEPREFIX"
    xvfb-run -a wineboot --init >/dev/null 2>&1
    wineserver -w
fi
# Wine 8 presents Windows 7 unless told otherwise: the Windows the program is made for (10 1809 or later).
wine winecfg /v win10
wineserver -w

if $run_tests; then
    build windows-test
    # Wine's windows need an X display, even for Qt's offscreen platform (its message window). One Wine
    # server and its helper programs for the whole run, started before it: each test then starts in about
    # a second instead of four, and none waits for a server that is ending (once, a test did not start).
    # Started by a test, the helpers would hold its output open until the server ends.
    xvfb-run -a bash -c 'wineserver -p && trap "wineserver -k" EXIT && wine wineboot >/dev/null 2>&1 &&
        ctest --test-dir build-windows-test --output-on-failure --no-tests=error --timeout 900'
fi
let_go_of_wine_prefix

# --- the installer --------------------------------------------------------------------------------
# The benchmarks too: tools/windows-try.sh measures the pixel noise beside its floors.
build windows
stage=$root/build-windows/stage
helpers=$root/build-windows/helpers
rm -rf "$stage" "$helpers"
cmake --install build-windows --prefix "$stage" >/dev/null
cmake --install build-windows --prefix "$helpers" --component installer >/dev/null
x86_64-w64-mingw32-strip "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll "$helpers"/*.exe "$helpers"/*.dll

version=$(bash tools/version.sh)
/usr/bin/python3 tools/windows-names.py --version "$version" --exe "$stage/komponenty.exe"
bash tools/windows-package.sh "$stage" "$helpers" "$version" build-windows "${signing[@]}"

if $try_installer; then
    bash tools/windows-try.sh build-windows "$version"
fi
