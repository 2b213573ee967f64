#!/usr/bin/env bash
# The apt repository tried as a school's computer meets it: in clean chroots of Debian 12 and 13
# (amd64; arm64 and armhf with apt's --simulate), the repository served over HTTP on loopback as a
# school's web server serves its folder, signed with a throwaway key made here.
#
#  - the source entry put in place, apt-get update verifies the repository, apt-get install komponenty
#    installs it with its dependencies from Debian's archive, and the program starts;
#  - with Debian's appstream package, the repository's catalogue names the program with its Czech
#    summary and its icon (appstreamcli search and dump);
#  - a newer version added: unattended-upgrades, told of the repository's origin, takes it with no one
#    at the computer; on another computer the older one installs by its version and apt-get upgrade
#    takes the newer;
#  - a repository whose InRelease was changed by a byte, or that another key signed, or that is past
#    its Valid-Until: apt-get update refuses it with apt's own message, and nothing is installed.
#
# The newer version is the build repacked under a higher version (a package's version is all apt
# compares). Needs root and the packages of tools/debian-package.sh in build-debian/<release>/.
#
# Usage: tools/apt-repository-try.sh [RELEASE]...   (bookworm and trixie unless named)
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tools/lib.sh
must_be_root "makes and enters chroots"
. tools/chroot.sh
bash tools/setup.sh gnupg python3 faketime
releases=("$@")
((${#releases[@]})) || releases=(bookworm trixie)

scratch=$(mktemp -d /var/tmp/komponenty-apt-try.XXXXXX)
server=""
cleanup() {
    chroot_unmount
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    GNUPGHOME=$scratch/gnupg gpgconf --kill all 2>/dev/null || true
    for folder in "$scratch"/computer-*; do chroot_remove "$folder" || true; done
    rm -rf --one-file-system "$scratch"
}
trap cleanup EXIT
failures=0
step() { echo "== $*"; }
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# Two throwaway keys: the repository's, and another that a forged repository is signed with; made three
# days ago, so that a repository can be signed two days ago, valid for one.
make_key() { # name, file
    GNUPGHOME=$scratch/gnupg faketime -f -3d gpg --batch --quiet --pinentry-mode loopback --passphrase '' \
        --quick-generate-key "$1 <apt@komponenty.example>" ed25519 sign 10d
    GNUPGHOME=$scratch/gnupg gpg --batch --armor --export-secret-keys "$1" >"$2"
}
mkdir -m 700 "$scratch/gnupg"
make_key "komponenty repository (test)" "$scratch/key.asc"
make_key "someone else (test)" "$scratch/other-key.asc"

# The served folder: the repository and its spoiled copies, one beside the other.
mkdir -p "$scratch/served"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$scratch/served" "$port" >"$scratch/server.log" 2>&1 &
server=$!
address=http://127.0.0.1:$port
repository() { # folder under served/, key, tools/apt-repository.sh's options and folders...
    local folder=$1 key=$2
    shift 2
    KOMPONENTY_APT_KEY=$key bash tools/apt-repository.sh --repository "$scratch/served/$folder" --url "$address/good" "$@" >/dev/null
}

# The newer version: each release's packages repacked as <version>u1.
newer_packages() { # release folder, target folder
    local package unpacked version
    mkdir -p "$2"
    for package in "$1"/komponenty_*.deb; do
        unpacked=$scratch/unpacked
        rm -rf "$unpacked"
        dpkg-deb -R "$package" "$unpacked"
        version=$(sed -n 's/^Version: //p' "$unpacked/DEBIAN/control")u1
        sed -i "s/^Version: .*/Version: $version/" "$unpacked/DEBIAN/control"
        dpkg-deb --root-owner-group -Zxz -b "$unpacked" "$2/" >/dev/null
    done
    ls "$2"/*.deb >/dev/null
}

# A computer: a copy of a clean chroot of the release, with the repository's source entry (pointed at
# one of the served folders) in place; its folder in $computer.
computer() { # name, release, served folder
    computer=$scratch/computer-$1
    cp -a "$base" "$computer"
    rm -f "$computer/.komponenty-complete"
    chroot_mount "$computer"
    trap cleanup EXIT # (chroot_mount's own trap undoes only its mounts)
    sed "s|^URIs: .*|URIs: $address/$3|" "$scratch/served/good/komponenty-$2.sources" >"$computer/etc/apt/sources.list.d/komponenty.sources"
}
installed_version() { # computer folder
    chroot_run "$1" dpkg-query -W -f='${Status} ${Version}' komponenty 2>/dev/null | sed -n 's/^install ok installed //p'
}

for release in "${releases[@]}"; do
    [ -d "build-debian/$release" ] || { echo "$0: build-debian/$release is missing: tools/debian-package.sh $release" >&2; exit 1; }
    base=$(debian_chroot "$release" "apt-try-$release")
    chroot_mount "$base"
    trap cleanup EXIT
    chroot_run "$base" apt-get update -qq
    chroot_unmount
    package=$(ls "build-debian/$release"/komponenty_*_amd64.deb)
    old=$(dpkg-deb -f "$package" Version)
    # The program's AppStream id and Czech summary, as its package's metainfo gives them.
    app_id=$(dpkg-deb -c "$package" | sed -n 's|.*/usr/share/metainfo/\(.*\)\.metainfo\.xml$|\1|p')
    summary=$(dpkg-deb --fsys-tarfile "$package" | tar -xOf - "./usr/share/metainfo/$app_id.metainfo.xml" |
        sed -n 's|.*<summary xml:lang="cs">\(.*\)</summary>.*|\1|p')
    [ -n "$app_id" ] && [ -n "$summary" ] || { echo "$0: $package has no metainfo with a Czech summary" >&2; exit 1; }
    new=${old}u1
    rm -rf "${scratch:?}/served"/*
    repository good "$scratch/key.asc" "build-debian/$release"

    step "Debian $release: the repository added, komponenty $old installed with its dependencies"
    computer "a-$release" "$release" good
    a=$computer
    log=$(chroot_run "$a" apt-get update 2>&1) || fail "$release: apt-get update: $log"
    if grep -E '^(W|E): ' <<<"$log"; then fail "$release: apt-get update warned or failed"; fi
    chroot_run "$a" apt-get install -y -q komponenty >"$scratch/install.log" 2>&1 ||
        { cat "$scratch/install.log"; fail "$release: apt-get install komponenty"; }
    [ "$(installed_version "$a")" = "$old" ] || fail "$release: installed '$(installed_version "$a")', not $old"
    status=0
    chroot_run "$a" env QT_QPA_PLATFORM=offscreen timeout 5 komponenty >/dev/null 2>&1 || status=$?
    [ "$status" -eq 124 ] || fail "$release: the installed program ended (status $status) before 5 s"
    for arch in arm64 armhf; do
        chroot_run "$a" dpkg --add-architecture "$arch"
    done
    chroot_run "$a" apt-get update -qq
    for arch in arm64 armhf; do
        chroot_run "$a" apt-get install --simulate -q "komponenty:$arch" >"$scratch/simulate.log" 2>&1 &&
            grep -q "^Inst komponenty:$arch ($old " "$scratch/simulate.log" ||
            { cat "$scratch/simulate.log"; fail "$release: apt-get install --simulate komponenty:$arch"; }
    done

    step "Debian $release: the software catalogue from the repository's AppStream data"
    # (apt-config-icons: what GNOME Software and KDE Discover bring to fetch the catalogue's icons.)
    chroot_run "$a" apt-get install -y -q appstream apt-config-icons >/dev/null 2>&1 || fail "$release: apt-get install appstream"
    chroot_run "$a" apt-get update -qq
    chroot_run "$a" appstreamcli refresh-cache --force >/dev/null 2>&1 || true
    search=$(chroot_run "$a" appstreamcli search komponenty 2>&1) || true
    grep -qF "$app_id" <<<"$search" || { echo "$search"; fail "$release: appstreamcli search komponenty"; }
    details=$(chroot_run "$a" env LANGUAGE=cs appstreamcli dump "$app_id" 2>&1) || true
    grep -qF "$summary" <<<"$details" || { echo "$details"; fail "$release: the catalogue lacks the Czech summary \"$summary\""; }
    icons=$(chroot_run "$a" find /var/lib/app-info/icons /var/lib/swcatalog/icons -name '*komponenty*.png' 2>/dev/null || true)
    [ -n "$icons" ] || fail "$release: no icon of the program in the catalogue's cache"

    step "Debian $release: komponenty $new added; unattended-upgrades takes it with no one at the computer"
    newer_packages "build-debian/$release" "$scratch/newer/$release"
    repository good "$scratch/key.asc" "$scratch/newer/$release"
    chroot_run "$a" apt-get install -y -q unattended-upgrades >/dev/null 2>&1 || fail "$release: apt-get install unattended-upgrades"
    printf 'Unattended-Upgrade::Origins-Pattern { "origin=komponenty"; };\n' >"$a/etc/apt/apt.conf.d/51komponenty"
    chroot_run "$a" apt-get update -qq
    chroot_run "$a" unattended-upgrade -v >"$scratch/unattended.log" 2>&1 || { cat "$scratch/unattended.log"; fail "$release: unattended-upgrade"; }
    [ "$(installed_version "$a")" = "$new" ] ||
        { cat "$scratch/unattended.log"; fail "$release: unattended-upgrade left '$(installed_version "$a")', not $new"; }

    step "Debian $release: the older version installed by its version, then apt-get upgrade takes $new"
    computer "b-$release" "$release" good
    b=$computer
    chroot_run "$b" apt-get update -qq
    chroot_run "$b" apt-get install -y -q "komponenty=$old" >/dev/null 2>&1 || fail "$release: apt-get install komponenty=$old"
    [ "$(installed_version "$b")" = "$old" ] || fail "$release: komponenty=$old installed '$(installed_version "$b")'"
    chroot_run "$b" apt-get upgrade -y -q >/dev/null 2>&1 || fail "$release: apt-get upgrade"
    [ "$(installed_version "$b")" = "$new" ] || fail "$release: apt-get upgrade left '$(installed_version "$b")', not $new"

    # The spoiled copies: one byte of InRelease changed; the same packages signed by another key; and a
    # repository whose Valid-Until has passed.
    cp -a "$scratch/served/good" "$scratch/served/changed"
    sed -i '0,/^Label: komponenty$/s//Label: komponentY/' "$scratch/served/changed/dists/$release/InRelease"
    cmp -s "$scratch/served/good/dists/$release/InRelease" "$scratch/served/changed/dists/$release/InRelease" &&
        fail "$release: the changed InRelease is not changed"
    repository other-key "$scratch/other-key.asc" "build-debian/$release"
    KOMPONENTY_APT_KEY=$scratch/key.asc faketime -f -2d bash tools/apt-repository.sh --repository "$scratch/served/expired" \
        --url "$address/good" --valid-for 1 "build-debian/$release" >/dev/null # signed two days ago, valid for one
    # apt's words: Debian 12's apt checks signatures with gpgv, Debian 13's with Sequoia's sqv.
    for case in "changed:BADSIG|has been manipulated" "other-key:NO_PUBKEY|Missing key" "expired:is expired"; do
        served=${case%%:*} message=${case#*:}
        step "Debian $release: apt-get update refuses the repository ($served)"
        computer "$served-$release" "$release" "$served"
        c=$computer
        log=$(chroot_run "$c" apt-get update 2>&1) && fail "$release: apt-get update took the $served repository"
        echo "$log" | grep -E '^(W|E): ' | sed 's/^/   apt: /'
        grep -qE "$message" <<<"$log" || fail "$release: apt-get update of the $served repository did not say \"$message\""
        chroot_run "$c" apt-get install -y -q komponenty >/dev/null 2>&1 && fail "$release: komponenty installed from the $served repository"
        [ -z "$(installed_version "$c")" ] || fail "$release: komponenty is installed from the $served repository"
    done
    chroot_unmount
    for folder in "$scratch"/computer-*; do chroot_remove "$folder"; done
done

if ((failures)); then
    echo "$failures step(s) failed" >&2
    exit 1
fi
echo "The repository held in every step on ${releases[*]}"
