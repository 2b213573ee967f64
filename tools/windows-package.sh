#!/usr/bin/env bash
# Packs the installed files of the Windows build three ways, into OUT:
#   komponenty-<version>-setup.exe   the setup program (NSIS): "/S" silent, "/D=C:\path" last for a folder
#   komponenty-<version>.msi         the Windows Installer package, for msiexec and Group Policy (wixl)
#   komponenty-<version>-windows.zip a folder komponenty-<version>\ that runs wherever it is unpacked
# and checks the names Windows shows from the setup program and the package (tools/windows-names.py).
# The program's own names are checked where it is built (tools/windows.sh).
# Called by tools/windows.sh, and by tools/windows-try.sh for an upgrade's second build.
#
# Usage: tools/windows-package.sh STAGE VERSION OUT
set -euo pipefail
stage=$(realpath "$1")
version=$2
mkdir -p "$3"
out=$(realpath "$3")
cd "$(dirname "$0")/.."
root=$PWD

# Windows counts versions in four numbers, Windows Installer in three; those a version leaves out are 0.
IFS=. read -r major minor patch tweak <<<"$version"
version4=${major:-0}.${minor:-0}.${patch:-0}.${tweak:-0}
version3=${major:-0}.${minor:-0}.${patch:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- the setup program ----------------------------------------------------------------------------
setup=$out/komponenty-$version-setup.exe
# The uninstaller removes exactly what was installed, wherever the user put it.
(
    cd "$stage"
    find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|'
    find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|    RMDir "$INSTDIR\\&"|'
) >"$work/installed-files.nsh"
# The licence page: the program's MIT licence, then Qt's notice, with Windows line ends.
cat LICENSE <(printf '\n\n') | sed 's/$/\r/' | cat - "$stage/licences/Qt-LGPL.txt" >"$work/licence-page.txt"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DVERSION4="$version4" -DSTAGE="$stage" -DOUTFILE="$setup" \
    -DROOT="$root" -DFILES="$work/installed-files.nsh" -DLICENCE="$work/licence-page.txt" packaging/windows/komponenty.nsi
chmod 0755 "$setup" # Wine starts only what is executable

# --- the Windows Installer package ----------------------------------------------------------------
msi=$out/komponenty-$version.msi
# wixl takes only paths relative to the folder it runs in (an absolute one fails, the output's with a crash).
ln -s "$stage" "$work/stage"
cp resources/icons/komponenty.ico packaging/windows/komponenty.wxs "$work/"
(cd "$stage" && find . -type f | sort | sed 's|^\./||') |
    wixl-heat --prefix '' --var var.StageDir --directory-ref INSTALLDIR --component-group InstalledFiles --win64 \
    >"$work/files.wxs"
(cd "$work" && wixl -a x64 -D Win64=yes -D Version="$version3" -D StageDir=stage -D Icon=komponenty.ico \
    -o package.msi komponenty.wxs files.wxs)
mv "$work/package.msi" "$msi"

# --- the copy that runs unpacked ------------------------------------------------------------------
zip=$out/komponenty-$version-windows.zip
rm -f "$zip"
ln -s "$stage" "$work/komponenty-$version"
(cd "$work" && zip -q -r -X "$zip" "komponenty-$version/")

/usr/bin/python3 tools/windows-names.py --version "$version" --setup "$setup" --msi "$msi"
for artifact in "$setup" "$msi" "$zip"; do
    echo "$(basename "$artifact"): $(stat -c %s "$artifact") bytes"
done
