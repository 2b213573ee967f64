#!/usr/bin/env bash
# The Debian source package (debian/) built as Debian builds one: the upstream tarball made by
# `git archive` of HEAD without debian/ (in an unpacked release source, of its files), the source
# package and its binary packages made from it by dpkg-buildpackage in a clean chroot of the release
# that has only build-essential and the package's Build-Depends, then checked by lintian with
# --pedantic (the source, the .changes and every .deb; any tag fails).
#
# For each release: amd64 with the project's test suite (debian/rules), then arm64 and armhf
# cross-built there with Debian's cross-build support (dpkg-buildpackage --host-arch, the build profiles
# cross and nocheck: the ARM tests run under qemu in tools/cross.sh, not in a package build). Each
# release's packages carry it in their version (0.1-1+deb12, 0.1-1+deb13): a suite's packages are built
# against that release's libraries (Debian 13's armhf ones have a 64-bit time_t, for one), so the two
# suites of the repository never hold two different files of one name, and an upgrade from Debian 12 to
# 13 takes the newer build. The entry that says so is added to the build's copy of debian/changelog a
# second after the newest entry, so the packages' timestamps (SOURCE_DATE_EPOCH) still come from the
# changelog alone.
#
# The results lie in build-debian/<release>/. Needs root; the chroots lie in the machine's cache
# (tools/lib.sh).
#
# Usage: tools/debian-package.sh [--native-only] [RELEASE]...   (bookworm and trixie unless named)
#   --native-only  builds amd64 only
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tools/lib.sh
must_be_root "makes and enters a chroot"
. tools/chroot.sh

cross_archs=(arm64 armhf)
releases=()
for argument; do
    case "$argument" in
        --native-only) cross_archs=() ;;
        -*) echo "usage: $0 [--native-only] [RELEASE]..." >&2; exit 2 ;;
        *) releases+=("$argument") ;;
    esac
done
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
    else # an unpacked release source: the tarball of its files, made as git archive makes it (their
         # times are the release commit's, as the release's tarball gave them: the packages come out the same)
        source_files | grep -zv '^debian/' |
            tar --null -T - --transform "s|^|$source/|" --sort=name --owner=0 --group=0 --numeric-owner \
                -cf - | gzip -9n >"$work/komponenty_$version.orig.tar.gz"
    fi
    tar -C "$work" -xzf "$work/komponenty_$version.orig.tar.gz"
    source_files | grep -z '^debian/' | tar --null -T - -cf - | tar -C "$work/$source" -xf -

    release_number=$(cut -d. -f1 "$chroot_dir/etc/debian_version")
    package_version=$version-$revision+deb$release_number
    {
        printf 'komponenty (%s) %s; urgency=medium\n\n' "$package_version" "$release"
        printf '  * Built for Debian %s.\n\n' "$release_number"
        printf ' -- %s  %s\n\n' "$(dpkg-parsechangelog -l debian/changelog -SMaintainer)" \
            "$(date -u -R -d "@$(($(dpkg-parsechangelog -l debian/changelog -STimestamp) + 1))")"
        cat debian/changelog
    } >"$work/$source/debian/changelog"

    echo "Building komponenty $package_version on Debian $release: amd64${cross_archs[*]:+ and, cross-built, ${cross_archs[*]}}"
    chroot_run "$chroot_dir" bash -c '
        set -euo pipefail
        source=$1
        shift
        for arch; do dpkg --add-architecture "$arch"; done
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends build-essential dpkg-dev lintian >/dev/null
        cd /home/debian-build
        apt-get build-dep -y -qq "./$source" >/dev/null
        (cd "$source" && dpkg-buildpackage -us -uc) >build.log 2>&1 || { tail -n 60 build.log; exit 1; }
        grep -E "tests passed|tests failed" build.log
        lintian --pedantic --fail-on error,warning,info,pedantic ./*_amd64.changes
        for arch; do
            apt-get install -y -qq --no-install-recommends "crossbuild-essential-$arch" >/dev/null
            apt-get build-dep -y -qq --host-architecture "$arch" -P cross,nocheck "./$source" >/dev/null
            (cd "$source" && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage --host-arch "$arch" --build-profiles=cross,nocheck -B -us -uc) \
                >"build-$arch.log" 2>&1 || { tail -n 60 "build-$arch.log"; exit 1; }
            lintian --pedantic --fail-on error,warning,info,pedantic ./*_"$arch".changes
        done
    ' debian-package "$source" "${cross_archs[@]}"
    mkdir -p "build-debian/$release"
    rm -f "build-debian/$release"/*
    cp "$work"/*.dsc "$work"/*.tar.* "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$work"/build*.log "build-debian/$release/"
    (cd "build-debian/$release" && sha256sum ./*.deb)
done
