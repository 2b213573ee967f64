#!/usr/bin/env bash
# The browser build: Qt for WebAssembly built from Debian 13's own qt6-base source with Debian 13's
# emscripten, in a Debian 13 chroot (trixie's emscripten and binaryen need trixie's libraries; Debian
# 12's emscripten is too old for any Qt 6). Needs root.
#
# Qt is built once per machine into the chroot, which lies in the machine's cache (tools/lib.sh), and
# reused while its source version and options are unchanged; an interrupted build resumes where it
# stopped. It takes about an hour on two cores, which is why this is not part of .ci/run.
#
# Then the program is built with it, in the same chroot from a fresh copy of the work tree, and the
# page's folder made: build-web/komponenty-<version>-web/ (the page, the program's .js and .wasm,
# Qt's loader, the icon, the text files beside the page, the licence notices), zipped beside it as
# komponenty-<version>-web.zip, with Debian's Qt source that was built in build-web/qt-source/;
# and its tests run in Chromium, Firefox and WebKitGTK (tests/web/; docs/browser.md).
#
# Usage: tools/web.sh [--no-tests] [--bench]
#   --no-tests  leaves the browser tests out
#   --bench     builds the benchmarks' programs too and measures the page against its floors in the
#               browser (bench/web/run.js: transfer size, start, pixel noise)
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tools/lib.sh
must_be_root "makes and enters a chroot"
tests=1 bench=0
while [ $# -gt 0 ]; do
    case "$1" in
        --no-tests) tests=0 ;;
        --bench) bench=1 ;;
        *) echo "usage: $0 [--no-tests] [--bench]" >&2; exit 2 ;;
    esac
    shift
done

. tools/chroot.sh
. tools/debian-source.sh
chroot_dir=$(debian_chroot trixie trixie-web)
chroot_mount "$chroot_dir"

in_chroot() { chroot_run "$chroot_dir" "$@"; }

# What Qt for WebAssembly is built with: emscripten, and the host Qt of the same version for moc, rcc
# and uic; Debian's source of that Qt (deb-src made from the chroot's own deb entry).
enable_source_packages "$chroot_dir"
in_chroot bash -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    emscripten qt6-base-dev qt6-base-dev-tools cmake ninja-build dpkg-dev python3 ca-certificates xz-utils \
    fonts-liberation fonttools librsvg2-bin brotli >/dev/null'

host_qt_version=$(in_chroot dpkg-query -W -f='${Version}' qt6-base-dev) # e.g. 6.8.2+dfsg-9
qt_version=${host_qt_version%%+*}
emscripten_version=$(in_chroot dpkg-query -W -f='${Version}' emscripten)
work=/root/qt-$qt_version-wasm-work
prefix=/root/qt-$qt_version-wasm
# Beyond what every system's Qt leaves out (tools/debian-qt.sh): what the program uses, Core, Gui,
# Widgets and the wasm platform, without Qt Test (the page's tests are the browser's).
# (OpenGL stays: the wasm platform plugin draws windows with Qt's OpenGL texture blitter.)
qt_options=(
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten -DFEATURE_testlib=OFF
    # Debian's source leaves out the bundled SQLite.
    -DFEATURE_sql_sqlite=OFF
    # What else the page would carry unused (docs/browser.md gives each one's weight): the JPEG and GIF
    # readers (the program shows only what it draws), Markdown and the ODF writer;
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_textodfwriter=OFF
    # style sheets (the Windows style stays: Qt's application object includes its header whatever the
    # features); the widgets and dialogs the window has none of.
    -DFEATURE_style_stylesheet=OFF -DFEATURE_graphicsview=OFF
    -DFEATURE_filedialog=OFF -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF -DFEATURE_inputdialog=OFF
    -DFEATURE_progressdialog=OFF -DFEATURE_errormessage=OFF -DFEATURE_wizard=OFF
    -DFEATURE_mainwindow=OFF -DFEATURE_mdiarea=OFF -DFEATURE_tabwidget=OFF -DFEATURE_tabbar=OFF
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_scroller=OFF -DFEATURE_splitter=OFF
    -DFEATURE_textbrowser=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_statusbar=OFF -DFEATURE_sizegrip=OFF
)
# Qt's wasm platform builds in DejaVu Sans and DejaVu Sans Mono as its fonts. The program's text is in
# Liberation Sans and Liberation Mono, which stand in for Tahoma and Courier New on Linux too: the
# page's Qt is given those instead, so that it carries only the faces used, and only the letters that
# Czech and the languages written in its code pages use (Latin, Latin-1 and Latin Extended-A, the
# code pages' accents, dashes, quotation marks and signs, and the replacement character): 98 kB of
# the faces' 730 kB, 56 kB of 316 kB with Brotli (docs/browser.md).
font_letters=U+0020-007E,U+00A0-017F,U+0192,U+02C6-02DD,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+2212,U+FFFD
qt_source_change='
    for face in LiberationSans-Regular LiberationMono-Regular; do
        pyftsubset /usr/share/fonts/truetype/liberation/$face.ttf --unicodes='"$font_letters"' --layout-features="*" \
            --output-file=src/3rdparty/wasm/$face.ttf 2>/dev/null
    done
    sed -i -e s/DejaVuSansMono.ttf/LiberationMono-Regular.ttf/ -e s/DejaVuSans.ttf/LiberationSans-Regular.ttf/ \
        -e "s/DejaVu Sans/Liberation Sans/" src/plugins/platforms/wasm/CMakeLists.txt src/plugins/platforms/wasm/qwasmfontdatabase.cpp'

