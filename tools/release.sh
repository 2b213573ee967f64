#!/usr/bin/env bash
# One release: the Debian package and the three Windows artifacts, with their checksums, in one folder.
# Builds the package as README's "Installing" does and the Windows files with tools/windows.sh (its
# options pass through: --no-tests, --no-try).
#
# Usage: tools/release.sh [--no-tests] [--no-try]
# Leaves release/<version>/: komponenty_<version>_amd64.deb, komponenty-<version>-setup.exe,
# komponenty-<version>.msi, komponenty-<version>-windows.zip and SHA256SUMS.
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(bash tools/version.sh)
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)"
rm -f build/komponenty_*.deb
(cd build && cpack -G DEB >/dev/null)
bash tools/windows.sh "$@"

release=release/$version
rm -rf "$release"
mkdir -p "$release"
cp build/komponenty_*.deb "build-windows/komponenty-$version-setup.exe" "build-windows/komponenty-$version.msi" \
    "build-windows/komponenty-$version-windows.zip" "$release/"
(cd "$release" && sha256sum -- * >SHA256SUMS && sha256sum --check --quiet SHA256SUMS)
echo "Release $version in $release:"
ls -l "$release"
