#!/usr/bin/env bash
# Builds komponenty with assertions on (in build-test/) and runs every test headless.
# With --sanitize, or when CI is set, the whole suite also runs under AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-sanitize/); any report fails the run. The package test is not
# run there: it would package the sanitizer build.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")"
. tools/lib.sh

sanitize=false
[ -n "${CI:-}" ] && sanitize=true
for arg in "$@"; do
    case "$arg" in
        --sanitize) sanitize=true ;;
        *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
    esac
done

# The package test checks the package with lintian and appstreamcli, and renders the manual page;
# the paste test runs on an X server too (Xvfb).
bash tools/setup.sh lintian appstream man-db file binutils xvfb xauth
export QT_QPA_PLATFORM=offscreen

build_preset --progress test
ctest --test-dir build-test --output-on-failure --no-tests=error

if $sanitize; then
    build_preset --progress sanitize
    # What the sanitizers report on the system's libraries under X11 (the paste test) is theirs.
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:suppressions=$PWD/tests/sanitizers/system-libraries.asan.supp \
    LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/system-libraries.lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ctest --test-dir build-sanitize --output-on-failure --no-tests=error --label-exclude package
fi
