#!/usr/bin/env bash
# One release: the Debian packages (amd64; arm64 and armhf for the Raspberry Pi and other ARM machines),
# the three Windows artifacts, the browser's page and the corresponding sources, with their checksums,
# in one folder. Made from a clean work tree (what is committed is what is released) after the suite
# passed: ./test.sh (the Debian package's test included), tools/windows.sh with its tests under Wine
# and its trial of the packages, tools/cross.sh with its tests under qemu and its trial for each ARM architecture,
# tools/web.sh with its tests in Chromium, Firefox and WebKitGTK; and after tools/installs-on.sh found
# every Debian 12 package but the armhf one installing on Debian 13 (the armhf one for Debian 13 is built
# there). Needs root (the ARM libraries, the Debian 13 chroots): asked first, before an hour of suite.
#
# Usage: tools/release.sh [--no-tests] [--no-try] [--sign CERTIFICATE.pfx]
#   --no-tests, --no-try  leave the suite (./test.sh and the Windows tests) or the Windows trial out: the
#                         release then says so, in UNTESTED.txt beside its files and at the end
#   --sign                signs the Windows programs, libraries and packages (tools/windows-package.sh);
#                         the certificate's password comes from $KOMPONENTY_SIGN_PASSWORD, never from here
# Leaves release/<version>/: komponenty_<version>_amd64.deb, komponenty_<version>_arm64.deb,
# komponenty_<version>_armhf.deb (Debian 12), komponenty_<version>+deb13_armhf.deb (Debian 13),
# komponenty-<version>-setup.exe,
# komponenty-<version>.msi, komponenty-<version>-windows.zip, komponenty-<version>-web.zip (the page's
# folder), komponenty-<version>-source.tar.gz (this source), Debian's qt6-base sources the Windows Qt
# and the browser's Qt were built from (.dsc and their tarballs: the Qt notices name them) and SHA256SUMS.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
must_be_root "installs the ARM libraries and makes the Debian 13 chroots"

windows_options=()
cross_options=()
web_options=()
untested=()
while [ $# -gt 0 ]; do
    case "$1" in
        --no-tests) windows_options+=(--no-tests); cross_options+=(--no-tests); web_options+=(--no-tests)
                    untested+=("the test suite (./test.sh, the Windows tests under Wine, the ARM tests under qemu, the page's tests in three engines) was not run") ;;
        --no-try) windows_options+=(--no-try); cross_options+=(--no-try)
                  untested+=("the Windows packages were not tried under Wine (tools/windows-try.sh), nor the ARM builds under qemu (tools/cross-try.sh)") ;;
        --sign) windows_options+=(--sign "$(realpath "${2:?--sign needs the certificate (.pfx)}")"); shift ;;
        *) echo "usage: $0 [--no-tests] [--no-try] [--sign CERTIFICATE.pfx]" >&2; exit 2 ;;
    esac
    shift
done

# A git that cannot tell (not a checkout, a broken index) stops the release as a changed tree does.
changes=$(git status --porcelain) || { echo "release: git status failed; a release is made from a checkout" >&2; exit 1; }
if [ -n "$changes" ]; then
    echo "release: the work tree has changes; a release is made from what is committed:" >&2
    git status --short >&2
    exit 1
fi
commit=$(git rev-parse HEAD)
version=$(bash tools/version.sh)
warn() {
    [ ${#untested[@]} -gt 0 ] || return 0
    echo "======================================================================"
    echo " NOT A TESTED RELEASE: $(IFS=';'; echo "${untested[*]}")"
    echo "======================================================================"
}
warn

if [[ " ${windows_options[*]} " != *" --no-tests "* ]]; then
    ./test.sh
fi
# Configured afresh: an option set by hand in an earlier build's cache (a sanitizer, a debug flag)
# must not go into the released package. The Windows and ARM builds configure afresh too.
cmake --preset release --fresh >/dev/null
cmake --build --preset release --parallel "$(nproc)"
rm -f build/komponenty_*.deb
(cd build && cpack -G DEB >/dev/null)
bash tools/windows.sh "${windows_options[@]}"
bash tools/cross.sh arm64 "${cross_options[@]}"
bash tools/cross.sh armhf "${cross_options[@]}"
bash tools/cross.sh armhf --on trixie "${cross_options[@]}"
bash tools/web.sh "${web_options[@]}"
bash tools/installs-on.sh trixie build/komponenty_*_amd64.deb build-arm64/komponenty_*_arm64.deb \
    build-armhf-trixie/komponenty_*_armhf.deb

release=release/$version
rm -rf "$release"
mkdir -p "$release"
cp build/komponenty_*.deb build-arm64/komponenty_*.deb build-armhf/komponenty_*.deb build-armhf-trixie/komponenty_*.deb \
    "build-windows/komponenty-$version-setup.exe" "build-windows/komponenty-$version.msi" \
    "build-windows/komponenty-$version-windows.zip" "build-web/komponenty-$version-web.zip" \
    "$release/"
# Debian's Qt sources the Windows Qt and the browser's Qt were built from, as the builds left them
# beside what they made (checked there against their .dsc).
cp build-windows/qt-source/* build-web/qt-source/* "$release/"
git archive --format=tar.gz --prefix="komponenty-$version/" -o "$release/komponenty-$version-source.tar.gz" "$commit"
if [ ${#untested[@]} -gt 0 ]; then
    printf 'This release of komponenty %s (commit %s) was made without:\r\n' "$version" "$commit" >"$release/UNTESTED.txt"
    printf -- '- %s\r\n' "${untested[@]}" >>"$release/UNTESTED.txt"
fi
(cd "$release" && sha256sum -- * >SHA256SUMS && sha256sum --check --quiet SHA256SUMS)
echo "Release $version (commit $commit) in $release:"
ls -l "$release"
warn