# emscripten's environment: trixie's package ships a frozen cache of prebuilt system libraries; the
# variants it lacks are built from the sources it ships, into a writable copy. Qt's CMake expects an
# emsdk layout, which EMSDK pointing at the package serves.
emscripten_environment=(EMSDK=/usr/share/emscripten EM_CACHE=/root/emscripten-cache EM_FROZEN_CACHE=0)
[ -d "$chroot_dir/root/emscripten-cache" ] || cp -a "$chroot_dir/usr/share/emscripten/cache" "$chroot_dir/root/emscripten-cache"

# In the copy of the work tree that the program is built from below.
chroot_copy_work_tree "$chroot_dir/home/komponenty"
in_chroot "${emscripten_environment[@]}" bash /home/komponenty/tools/debian-qt.sh "$work" "$prefix" "$host_qt_version" \
    "emscripten $emscripten_version" "$qt_source_change" -- "${qt_options[@]}"
echo "Qt $qt_version for WebAssembly is in $chroot_dir$prefix"

# --- komponenty for the browser ----------------------------------------------------------------------
version=$(bash tools/version.sh)
page=build-web/komponenty-$version-web
built=$chroot_dir/root/komponenty-build-web
# Qt for WebAssembly is the GPL 3's (or a commercial licence's): the folder as a whole is conveyed
# under it. The notices name the Qt source and the Liberation fonts built into it, with their licence.
notices=/root/komponenty-notices
rm -rf "$chroot_dir$notices"
mkdir -p "$chroot_dir$notices"
cp "$chroot_dir/usr/share/common-licenses/GPL-3" "$chroot_dir$notices/LICENSE-GPL-3.txt"
{
    sed -e "s/@VERSION@/$version/g" -e "s/@QT_SOURCE@/qt6-base $host_qt_version/g" packaging/web/NOTICES.txt
    cat LICENSE
    printf '\nThe Liberation fonts (Debian'"'"'s fonts-liberation %s):\n\n' "$(in_chroot dpkg-query -W -f='${Version}' fonts-liberation)"
    cat "$chroot_dir/usr/share/doc/fonts-liberation/copyright"
} >"$chroot_dir$notices/NOTICES.txt"

# The preset web (CMakePresets.json) with the Qt built above; built outside the copy of the work tree,
# so that ninja rebuilds only what changed; the page's folder installed from it (cmake/InstallWeb.cmake)
# with the notices beside the page.
in_chroot "${emscripten_environment[@]}" KOMPONENTY_WEB_QT="$prefix" bash -c '
    set -euo pipefail
    cd /home/komponenty
    . tools/lib.sh
    build_preset --fresh -B /root/komponenty-build-web -DKOMPONENTY_BENCHMARKS="$1" \
        -DKOMPONENTY_WEB_FILES="$2/LICENSE-GPL-3.txt;$2/NOTICES.txt" --progress web
    cmake --install /root/komponenty-build-web --prefix /root/komponenty-page >/dev/null
' web-build "$([ "$bench" = 1 ] && echo ON || echo OFF)" "$notices"
rm -rf "$page"
mkdir -p build-web
cp -a "$chroot_dir/root/komponenty-page" "$page"
bash tools/setup.sh zip >/dev/null
(cd build-web && rm -f "komponenty-$version-web.zip" && zip -q -r -X "komponenty-$version-web.zip" "komponenty-$version-web/")
# The Qt source that was built, as Debian publishes it (the notice names it): the .dsc and its files.
keep_source "$chroot_dir$work" "$(dsc_name qt6-base "$host_qt_version")" build-web/qt-source
echo "The page is in $page ($(du -sh "$page" | cut -f1)); zipped beside it, with Qt's source in build-web/qt-source/"

# --- the page in real browsers ----------------------------------------------------------------------
# The three engines Debian carries (tests/web/engines.js): Chromium, Firefox ESR and WebKitGTK's
# MiniBrowser, driven from npm's playwright-core and puppeteer-core (no browser of their own is
# downloaded) and WebKitWebDriver. The page's own scripts are tested around a stand-in program, then the
# page with the program.
if [ "$tests" = 1 ] || [ "$bench" = 1 ]; then
    bash tools/setup.sh chromium firefox-esr webkit2gtk-driver xvfb librsvg2-bin brotli
    command -v npm >/dev/null 2>&1 || bash tools/setup.sh nodejs npm
    npm ci --no-audit --no-fund --silent # package.json: the tests' and the benchmarks' drivers
fi
if [ "$tests" = 1 ]; then
    node --test tests/web/shell.test.js
    KOMPONENTY_WEB_FOLDER=$PWD/$page node --test tests/web/page.test.js
fi
if [ "$bench" = 1 ]; then
    node bench/web/run.js "$page" "$built/bench"
fi
