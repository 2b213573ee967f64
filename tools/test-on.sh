#!/usr/bin/env bash
# Runs ./test.sh on another Debian release, as a new user of that system would: in a chroot made with
# debootstrap (cached in $KOMPONENTY_CACHE, by default ~/.cache/komponenty, and brought up to date on
# each run), from a fresh copy of this work tree, installing whatever test.sh needs. Needs root.
#
# Usage: tools/test-on.sh RELEASE [test.sh options]   e.g. tools/test-on.sh trixie --sanitize
set -euo pipefail
cd "$(dirname "$0")/.."
release=${1:?usage: $0 RELEASE [test.sh options]}
shift
[ "$(id -u)" -eq 0 ] || { echo "$0 makes and enters a chroot: run it as root" >&2; exit 1; }

cache=${KOMPONENTY_CACHE:-$HOME/.cache/komponenty}
chroot_dir=$cache/chroot-$release
mirror=$(sed -n 's/^URIs: *\(http[^ ]*debian\/\?\)$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
mirror=${mirror:-http://deb.debian.org/debian}

bash tools/setup.sh debootstrap
if [ ! -x "$chroot_dir/usr/bin/apt-get" ]; then
    echo "Making a Debian $release chroot in $chroot_dir"
    rm -rf "$chroot_dir"
    debootstrap --variant=minbase "$release" "$chroot_dir" "$mirror" >"$cache/debootstrap-$release.log"
fi

mounts=()
cleanup() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
bind() { # host path, chroot path
    mkdir -p "$2"
    mount --bind "$1" "$2"
    mounts+=("$2")
}
mount -t proc proc "$chroot_dir/proc" && mounts+=("$chroot_dir/proc")
bind /dev "$chroot_dir/dev"
bind /dev/pts "$chroot_dir/dev/pts"
bind /sys "$chroot_dir/sys"
mkdir -p "$chroot_dir/dev/shm"
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf" 2>/dev/null || true

# A fresh copy of what is in the work tree (tracked and new files, not what git ignores), as a
# checkout would bring it; the build folders of earlier runs go with the old copy.
copy=$chroot_dir/home/komponenty
rm -rf "$copy"
mkdir -p "$copy"
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf - | tar -C "$copy" -xf -

echo "Running ./test.sh $* on Debian $release"
chroot "$chroot_dir" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    bash -c 'apt-get update -qq && cd /home/komponenty && ./test.sh "$@"' test-on "$@"
