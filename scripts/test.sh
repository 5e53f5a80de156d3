#!/usr/bin/env bash
# Builds everything and runs every test, as CI does:
#   1. a normal build with warnings as errors, all tests;
#   2. the same under AddressSanitizer + UndefinedBehaviorSanitizer;
#   3. the tests where threads meet, under ThreadSanitizer;
#   4. a short run of each fuzz target (libFuzzer, clang);
#   5. the web app: the WebAssembly core against the native one, the page in
#      chromium;
#   6. Windows: the cross build (twice, the same zip), its programs under wine
#      against the native tool, the DLL from a MinGW program, the sound;
#   7. the Debian package, installed, checked and removed again.
# Installs the Debian packages it needs first. Build trees go to build/.
# The whole command runs under scripts/reaper.py: whatever a test started and
# left running is named when the command ends, stopped, and fails it. Each
# stage says how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [ -z "${SEBUTANGKA_TEST_REAPER:-}" ]; then
    bash scripts/deps.sh test
    # Processes get a few seconds to end on their own (a server that goes
    # once its last client has) before they count as left.
    SEBUTANGKA_TEST_REAPER=$$ exec python3 -S scripts/reaper.py --strict --settle 5 \
        --name "the test command" -- bash "$root/scripts/test.sh" "$@"
fi

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/tsan.supp

stage_name=
stage_start=$SECONDS
stage() {
    [ -z "$stage_name" ] || printf '=== %s: %d s\n' "$stage_name" $((SECONDS - stage_start))
    stage_name=$*
    stage_start=$SECONDS
    printf '\n=== %s (load average %s)\n' "$*" "$(cut -d' ' -f1-3 /proc/loadavg)"
}

# Configures and builds a tree and says how long that took, so that the
# time of a clean build can be read from the log apart from the tests'.
configure_and_build() { # dir, cmake options... [-- build target]
    local dir=$1 start=$SECONDS
    shift
    local options=() target=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        options+=("$1")
        shift
    done
    [ $# -gt 0 ] && target=(--target "$2")
    cmake -S . -B "$dir" -G Ninja -DSEBUTANGKA_WERROR=ON "${options[@]}" >/dev/null
    cmake --build "$dir" -j "$jobs" "${target[@]}"
    printf '%s built in %d s\n' "$dir" $((SECONDS - start))
}

stage "build and test"
# The tests that capture the sound sink and measure the reading in it (label
# "capture") run alone, after the others, which run two at a time. Both
# passes run, whatever the first says.
configure_and_build build/test
status=0
ctest --test-dir build/test -j "$jobs" -LE capture || status=1
ctest --test-dir build/test -L capture || status=1
[ "$status" = 0 ]

stage "address and undefined-behaviour sanitizers"
# Not the tests labelled "capture" or "plain_only": what they check (a
# capture of the sink, Orca's speech, the exported symbols) is the same in
# this build.
configure_and_build build/asan -DSEBUTANGKA_SANITIZE=address,undefined -DSEBUTANGKA_BENCH=OFF
ctest --test-dir build/asan -j "$jobs" -LE '^(capture|plain_only)$'

stage "thread sanitizer (tests where threads meet)"
# Only the programs of the tests it runs (the "thread_tests" target).
configure_and_build build/tsan -DSEBUTANGKA_SANITIZE=thread -DSEBUTANGKA_BENCH=OFF -- thread_tests
ctest --test-dir build/tsan -j "$jobs" -L threads --no-tests=ignore

stage "fuzz targets, a short run each"
CXX=clang++ configure_and_build build/fuzz -DSEBUTANGKA_FUZZ=ON -DSEBUTANGKA_TESTS=OFF \
    -DSEBUTANGKA_BENCH=OFF -- fuzzers
for target in build/fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    echo "$target"
    corpus=$(mktemp -d)
    "$target" -runs=200000 -max_len=128 "$corpus" "$root/fuzz/seeds/$(basename "$target")" 2>&1 | tail -n 1
    rm -rf "$corpus"
done

stage "web app: WebAssembly core, the page in chromium"
bash scripts/web-test.sh

stage "Windows: cross build, terbilang.exe and sebutangka.dll under wine"
bash scripts/windows-test.sh build/test

stage "Debian package: build, lintian, install, smoke checks, removal"
bash scripts/package-test.sh

stage "all tests passed"
echo "in $((SECONDS / 60)) min $((SECONDS % 60)) s"
