# Debian's own source packages, for the scripts that build Qt from Debian's qt6-base (tools/windows.sh,
# tools/web.sh) and hand that source on beside what they built (tools/release.sh). Sourced.

# The .dsc of a source package's version, as apt-get source leaves it: without the version's epoch.
dsc_name() { # package, version
    echo "${1}_${2#*:}.dsc"
}

# The folder that apt-get source unpacks a source package's version into, in the folder it ran in:
# named by the upstream version, without the epoch and the Debian revision.
debian_source_folder() { # folder, package, version
    local upstream=${3#*:}
    echo "$1/$2-${upstream%-*}"
}

# The files a .dsc names, a line each with its SHA-256 sum, as sha256sum --check reads them.
dsc_files() { # .dsc
    sed -n '/^Checksums-Sha256:/,/^[^ ]/s/^ \([0-9a-f]\{64\}\) [0-9]* \(.*\)/\1  \2/p' "$1"
}

# deb-src entries made from a system's own deb entries (Debian 12's and 13's debian.sources, or an
# older sources.list, as debootstrap writes it), so that apt-get source finds the source; nothing
# when the system has some already. The caller brings apt's lists up to date.
enable_source_packages() { # the system's root ("" for this one), then what writes as root (sudo), if anything
    local root=$1
    shift
    local apt=$root/etc/apt list=$root/etc/apt/sources.list.d/komponenty-deb-src
    grep -qs -e '^deb-src ' -e '^Types:.*deb-src' "$apt/sources.list" "$apt"/sources.list.d/* && return 0
    if [ -f "$apt/sources.list.d/debian.sources" ]; then
        sed 's/^Types: deb$/Types: deb-src/' "$apt/sources.list.d/debian.sources" | "$@" tee "$list.sources" >/dev/null
    else
        grep -h '^deb ' "$apt/sources.list" | sed 's/^deb /deb-src /' | "$@" tee "$list.list" >/dev/null
    fi
}

# Copies a source as apt-get source left it in a folder (the .dsc and every file it names) into a folder
# of its own, each file checked against the .dsc's sums.
keep_source() { # folder, .dsc name, destination
    local folder=$1 dsc=$2 destination=$3 sums
    sums=$(dsc_files "$folder/$dsc")
    [ -n "$sums" ] || { echo "$folder/$dsc names no files" >&2; return 1; }
    rm -rf "$destination"
    mkdir -p "$destination"
    cp "$folder/$dsc" "$destination/"
    while read -r _ file; do cp "$folder/$file" "$destination/"; done <<<"$sums"
    (cd "$destination" && sha256sum --check --quiet <<<"$sums")
}
