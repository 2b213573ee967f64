#!/usr/bin/env bash
# Installs what building and testing komponenty needs, when it is missing.
# Run by run.sh, test.sh and the scripts in tools/ and bench/; extra Debian packages may be passed as arguments.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

needed_packages=(cmake g++ make qt6-base-dev qt6-base-private-dev libgl-dev fonts-dejavu-core fonts-liberation2 dpkg-dev desktop-file-utils "$@")

missing_packages() {
    local pkg
    for pkg in "${needed_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
    done
}

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
    echo "This script installs its packages on Debian or Ubuntu only." >&2
    echo "Install these yourself, then run it again: ${needed_packages[*]}" >&2
    exit 1
fi

mapfile -t missing < <(missing_packages)
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    [ "$(id -u)" -eq 0 ] || command -v sudo >/dev/null 2>&1 || { echo "Not root and no sudo: install ${missing[*]}" >&2; exit 1; }
    # Another of the project's scripts may be installing at the same time: wait for its lock.
    apt_get=(as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
    "${apt_get[@]}" update -qq
    "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
