#!/usr/bin/env bash
# The Debian source package (debian/) built as Debian builds one: the upstream tarball made by
# `git archive` of HEAD without debian/ (in an unpacked release source, of its files), the source package and its binary packages made from it by
# dpkg-buildpackage (the project's CMake build and its tests, debian/rules) in a clean chroot of the
# release that has only build-essential and the package's Build-Depends, then checked by lintian
# with --pedantic (the source, the .changes and every .deb; any tag fails). The results lie in
# build-debian/<release>/. Needs root; the chroots lie in ~/.cache/komponenty.
#
# Usage: tools/debian-package.sh [RELEASE]...   (bookworm and trixie unless named)
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tools/lib.sh
must_be_root "makes and enters a chroot"
. tools/chroot.sh

releases=("$@")
((${#releases[@]})) || releases=(bookworm trixie)
version=$(bash tools/version.sh)
revision=$(sed -n "1s/^komponenty ($version-\([0-9]*\)).*/\1/p" debian/changelog)
[ -n "$revision" ] || { echo "$0: debian/changelog's newest entry is not version $version" >&2; exit 1; }
source=komponenty-$version

for release in "${releases[@]}"; do
    chroot_dir=$(debian_chroot "$release" "debian-build-$release")
    chroot_mount "$chroot_dir"
    work=$chroot_dir/home/debian-build
    rm -rf "$work"
    mkdir -p "$work"
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git archive --prefix="$source/" HEAD -- . ':!debian' | gzip -9n >"$work/komponenty_$version.orig.tar.gz"
    else # an unpacked release source: the tarball of its files, made as git archive makes it
        source_files | grep -zv '^debian/' |
            tar --null -T - --transform "s|^|$source/|" --sort=name --owner=0 --group=0 --numeric-owner \
                --mtime="@$(dpkg-parsechangelog -STimestamp)" -cf - | gzip -9n >"$work/komponenty_$version.orig.tar.gz"
    fi
    tar -C "$work" -xzf "$work/komponenty_$version.orig.tar.gz"
    source_files | grep -z '^debian/' | tar --null -T - -cf - | tar -C "$work/$source" -xf -
    echo "Building komponenty $version-$revision on Debian $release"
    chroot_run "$chroot_dir" bash -c '
        set -euo pipefail
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends build-essential dpkg-dev lintian >/dev/null
        cd /home/debian-build
        apt-get build-dep -y -qq "./$1" >/dev/null
        (cd "$1" && dpkg-buildpackage -us -uc) >build.log 2>&1 || { tail -n 60 build.log; exit 1; }
        grep -E "tests passed|tests failed" build.log
        lintian --pedantic --fail-on error,warning,info,pedantic ./*.changes
    ' debian-package "$source"
    mkdir -p "build-debian/$release"
    rm -f "build-debian/$release"/*
    cp "$work"/*.dsc "$work"/*.tar.* "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$work"/build.log "build-debian/$release/"
    (cd "build-debian/$release" && sha256sum ./*.deb)
done
