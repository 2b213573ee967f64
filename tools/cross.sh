#!/usr/bin/env bash
# ARM Linux: cross-builds komponenty for arm64 or armhf with Debian's multiarch (the target's Qt
# installed beside the host's), runs the test suite under qemu's user-mode emulation, makes the Debian
# package for that architecture and checks it with lintian, then tries the program as a learner meets
# it beside the amd64 build and measures it against its floors under the same emulation
# (tools/cross-try.sh).
#
# Installs a second architecture's libraries, which is why this is not part of .ci/run.
#
# With --on RELEASE all of it runs in a chroot of that Debian release (tools/chroot.sh; needs root),
# from a fresh copy of the work tree, for a package that release's own libraries serve: Debian 13 made
# the 32-bit architectures' time 64 bits wide, so its armhf libraries differ in their interface from
# Debian 12's, and an armhf package built here does not install there (rightly: it would misread them).
# That package's version carries the release (0.1+deb13).
#
# Usage: tools/cross.sh arm64|armhf [--on RELEASE] [--no-tests] [--no-try]
# Leaves build-<arch>/komponenty_<version>_<arch>.deb, with --on build-<arch>-<release>/.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tools/lib.sh

usage="usage: $0 arm64|armhf [--on RELEASE] [--no-tests] [--no-try]"
arch=${1:?$usage}
shift
case "$arch" in
    arm64) qemu=qemu-aarch64-static ;;
    armhf) qemu=qemu-arm-static ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
run_tests=true try_program=true on_release="" version_suffix="" options=()
while (($#)); do
    case "$1" in
        --no-tests) run_tests=false; options+=("$1") ;;
        --no-try) try_program=false; options+=("$1") ;;
        --on) on_release=${2:?--on needs a Debian release}; shift ;;
        --version-suffix) version_suffix=$2; shift ;; # given by --on to the run in the chroot
        *) echo "$usage" >&2; exit 2 ;;
    esac
    shift
done

if [ -n "$on_release" ]; then
    must_be_root "--on makes and enters a chroot"
    . tools/chroot.sh
    chroot_dir=$(debian_chroot "$on_release" "$on_release")
    chroot_mount "$chroot_dir"
    chroot_copy_work_tree "$chroot_dir/home/komponenty"
    release_number=$(cut -d. -f1 "$chroot_dir/etc/debian_version")
    echo "Cross-building for $arch on Debian $on_release"
    chroot_run "$chroot_dir" bash -c 'apt-get update -qq && cd /home/komponenty && tools/cross.sh "$@"' cross \
        "$arch" --version-suffix "+deb$release_number" "${options[@]}"
    rm -rf "build-$arch-$on_release"
    mkdir -p "build-$arch-$on_release"
    cp "$chroot_dir/home/komponenty/build-$arch"/komponenty_*_"$arch".deb "build-$arch-$on_release/"
    [ ! -d "$chroot_dir/home/komponenty/build-$arch/screens" ] ||
        cp -r "$chroot_dir/home/komponenty/build-$arch/screens" "build-$arch-$on_release/"
    ls "build-$arch-$on_release"/komponenty_*.deb
    exit
fi
if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    echo "Adding the architecture $arch to dpkg"
    as_root dpkg --add-architecture "$arch"
    as_root apt-get update -qq
fi
# The target's Qt must be of the same version as the host's (their packages are installed side by side):
# apt brings the host's up to date with it when they differ.
bash tools/setup.sh ninja-build "crossbuild-essential-$arch" qemu-user-static \
    qt6-base-dev "qt6-base-dev:$arch" "qt6-base-private-dev:$arch" "libgl-dev:$arch" "qt6-qpa-plugins:$arch" \
    "libbenchmark-dev:$arch" lintian appstream man-db file binutils xvfb xauth

# The presets "$arch-test" and "$arch" (CMakePresets.json), configured afresh: no option set by hand in
# an earlier cache goes into the packages.
if $run_tests; then
    build_preset --fresh --progress "$arch-test"
    QT_QPA_PLATFORM=offscreen ctest --test-dir "build-$arch-test" --output-on-failure --no-tests=error --timeout 900
fi

# The package, from a release build; the benchmarks too, which tools/cross-try.sh measures.
build_preset --fresh -DKOMPONENTY_PACKAGE_VERSION_SUFFIX="$version_suffix" --progress "$arch"
rm -f "build-$arch"/komponenty_*.deb
(cd "build-$arch" && cpack -G DEB >/dev/null)
package=$(ls "build-$arch"/komponenty_*_"$arch".deb)
lint=()
[ "$(id -u)" -eq 0 ] && lint=(--allow-root)
lintian "${lint[@]}" --fail-on error,warning --info "$package"
echo "$package: $(du -k "$package" | cut -f1) kB"
echo "Depends: $(dpkg-deb -f "$package" Depends)"

if $try_program; then
    bash tools/cross-try.sh "$arch" "$qemu" "build-$arch"
fi
