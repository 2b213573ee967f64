# Debian chroots of another release for the project's scripts (tools/test-on.sh, tools/web.sh): made with
# debootstrap into the machine's cache (tools/lib.sh) once per machine, entered with the
# system's own folders mounted, which are unmounted again when the calling script ends. Needs root.
# Sourced:  . tools/chroot.sh; chroot_dir=$(debian_chroot trixie NAME); chroot_mount "$chroot_dir"
#           chroot_run "$chroot_dir" COMMAND...

# Makes the chroot cache/chroot-NAME of a Debian release if it is not there yet; prints its folder.
# A chroot is complete only when marked so after a successful bootstrap: a half-made one (a failed or
# killed debootstrap) is made again. Every step returns on failure itself: this runs inside $(…),
# where set -e does not hold, and the caller's assignment then fails.
debian_chroot() { # release, name
    local release=$1 name=$2
    local cache=$komponenty_cache
    local folder=$cache/chroot-$name mirror
    mirror=$(sed -n 's/^URIs: *\(http[^ ]*debian\/\?\)$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
    mirror=${mirror:-http://deb.debian.org/debian}
    [ "$(id -u)" -eq 0 ] || { echo "a chroot is made and entered as root" >&2; return 1; }
    bash tools/setup.sh debootstrap >&2 || return 1
    if [ ! -f "$folder/.komponenty-complete" ]; then
        mkdir -p "$cache" || return 1
        chroot_lock "$folder" || return 1
        if [ ! -f "$folder/.komponenty-complete" ]; then
            echo "Making a Debian $release chroot in $folder" >&2
            chroot_remove "$folder" || return 1
            debootstrap --variant=minbase "$release" "$folder" "$mirror" >"$cache/debootstrap-$name.log" ||
                { echo "debootstrap failed; its log: $cache/debootstrap-$name.log" >&2; return 1; }
            touch "$folder/.komponenty-complete" || return 1
        fi
    fi
    echo "$folder"
}

# Holds the chroot for this script until it ends: another script using it waits. (Each script's
# mounts are its own to undo, and a killed run's are undone by the next.)
chroot_lock() { # chroot folder
    local lock
    exec {lock}>"$1.lock" || return 1
    flock -n "$lock" || { echo "Waiting for another script that uses $1" >&2; flock "$lock"; }
}

# What is mounted in the chroot, deepest first.
chroot_mounted() { # chroot folder
    findmnt -rn -o TARGET | awk -v top="$1/" 'index($0 "/", top) == 1' | sort -r
}

# Removes a chroot: never while anything is mounted in it, and never beyond its own file system.
chroot_remove() { # chroot folder
    local path
    [ -e "$1" ] || return 0
    for path in $(chroot_mounted "$1"); do umount -l "$path" || true; done
    if [ -n "$(chroot_mounted "$1")" ]; then
        echo "$1 still has folders mounted in it; it is left as it is" >&2
        return 1
    fi
    rm -rf --one-file-system "$1"
}

chroot_mounts=()
chroot_unmount() {
    local i
    for ((i = ${#chroot_mounts[@]} - 1; i >= 0; i--)); do umount -l "${chroot_mounts[i]}" 2>/dev/null || true; done
    chroot_mounts=()
}

# Mounts the system's folders into the chroot until the script ends, after undoing what a killed run
# left mounted there, and finishes the package installation such a run left half done (apt refuses
# to install anything after an interrupted dpkg); the chroot gets the host's DNS.
chroot_mount() { # chroot folder
    local folder=$1 path
    chroot_lock "$folder"
    for path in $(chroot_mounted "$folder"); do umount -l "$path"; done
    trap chroot_unmount EXIT
    mount -t proc proc "$folder/proc" && chroot_mounts+=("$folder/proc")
    for path in /dev /dev/pts /sys; do
        mkdir -p "$folder$path"
        mount --bind "$path" "$folder$path"
        chroot_mounts+=("$folder$path")
    done
    mkdir -p "$folder/dev/shm"
    cp /etc/resolv.conf "$folder/etc/resolv.conf" 2>/dev/null || true
    chroot_run "$folder" dpkg --configure -a >/dev/null
}

# Runs a command in the chroot as root, with a clean environment of its own (nothing of the caller's
# reaches it) and apt asking nothing.
chroot_run() { # chroot folder, command...
    local folder=$1
    shift
    chroot "$folder" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}

# The source's files, NUL-separated: in a checkout what is in the work tree (tracked and new files,
# not what git ignores); in an unpacked release source, which has no git history, every file but the
# folders that builds and the page's drivers make (build*/, release/, node_modules/).
source_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done
    else
        find . -mindepth 1 \( -path './build*' -o -path ./release -o -path ./node_modules \) -prune -o \
            \( -type f -o -type l \) -printf '%P\0'
    fi
}

# A fresh copy of the source, as a checkout or the release's source would bring it, into a folder of
# the chroot; the build folders of earlier runs go with the old copy.
chroot_copy_work_tree() { # folder
    local copy=$1
    rm -rf "$copy"
    mkdir -p "$copy"
    source_files | tar --null -T - -cf - | tar -C "$copy" -xf -
}
