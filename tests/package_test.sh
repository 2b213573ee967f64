#!/usr/bin/env bash
# Builds the Debian package from a finished build and checks what it installs, its launcher, its
# metadata, its manual page, and that lintian and appstreamcli find nothing to warn about. Then builds
# and packages the program again from a copy of the sources whose files are 0664, under umask 002 (a
# checkout on Ubuntu), and checks that the package's modes are still the standard ones.
set -euo pipefail
build_dir=$1
app_id=${2:?usage: $0 BUILD_FOLDER APP_ID}
source_dir=$(realpath "$(dirname "$0")/..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

as_root=()
[ "$(id -u)" -eq 0 ] && as_root=(--allow-root)
lintian_clean() {
    lintian "${as_root[@]}" --fail-on error,warning --info "$1" || { echo "lintian found errors or warnings in $1"; return 1; }
}

(cd "$build_dir" && cpack -G DEB -B "$work" >/dev/null)
package=$(ls "$work"/komponenty_*.deb)
dpkg-deb -c "$package" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"

expected=(
    /usr/bin/komponenty
    /usr/share/applications/$app_id.desktop
    /usr/share/metainfo/$app_id.metainfo.xml
    /usr/share/man/man1/komponenty.1.gz
    /usr/share/doc/komponenty/copyright
    /usr/share/doc/komponenty/changelog.gz
    /usr/share/lintian/overrides/komponenty
    /usr/share/icons/hicolor/16x16/apps/komponenty.png
    /usr/share/icons/hicolor/32x32/apps/komponenty.png
    /usr/share/icons/hicolor/scalable/apps/komponenty.svg
    /usr/share/komponenty/t16_zadani.txt
    /usr/share/komponenty/t16_label.txt
    /usr/share/komponenty/t16_edit.txt
    /usr/share/komponenty/t16_Butt.txt
    /usr/share/komponenty/t16_groupbox.txt
    /usr/share/komponenty/t16_RadioButton.txt
    /usr/share/komponenty/t16_checkbox.txt
    /usr/share/komponenty/t16_memo.txt
    /usr/share/komponenty/t16_Imag2.txt
    /usr/share/komponenty/t16_trackbar.txt
    /usr/share/komponenty/t16_spinedit.txt
)
status=0
for file in "${expected[@]}"; do
    grep -qx "$file" "$work/files" || { echo "missing from the package: $file"; status=1; }
done

depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6widgets6 fonts-liberation2; do
    [[ $depends == *"$needed"* ]] || { echo "Depends lacks $needed: $depends"; status=1; }
done
# Qt's private interfaces would tie the package to the one Qt version it was built with: it would not
# install on the next Debian release, whose Qt is newer.
[[ $depends != *qt6-base-*abi* ]] || { echo "Depends on Qt's private ABI: $depends"; status=1; }

dpkg-deb -x "$package" "$work/root"
desktop="$work/root/usr/share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || status=1
grep -qx 'Path=/usr/share/komponenty' "$desktop" || { echo "the launcher does not start in the data folder"; status=1; }
grep -qx 'Categories=Education;' "$desktop" || { echo "not in the Education menu"; status=1; }
grep -q '^Name\[cs\]=' "$desktop" && grep -q '^Comment\[cs\]=' "$desktop" || { echo "no Czech name or comment"; status=1; }

[[ $(dpkg-deb -f "$package" Recommends) == *qt6-wayland* ]] || { echo "qt6-wayland is not recommended"; status=1; }
[[ $(dpkg-deb -f "$package" Maintainer) != *@localhost* ]] || { echo "the maintainer's address is on localhost"; status=1; }
[[ $(dpkg-deb -f "$package" Description | wc -l) -ge 3 ]] || { echo "no extended description"; status=1; }
file "$work/root/usr/bin/komponenty" | grep -q ', stripped' || { echo "the program is not stripped"; status=1; }
readelf -d "$work/root/usr/bin/komponenty" | grep -q 'BIND_NOW' || { echo "the program does not bind at once"; status=1; }

man_page=$(MANWIDTH=80 man -l "$work/root/usr/share/man/man1/komponenty.1.gz" 2>&1)
[[ $man_page == *"cd /usr/share/komponenty && komponenty"* ]] || { echo "the manual page does not render: $man_page"; status=1; }

appstreamcli validate --no-net "$work/root/usr/share/metainfo/$app_id.metainfo.xml" || status=1
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    "$work/root/usr/share/metainfo/$app_id.metainfo.xml" || { echo "no launchable"; status=1; }

lintian_clean "$package" || status=1

# The same package from a group-writable tree, for the same architecture (a cross build's toolchain).
toolchain=$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
tree="$work/tree"
mkdir "$tree"
tar -C "$source_dir" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$tree" -xf -
find "$tree" -type f -exec chmod 0664 {} +
find "$tree" -type d -exec chmod 0775 {} +
(
    umask 002
    cmake -S "$tree" -B "$tree/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        ${toolchain:+"-DCMAKE_TOOLCHAIN_FILE=$toolchain"} >/dev/null
    cmake --build "$tree/build" --parallel "$(nproc)" >/dev/null
    cd "$tree/build" && cpack -G DEB -B "$work/umask002" >/dev/null
)
umask_package=$(ls "$work"/umask002/komponenty_*.deb)
odd_modes=$(dpkg-deb -c "$umask_package" | awk '$1 != "drwxr-xr-x" && $1 != "-rw-r--r--" && !($1 == "-rwxr-xr-x" && $6 == "./usr/bin/komponenty")')
[ -z "$odd_modes" ] || { echo "files of unusual mode in the package built under umask 002:"; echo "$odd_modes"; status=1; }
lintian_clean "$umask_package" || status=1

[ "$status" -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit "$status"
