#!/usr/bin/env bash
# Whether Debian packages built here install on another Debian release: in that release's chroot
# (tools/chroot.sh, brought up to date), with the package's architecture added, apt resolves each
# package's dependencies from that release's archive and installs it (then removes it again).
# Needs root.
#
# Usage: tools/installs-on.sh RELEASE PACKAGE.deb...   e.g. tools/installs-on.sh trixie build-arm64/komponenty_0.1_arm64.deb
set -euo pipefail
release=${1:?usage: $0 RELEASE PACKAGE.deb...}
shift
packages=()
for package in "$@"; do packages+=("$(realpath "$package")"); done
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tools/lib.sh
must_be_root "enters a chroot"

. tools/chroot.sh
chroot_dir=$(debian_chroot "$release" "$release")
chroot_mount "$chroot_dir"
in_chroot() { chroot_run "$chroot_dir" "$@"; }

status=0
for package in "${packages[@]}"; do
    arch=$(dpkg-deb -f "$package" Architecture)
    name=$(basename "$package")
    if ! in_chroot dpkg --print-foreign-architectures | grep -qx "$arch" && [ "$arch" != "$(in_chroot dpkg --print-architecture)" ]; then
        in_chroot dpkg --add-architecture "$arch"
    fi
    in_chroot apt-get update -qq
    cp "$package" "$chroot_dir/tmp/$name"
    if in_chroot apt-get install -y -qq --no-install-recommends "/tmp/$name" >"$chroot_dir/tmp/$name.log" 2>&1; then
        echo "$name installs on Debian $release: $(in_chroot dpkg-query -W -f='${Version} ${Status}' "komponenty:$arch")"
        in_chroot apt-get purge -y -qq --autoremove "komponenty:$arch" >/dev/null 2>&1
    else
        echo "$name does not install on Debian $release:" >&2
        grep -E 'Depends|E:' "$chroot_dir/tmp/$name.log" >&2 || tail -n 20 "$chroot_dir/tmp/$name.log" >&2
        status=1
    fi
    rm -f "$chroot_dir/tmp/$name" "$chroot_dir/tmp/$name.log"
done
exit "$status"
