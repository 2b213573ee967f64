#!/usr/bin/env bash
# Builds the Debian package from a finished build and checks what it installs and its launcher.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build_dir" && cpack -G DEB -B "$work" >/dev/null)
package=$(ls "$work"/komponenty_*.deb)
dpkg-deb -c "$package" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"

expected=(
    /usr/bin/komponenty
    /usr/share/applications/komponenty.desktop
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

dpkg-deb -x "$package" "$work/root"
desktop="$work/root/usr/share/applications/komponenty.desktop"
desktop-file-validate "$desktop" || status=1
grep -qx 'Path=/usr/share/komponenty' "$desktop" || { echo "the launcher does not start in the data folder"; status=1; }
grep -qx 'Categories=Education;' "$desktop" || { echo "not in the Education menu"; status=1; }
grep -q '^Name\[cs\]=' "$desktop" && grep -q '^Comment\[cs\]=' "$desktop" || { echo "no Czech name or comment"; status=1; }

[ "$status" -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit "$status"
