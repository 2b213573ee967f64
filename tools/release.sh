#!/usr/bin/env bash
# One release: the Debian packages for Debian 12 and 13 (amd64; arm64 and armhf for the Raspberry Pi and
# other ARM machines) and the signed apt repository that serves them, the three Windows artifacts, the
# browser's page and the corresponding sources, with their checksums, in one folder. Made from a clean
# work tree (what is committed is what is released) after the suite passed: ./test.sh, tools/windows.sh
# with its tests under Wine and its trial of the packages, tools/cross.sh with its tests under qemu and
# its trial for each ARM architecture, tools/web.sh with its tests in Chromium, Firefox and WebKitGTK;
# the Debian packages are built by tools/debian-package.sh (with the suite, in clean chroots) and the
# repository tried by tools/apt-repository-try.sh. What it needs is checked before anything is built:
# root (the ARM libraries, the chroots), a work tree without changes, a repository's signing key that
# signs, and with --sign the certificate and its password.
#
# Usage: tools/release.sh [--no-tests] [--no-try] [--sign CERTIFICATE.pfx]
#   --no-tests, --no-try  leave the suite (./test.sh and the Windows tests) or the trials (Windows, ARM,
#                         the repository) out: the release then says so, in UNTESTED.txt beside its
#                         files and at the end
#   --sign                signs the Windows programs, libraries and packages (tools/windows-package.sh);
#                         the certificate's password comes from $KOMPONENTY_SIGN_PASSWORD, never from here
# The repository's signing key: $KOMPONENTY_APT_KEY (and $KOMPONENTY_APT_KEY_PASSPHRASE), as
# tools/apt-repository.sh takes them; its address for the source entries from $KOMPONENTY_APT_URL.
# The repository itself lies in release/apt and grows with each release (its older versions stay).
# Leaves release/<version>/: komponenty_<version>-<revision>+deb12_{amd64,arm64,armhf}.deb (Debian 12),
# komponenty_<version>-<revision>+deb13_{amd64,arm64,armhf}.deb (Debian 13), their source packages
# (.dsc, .orig.tar.gz, .debian.tar.xz), komponenty-<version>-apt.tar.gz (the repository's folder, every
# version it holds), komponenty-archive-keyring.pgp and komponenty-<suite>.sources (its key, and the
# one file a computer needs to add it), komponenty-<version>-setup.exe,
# komponenty-<version>.msi, komponenty-<version>-windows.zip, komponenty-<version>-web.zip (the page's
# folder), komponenty-<version>-source.tar.gz (this source), Debian's qt6-base sources the Windows Qt
# and the browser's Qt were built from (.dsc and their tarballs: the Qt notices name them) and SHA256SUMS.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tools/lib.sh
must_be_root "installs the ARM libraries and makes the Debian chroots"

windows_options=()
cross_options=()
try_repository=true
web_options=()
untested=()
while [ $# -gt 0 ]; do
    case "$1" in
        --no-tests) windows_options+=(--no-tests); cross_options+=(--no-tests); web_options+=(--no-tests)
                    untested+=("the test suite (./test.sh, the Windows tests under Wine, the ARM tests under qemu, the page's tests in three engines) was not run") ;;
        --no-try) windows_options+=(--no-try); cross_options+=(--no-try); try_repository=false
                  untested+=("the Windows packages were not tried under Wine (tools/windows-try.sh), nor the ARM builds under qemu (tools/cross-try.sh), nor the apt repository in Debian chroots (tools/apt-repository-try.sh)") ;;
        --sign) certificate=$(realpath "${2:?--sign needs the certificate (.pfx)}")
                [ -r "$certificate" ] || { echo "release: cannot read the certificate $certificate" >&2; exit 1; }
                [ -n "${KOMPONENTY_SIGN_PASSWORD:-}" ] ||
                    { echo "release: --sign needs the certificate's password in \$KOMPONENTY_SIGN_PASSWORD" >&2; exit 1; }
                windows_options+=(--sign "$certificate"); shift ;;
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
[ -n "${KOMPONENTY_APT_KEY:-}" ] && [ -r "$KOMPONENTY_APT_KEY" ] ||
    { echo "release: \$KOMPONENTY_APT_KEY must name the apt repository's signing key (tools/apt-repository.sh)" >&2; exit 1; }
bash tools/apt-repository.sh --check-key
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
# The Debian packages from the source package, each in a clean chroot of its release (no option set
# by hand in a build folder reaches them); the ARM builds below test and try the program under qemu,
# and their packages are not shipped. The Windows and ARM builds configure afresh.
bash tools/debian-package.sh bookworm trixie
bash tools/windows.sh "${windows_options[@]}"
bash tools/cross.sh arm64 "${cross_options[@]}"
bash tools/cross.sh armhf "${cross_options[@]}"
bash tools/cross.sh armhf --on trixie "${cross_options[@]}"
bash tools/web.sh "${web_options[@]}"
bash tools/apt-repository.sh --repository release/apt ${KOMPONENTY_APT_URL:+--url "$KOMPONENTY_APT_URL"} \
    build-debian/bookworm build-debian/trixie
! $try_repository || bash tools/apt-repository-try.sh bookworm trixie

release=release/$version
rm -rf "$release"
mkdir -p "$release"
# (Both releases' source packages share the upstream tarball, made once from this commit.)
cmp "build-debian/bookworm/komponenty_$version.orig.tar.gz" "build-debian/trixie/komponenty_$version.orig.tar.gz"
cp build-debian/*/komponenty_*.deb build-debian/*/komponenty_*.dsc build-debian/*/komponenty_*.debian.tar.* \
    "build-debian/bookworm/komponenty_$version.orig.tar.gz" release/apt/komponenty-archive-keyring.pgp release/apt/komponenty-*.sources \
    "build-windows/komponenty-$version-setup.exe" "build-windows/komponenty-$version.msi" \
    "build-windows/komponenty-$version-windows.zip" "build-web/komponenty-$version-web.zip" \
    "$release/"
# Debian's Qt sources the Windows Qt and the browser's Qt were built from, as the builds left them
# beside what they made (checked there against their .dsc).
cp build-windows/qt-source/* build-web/qt-source/* "$release/"
tar -C release --sort=name --owner=0 --group=0 --numeric-owner -cf - apt | gzip -9n >"$release/komponenty-$version-apt.tar.gz"
git archive --format=tar.gz --prefix="komponenty-$version/" -o "$release/komponenty-$version-source.tar.gz" "$commit"
if [ ${#untested[@]} -gt 0 ]; then
    printf 'This release of komponenty %s (commit %s) was made without:\r\n' "$version" "$commit" >"$release/UNTESTED.txt"
    printf -- '- %s\r\n' "${untested[@]}" >>"$release/UNTESTED.txt"
fi
(cd "$release" && sha256sum -- * >SHA256SUMS && sha256sum --check --quiet SHA256SUMS)
echo "Release $version (commit $commit) in $release:"
ls -l "$release"
warn
