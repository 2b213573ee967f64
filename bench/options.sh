# What the measuring scripts that run built programs share. Sourced with the script's arguments
# ([--build DIR] [--emulator PROGRAM] [NUMBER]) after `self` (the script's path) and `number` (its
# default) are set; sets build, emulator and number.
. tools/lib.sh
build="" emulator=""
while (($#)); do
    case "$1" in
        --build) build=$(realpath "$2"); shift 2 ;;
        --emulator) emulator=$2; shift 2 ;;
        *) number=$1; shift ;;
    esac
done

# Unless --build names a build, builds the given targets of the bench preset; then runs the script
# again on a display of its own (Xvfb), where it goes on past this call.
built_on_a_display_of_its_own() { # bench targets...
    [ -z "${KOMPONENTY_ON_XVFB:-}" ] || return 0
    bash tools/setup.sh x11-utils xdotool
    if [ -z "$build" ]; then
        bash tools/setup.sh libbenchmark-dev
        build_preset bench "$@"
        build=$PWD/build-bench
    fi
    on_a_display_of_its_own 1024x768 --build "$build" ${emulator:+--emulator "$emulator"} "$number"
}
