#!/usr/bin/env bash
# Signs Windows programs, libraries and MSI packages in place with Authenticode (osslsigncode), with
# the certificate in $KOMPONENTY_SIGN_CERTIFICATE (a .pfx) and its password in $KOMPONENTY_SIGN_PASSWORD
# (never on a command line, where every user of the machine could read it). A time-stamping server,
# which keeps a signature valid after the certificate expires, is asked only when named in
# $KOMPONENTY_SIGN_TIMESTAMP (an http address): these machines have no network.
# Called by tools/windows-package.sh, and by makensis for the uninstaller it writes.
#
# Usage: sign.sh FILE...
set -euo pipefail
certificate=${KOMPONENTY_SIGN_CERTIFICATE:?the certificate to sign with (.pfx)}
private=$(mktemp -d)
trap 'rm -rf "$private"' EXIT
(umask 077 && printf '%s' "${KOMPONENTY_SIGN_PASSWORD-}" >"$private/password")
timestamp=()
[ -z "${KOMPONENTY_SIGN_TIMESTAMP:-}" ] || timestamp=(-ts "$KOMPONENTY_SIGN_TIMESTAMP")
for file in "$@"; do
    osslsigncode sign -pkcs12 "$certificate" -readpass "$private/password" -h sha256 \
        -n "Komponenty" "${timestamp[@]}" -in "$file" -out "$private/signed" >/dev/null
    cat "$private/signed" >"$file"
    rm "$private/signed"
done
