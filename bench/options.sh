# The options of the measuring scripts that run built programs: [--build DIR] [--emulator PROGRAM]
# [NUMBER]. Sourced with the script's arguments after `number` is set to its default; sets build,
# emulator and number.
build="" emulator=""
while (($#)); do
    case "$1" in
        --build) build=$(realpath "$2"); shift 2 ;;
        --emulator) emulator=$2; shift 2 ;;
        *) number=$1; shift ;;
    esac
done
