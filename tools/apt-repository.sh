#!/usr/bin/env bash
# The project's apt repository: a folder of static files that a school's web server serves (beside the
# page, say), which each of its Linux computers and Raspberry Pis adds once (docs/installing.md) and
# from then on takes every new version from, with the rest of its updates.
#
# Adds the Debian packages that tools/debian-package.sh left for each release (build-debian/<release>/:
# the source package and the binary packages of amd64, arm64 and armhf) to that release's suite, then
# writes the suites' indices again over everything the pool holds: every version ever added stays
# listed, so an older one stays installable by its version. A file once published never changes (the
# computers that have its checksum would refuse it): a build with a version already in the pool must
# be the same bytes, or be given a new version.
#
# Made with apt's own archive tool (apt-ftparchive: indices and Release) and Debian's
# appstream-generator, which reads the repository as a software centre's catalogue is made for Debian's
# own archive: the AppStream data (DEP-11: Components-<arch>.yml.gz and the icons' tarballs in
# dists/<suite>/main/dep11/) through which GNOME Software and KDE Discover show the program with its
# Czech name, summary, icon and category. Each suite's Release is signed (InRelease, Release.gpg).
#
# The signing key: $KOMPONENTY_APT_KEY names a file outside the work tree with the OpenPGP secret key
# (armored or not); its passphrase, where it has one, comes from $KOMPONENTY_APT_KEY_PASSPHRASE, never
# from the command line.
#
# Beside dists/ and pool/ the repository holds what a computer needs to add it: the public key as a
# keyring (komponenty-archive-keyring.pgp) and for each suite a source entry for
# /etc/apt/sources.list.d/ (komponenty-<suite>.sources, deb822, with the key in its Signed-By: the one
# file to put on a computer).
#
# Usage: tools/apt-repository.sh [--repository DIR] [--url URL] [--valid-for DAYS] FOLDER...
#        tools/apt-repository.sh --check-key
#   FOLDER         one release's packages, named after it (build-debian/bookworm, build-debian/trixie)
#   --check-key    only checks that the signing key signs (with its passphrase), and changes nothing
#   --repository   the repository's folder, made if missing (release/apt unless given)
#   --url          where the computers find it, written into the source entries
#                  (https://example.org/komponenty/apt unless given: a placeholder, as the homepage is)
#   --valid-for    the Releases carry a Valid-Until that many days after they were made, and apt
#                  refuses them after it: for a repository that is signed again before then (without it,
#                  none: a school's copy that nobody signs again keeps working between releases)
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
root=$PWD
. tools/lib.sh
shopt -s nullglob

usage="usage: $0 [--repository DIR] [--url URL] [--valid-for DAYS] FOLDER... | --check-key"
repository=release/apt url=https://example.org/komponenty/apt valid_for="" folders=() check_key=false
while (($#)); do
    case "$1" in
        --check-key) check_key=true ;;
        --repository) repository=${2:?$usage}; shift ;;
        --url) url=${2:?$usage}; shift ;;
        --valid-for) valid_for=${2:?$usage}; [[ "$valid_for" =~ ^[1-9][0-9]*$ ]] || { echo "$usage" >&2; exit 2; }; shift ;;
        -*) echo "$usage" >&2; exit 2 ;;
        *) folders+=("$(realpath "$1")") ;;
    esac
    shift
