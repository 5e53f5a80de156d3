#!/usr/bin/env bash
# Builds the Debian package in build/package/ (a Release build with Debian's
# hardening flags) and prints the path of the .deb it made.
#   bash scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh run >&2

dir=build/package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

mkdir -p "$dir"
log=$dir/package.log
: >"$log"
quietly() { # the build's chatter goes to the log, shown when a step fails
    if ! "$@" >>"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "$0: failed: $*" >&2
        exit 1
    fi
}

quietly cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSEBUTANGKA_TESTS=OFF -DSEBUTANGKA_BENCH=OFF -DSEBUTANGKA_FUZZ=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
quietly cmake --build "$dir" -j "$(nproc)"
rm -f "$dir"/sebutangka_*.deb
quietly cpack --config "$dir/CPackConfig.cmake" -B "$dir" -G DEB
ls "$dir"/sebutangka_*.deb
