#!/usr/bin/env bash
# Runs ./test.sh on another Debian release, as a new user of that system would: in a chroot made with
# debootstrap (kept in the machine's cache, tools/lib.sh, and brought up to date on each run), from a
# fresh copy of this work tree, installing whatever test.sh needs. Needs root.
#
# Usage: tools/test-on.sh RELEASE [test.sh options]   e.g. tools/test-on.sh trixie --sanitize
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tools/lib.sh
release=${1:?usage: $0 RELEASE [test.sh options]}
shift
must_be_root "makes and enters a chroot"

. tools/chroot.sh
chroot_dir=$(debian_chroot "$release" "$release")
chroot_mount "$chroot_dir"

chroot_copy_work_tree "$chroot_dir/home/komponenty"

echo "Running ./test.sh $* on Debian $release"
chroot_run "$chroot_dir" bash -c 'apt-get update -qq && cd /home/komponenty && ./test.sh "$@"' test-on "$@"
