#!/usr/bin/env bash
# The release's source (git archive of a commit) is what every build script works from, as from a
# checkout: in the unpacked tarball, which has no git history, the scripts' list of the source's files
# (tools/chroot.sh's source_files: what they copy into a chroot, what the Debian package's upstream
# tarball holds) is the tarball's files, each once, and the version is read as in a checkout.
# In a checkout the tarball is made of HEAD; in an unpacked source (a Debian package's build) the
# source itself is the tree tried.
#   release_source_test.sh SOURCE_FOLDER
set -euo pipefail
source=$(realpath "${1:?usage: $0 SOURCE_FOLDER}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree=$scratch/komponenty
mkdir "$tree"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$source" archive HEAD | tar -C "$tree" -xf -
else
    (cd "$source" && find . -mindepth 1 \( -path './build*' -o -path './obj-*' -o -path ./debian \) -prune -o \
        \( -type f -o -type l \) -print0 | tar --null -T - -cf -) | tar -C "$tree" -xf -
fi
(cd "$tree" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort) >"$scratch/expected"
[ -s "$scratch/expected" ] || { echo "the source is empty" >&2; exit 1; }
# Some git higher up (an unpacked source in a folder of someone's checkout) must not answer for it.
export GIT_CEILING_DIRECTORIES=$scratch
(cd "$tree" && . tools/chroot.sh && source_files | tr '\0' '\n' | LC_ALL=C sort) >"$scratch/listed"
if ! diff -u "$scratch/expected" "$scratch/listed"; then
    echo "the unpacked source's files (-) are not what the scripts take for the source (+)" >&2
    exit 1
fi
version=$(bash "$tree/tools/version.sh")
[ "$version" = "$(bash "$source/tools/version.sh")" ] || { echo "the unpacked source's version is '$version'" >&2; exit 1; }
echo "$(wc -l <"$scratch/expected") files, version $version"
