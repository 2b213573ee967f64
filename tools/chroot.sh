# Debian chroots of another release for the project's scripts (tools/test-on.sh, tools/web.sh): made with
# debootstrap into $KOMPONENTY_CACHE (by default ~/.cache/komponenty) once per machine, entered with the
# system's own folders mounted, which are unmounted again when the calling script ends. Needs root.
# Sourced:  . tools/chroot.sh; chroot_dir=$(debian_chroot trixie NAME); chroot_mount "$chroot_dir"

# Makes the chroot cache/chroot-NAME of a Debian release if it is not there yet; prints its folder.
debian_chroot() { # release, name
    local release=$1 name=$2
    local cache=${KOMPONENTY_CACHE:-$HOME/.cache/komponenty}
    local folder=$cache/chroot-$name mirror
    mirror=$(sed -n 's/^URIs: *\(http[^ ]*debian\/\?\)$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
    mirror=${mirror:-http://deb.debian.org/debian}
    [ "$(id -u)" -eq 0 ] || { echo "a chroot is made and entered as root" >&2; return 1; }
    bash tools/setup.sh debootstrap >&2
    if [ ! -x "$folder/usr/bin/apt-get" ]; then
        echo "Making a Debian $release chroot in $folder" >&2
        rm -rf "$folder"
        mkdir -p "$cache"
        debootstrap --variant=minbase "$release" "$folder" "$mirror" >"$cache/debootstrap-$name.log"
    fi
    echo "$folder"
}

chroot_mounts=()
chroot_unmount() {
    local i
    for ((i = ${#chroot_mounts[@]} - 1; i >= 0; i--)); do umount -l "${chroot_mounts[i]}" 2>/dev/null || true; done
    chroot_mounts=()
}

# Mounts the system's folders into the chroot until the script ends; the chroot gets the host's DNS.
chroot_mount() { # chroot folder
    local folder=$1 path
    trap chroot_unmount EXIT
    mount -t proc proc "$folder/proc" && chroot_mounts+=("$folder/proc")
    for path in /dev /dev/pts /sys; do
        mkdir -p "$folder$path"
        mount --bind "$path" "$folder$path"
        chroot_mounts+=("$folder$path")
    done
    mkdir -p "$folder/dev/shm"
    cp /etc/resolv.conf "$folder/etc/resolv.conf" 2>/dev/null || true
}

# A fresh copy of what is in the work tree (tracked and new files, not what git ignores), as a checkout
# would bring it, into a folder of the chroot; the build folders of earlier runs go with the old copy.
chroot_copy_work_tree() { # folder
    local copy=$1
    rm -rf "$copy"
    mkdir -p "$copy"
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
        tar --null -T - -cf - | tar -C "$copy" -xf -
}