done
$check_key || ((${#folders[@]})) || { echo "$usage" >&2; exit 2; }
architectures=(amd64 arm64 armhf)
bash tools/setup.sh apt-utils gnupg appstream-generator xz-utils

key=${KOMPONENTY_APT_KEY:-}
[ -n "$key" ] && [ -r "$key" ] ||
    { echo "$0: \$KOMPONENTY_APT_KEY must name a readable file with the repository's secret key" >&2; exit 1; }
key=$(realpath "$key")
case "$key/" in
    "$root"/*) echo "$0: the secret key $key lies in the work tree; keep it outside" >&2; exit 1 ;;
esac

export GNUPGHOME
GNUPGHOME=$(mktemp -d)
workspace=$(mktemp -d)
trap 'gpgconf --kill all 2>/dev/null || true; rm -rf "$GNUPGHOME" "$workspace"' EXIT
# gpg with the key's passphrase, where it has one, handed over on a descriptor of its own.
keyed_gpg() {
    gpg --batch --pinentry-mode loopback --passphrase-fd 3 "$@" 3< <(printf '%s' "${KOMPONENTY_APT_KEY_PASSPHRASE:-}")
}
keyed_gpg --quiet --import "$key"
mapfile -t fingerprints < <(gpg --batch --with-colons --list-secret-keys | awk -F: '$1 == "sec" { getline; print $10 }')
((${#fingerprints[@]} == 1)) ||
    { echo "$0: $key holds ${#fingerprints[@]} secret keys; the repository is signed by one" >&2; exit 1; }
fingerprint=${fingerprints[0]}
if $check_key; then
    echo "a check of the repository's key" | keyed_gpg --local-user "$fingerprint" --clearsign >/dev/null 2>&1 ||
        { echo "$0: the key $fingerprint in $key does not sign (is \$KOMPONENTY_APT_KEY_PASSPHRASE its passphrase?)" >&2; exit 1; }
    echo "The repository's key $fingerprint signs"
    exit 0
fi
mkdir -p "$repository"
repository=$(realpath "$repository")

# The pool: each suite's files in a folder of their own (every release's build has a version of its
# own, and a suite lists only what was built for it). Every file is checked before any is copied.
publish=()
for folder in "${folders[@]}"; do
    suite=$(basename "$folder")
    [[ "$suite" =~ ^[a-z][a-z0-9-]*$ ]] || { echo "$0: $folder is not named after a Debian release" >&2; exit 1; }
    pool=pool/$suite/main/k/komponenty
    # (Not the debug symbols' packages: Debian serves those from an archive of their own.)
    files=("$folder"/komponenty_*.deb "$folder"/*.dsc)
    for dsc in "$folder"/*.dsc; do
        mapfile -t -O "${#files[@]}" files < <(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]* [0-9]* \(.*\)/\1/p' "$dsc" |
            sed "s|^|$folder/|")
    done
    ((${#files[@]})) || { echo "$0: $folder has no packages" >&2; exit 1; }
    for file in "${files[@]}"; do
        [ -f "$file" ] || { echo "$0: $file is missing" >&2; exit 1; }
        published=$repository/$pool/$(basename "$file")
        if [ -e "$published" ]; then
            cmp -s "$file" "$published" ||
                { echo "$0: $pool/$(basename "$file") is published already with other bytes; give the build a new version" >&2; exit 1; }
        else
            publish+=("$file" "$published")
        fi
    done
done
for ((i = 0; i < ${#publish[@]}; i += 2)); do
    mkdir -p "$(dirname "${publish[i + 1]}")"
    cp "${publish[i]}" "${publish[i + 1]}.new"
    mv "${publish[i + 1]}.new" "${publish[i + 1]}"
done
mapfile -t suites < <(cd "$repository/pool" && printf '%s\n' */ | tr -d /) # those added before too

# Every index written compressed as well; apt takes the smallest it knows.
compress() { # file
    gzip -9nc "$1" >"$1.gz"
    xz -9c "$1" >"$1.xz"
}

cd "$repository"
for suite in "${suites[@]}"; do
    dist=dists/$suite
    rm -rf "$dist"
    for arch in "${architectures[@]}"; do
        mkdir -p "$dist/main/binary-$arch"
        apt-ftparchive -qq --arch "$arch" packages "pool/$suite" >"$dist/main/binary-$arch/Packages"
        compress "$dist/main/binary-$arch/Packages"
    done
    mkdir -p "$dist/main/source"
    apt-ftparchive -qq sources "pool/$suite" >"$dist/main/source/Sources"
    compress "$dist/main/source/Sources"

    # The catalogue, made by Debian's generator from the indices and packages just written: one run for
    # each architecture (in one run for several, this generator gives the program to the first alone),
    # whose data must name the program, or a software centre there would not show it. The icons are
    # the same in each: the first run's are taken.
    mkdir -p "$dist/main/dep11"
    for arch in "${architectures[@]}"; do
        generator=$workspace/appstream-$suite-$arch
        mkdir -p "$generator"
        cat >"$generator/asgen-config.json" <<EOF
{
  "ProjectName": "komponenty",
  "ArchiveRoot": "$repository",
  "Backend": "debian",
  "Features": { "noDownloads": true, "metadataTimestamps": false, "optimizePNGSize": false,
                "immutableSuites": false, "processFonts": false, "processGStreamer": false },
  "Suites": { "$suite": { "sections": ["main"], "architectures": ["$arch"] } },
  "Icons": { "48x48": { "cached": true, "remote": false }, "64x64": { "cached": true, "remote": false },
             "128x128": { "cached": true, "remote": false } }
}
EOF
        appstream-generator run "$suite" -w "$generator" >"$generator/run.log" 2>&1 ||
            { cat "$generator/run.log" >&2; exit 1; }
        exported=$generator/export/data/$suite/main
        zgrep -q '^Package: komponenty$' "$exported/Components-$arch.yml.gz" || {
            echo "$0: the AppStream data of $suite/$arch does not name the program; the generator's hints:" >&2
            zcat "$generator/export/hints/$suite/main/Hints-$arch.json.gz" >&2
            exit 1
        }
        cp "$exported/Components-$arch.yml.gz" "$dist/main/dep11/"
        [ "$arch" != "${architectures[0]}" ] || cp "$exported"/icons-{48x48,64x64,128x128}.tar.gz "$dist/main/dep11/"
    done
    # apt takes an index only where the Release names it uncompressed too (it checks what it unpacked).
    for file in "$dist/main/dep11"/*.gz; do gunzip -kf "$file"; done

    release_fields=(Origin=komponenty Label=komponenty "Suite=$suite" "Codename=$suite" Components=main
        "Architectures=${architectures[*]}" "Description=komponenty for Debian $suite")
    [ -z "$valid_for" ] || release_fields+=("ValidTime=$((valid_for * 86400))") # (Valid-Until: the seconds after now)
    options=()
    for field in "${release_fields[@]}"; do options+=(-o "APT::FTPArchive::Release::$field"); done
    apt-ftparchive "${options[@]}" release "$dist" >"$workspace/Release"
    mv "$workspace/Release" "$dist/Release"
    keyed_gpg --yes --local-user "$fingerprint" --digest-algo SHA512 --clearsign -o "$dist/InRelease" "$dist/Release"
    keyed_gpg --yes --local-user "$fingerprint" --digest-algo SHA512 --armor --detach-sign -o "$dist/Release.gpg" "$dist/Release"
done

# What a computer needs to add it, and a check that the keyring verifies what was signed.
gpg --batch --export "$fingerprint" >komponenty-archive-keyring.pgp
for suite in "${suites[@]}"; do
    {
        printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By:\n' "$url" "$suite"
        gpg --batch --export --armor "$fingerprint" | sed 's/^$/./; s/^/ /'
    } >"komponenty-$suite.sources"
    gpgv --quiet --keyring "$repository/komponenty-archive-keyring.pgp" "dists/$suite/InRelease" 2>/dev/null ||
        { echo "$0: dists/$suite/InRelease does not verify with the keyring" >&2; exit 1; }
done
echo "The repository in $repository, signed by $fingerprint:"
for suite in "${suites[@]}"; do
    for arch in "${architectures[@]}"; do
        printf '  %s %s: %s\n' "$suite" "$arch" \
            "$(sed -n 's/^Version: //p' "dists/$suite/main/binary-$arch/Packages" | sort -V | paste -sd ' ')"
    done
done
