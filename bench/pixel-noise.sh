# The pixel noise's rate as the screen shows it, for bench/idle.sh and tools/windows-try.sh: the
# coloured pixels of its picture (tools/window-places.txt: noise-picture, but for the corner with its
# label) counted twice, some seconds apart. Each tick colours one pixel picked at random, so n
# coloured pixels of N mean that -N ln(1 - n/N) ticks have hit the picture. Sourced after tools/lib.sh,
# on the window's display (ImageMagick's import and convert).

# The picture's coloured pixels now; the window's image is left in the given file.
noise_pixels() { # window, image file
    local picture label
    read -r -a picture <<<"$(place noise-picture)"
    read -r -a label <<<"$(place noise-label)"
    import -window "$1" "$2"
    convert "$2" -crop "$(place noise-picture crop)" +repage -fill white \
        -draw "rectangle $((label[0] - picture[0])),$((label[1] - picture[1])) $((label[0] - picture[0] + label[2] - 1)),$((label[1] - picture[1] + label[3] - 1))" txt:- |
        grep -v '^#' | grep -vc '#FFFFFF' || true
}

# Prints the rate of ticks over the given seconds: "R ticks/s (limit 1000; n0, then n1 coloured pixels
# of N in S s)"; fails when the picture is full by then.
noise_rate() { # window, seconds, image file
    local n0 n1 t0 t1 picture label
    read -r -a picture <<<"$(place noise-picture)"
    read -r -a label <<<"$(place noise-label)"
    n0=$(noise_pixels "$1" "$3")
    t0=$(date +%s.%N)
    sleep "$2"
    n1=$(noise_pixels "$1" "$3")
    t1=$(date +%s.%N)
    LC_ALL=C awk -v n0="$n0" -v n1="$n1" -v t0="$t0" -v t1="$t1" \
        -v total="$((picture[2] * picture[3] - label[2] * label[3]))" 'BEGIN {
        if (n1 >= total) { print "picture full: measure for a shorter time"; exit 1 }
        ticks = -total * log(1 - n1 / total) + total * log(1 - n0 / total)
        printf "%.0f ticks/s (limit 1000; %d, then %d coloured pixels of %d in %.1f s)\n", ticks / (t1 - t0), n0, n1, total, t1 - t0
    }'
}
