#!/usr/bin/env bash
# Packs the installed files of the Windows build three ways, into OUT:
#   komponenty-<version>-setup.exe   the setup program (NSIS): "/S" silent, "/D=C:\path" last for a folder
#   komponenty-<version>.msi         the Windows Installer package, for msiexec and Group Policy (wixl)
#   komponenty-<version>-windows.zip a folder komponenty-<version>\ that runs wherever it is unpacked
# and checks the names Windows shows from the setup program and the package (tools/windows-names.py).
# The program's own names are checked where it is built (tools/windows.sh). HELPERS holds the packages'
# helper built with the program, komponenty-folder-access.exe.
# With --sign, the program, its libraries, the helper, the setup program, the uninstaller it writes and
# the MSI are signed (packaging/windows/sign.sh; the certificate's password in $KOMPONENTY_SIGN_PASSWORD).
# Called by tools/windows.sh, and by tools/windows-try.sh for an upgrade's second build.
#
# Usage: tools/windows-package.sh STAGE HELPERS VERSION OUT [--sign CERTIFICATE.pfx]
set -euo pipefail
stage=$(realpath "$1")
helpers=$(realpath "$2")
version=$3
mkdir -p "$4"
out=$(realpath "$4")
cd "$(dirname "$0")/.."
root=$PWD
sign=()
if [ "${5:-}" = --sign ]; then
    export KOMPONENTY_SIGN_CERTIFICATE
    KOMPONENTY_SIGN_CERTIFICATE=$(realpath "${6:?--sign needs the certificate (.pfx)}")
    sign=(bash "$root/packaging/windows/sign.sh")
elif [ $# -ne 4 ]; then
    echo "usage: $0 STAGE HELPERS VERSION OUT [--sign CERTIFICATE.pfx]" >&2
    exit 2
fi
# The upgrade code of the MSI stays the same for ever; the setup program asks for it too.
upgrade_code='{6F0E5B5C-2C55-4B8E-9F1B-4B6C8A2F3D71}'

# Windows counts versions in four numbers, as the program's own resource does (cmake/WindowsVersion.cmake).
# Windows Installer keeps all four in the package (and shows them) but compares only the first three.
version4=$(cmake -DVERSION="$version" -P cmake/WindowsVersion.cmake)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$helpers/komponenty-folder-access.exe" "$helpers/komponenty-install-folder-check.dll" "$work/"
if [ ${#sign[@]} -gt 0 ]; then
    find "$stage" -type f \( -name '*.exe' -o -name '*.dll' \) -exec "${sign[@]}" {} +
    "${sign[@]}" "$work/komponenty-folder-access.exe" "$work/komponenty-install-folder-check.dll"
fi

# --- the setup program ----------------------------------------------------------------------------
setup=$out/komponenty-$version-setup.exe
# The installed files are recorded, so that the next version and the uninstaller remove exactly them,
# wherever the user put them: files first, then folders, the deepest first.
(
    cd "$stage"
    echo '    DeleteRegKey HKLM "${FILES_KEY}"'
    { find . -type f | sort; find . -mindepth 1 -type d | sort -r; } | sed 's|^\./||; s|/|\\|g' |
        awk '{ printf "    WriteRegStr HKLM \"${FILES_KEY}\" \"%d\" \"%s\"\n", NR, $0 }'
) >"$work/installed-files.nsh"
nsis_signing=()
[ ${#sign[@]} -eq 0 ] || nsis_signing=(-DSIGN="bash \"$root/packaging/windows/sign.sh\"")
# The licence page: the program's MIT licence, then Qt's notice, with Windows line ends.
cat LICENSE <(printf '\n\n') | sed 's/$/\r/' | cat - "$stage/licences/Qt-LGPL.txt" >"$work/licence-page.txt"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DVERSION4="$version4" -DSTAGE="$stage" -DOUTFILE="$setup" \
    -DROOT="$root" -DFILES="$work/installed-files.nsh" -DLICENCE="$work/licence-page.txt" \
    -DFOLDER_ACCESS="$work/komponenty-folder-access.exe" -DUPGRADE_CODE="$upgrade_code" "${nsis_signing[@]}" \
    packaging/windows/komponenty.nsi
chmod 0755 "$setup" # Wine starts only what is executable

# --- the Windows Installer package ----------------------------------------------------------------
msi=$out/komponenty-$version.msi
# wixl takes only paths relative to the folder it runs in (an absolute one fails, the output's with a crash).
ln -s "$stage" "$work/stage"
cp resources/icons/komponenty.ico packaging/windows/komponenty.wxs "$work/"
(cd "$stage" && find . -type f | sort | sed 's|^\./||') |
    wixl-heat --prefix '' --var var.StageDir --directory-ref INSTALLDIR --component-group InstalledFiles --win64 \
    >"$work/files.wxs"
(cd "$work" && wixl -a x64 -D Win64=yes -D Version="$version4" -D UpgradeCode="$upgrade_code" -D StageDir=stage \
    -D Icon=komponenty.ico -D FolderAccess=komponenty-folder-access.exe \
    -D FolderCheck=komponenty-install-folder-check.dll -o package.msi komponenty.wxs files.wxs)
# What wixl cannot write. Its database says no code page, which leaves Czech letters to the code page of
# whichever Windows reads it (and msibuild crashes on them): it is given Czech's, 1250, first.
printf '\r\n\r\n1250\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
queries=()
while IFS= read -r query; do
    queries+=(-q "$query")
done < <(sed "/^#/d; /^$/d; s/@VERSION@/$version4/g; s/@UPGRADE_CODE@/$upgrade_code/g" packaging/windows/komponenty-msi.sql)
msibuild "$work/package.msi" -i "$work/_ForceCodepage.idt" "${queries[@]}"
[ ${#sign[@]} -eq 0 ] || "${sign[@]}" "$work/package.msi"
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
