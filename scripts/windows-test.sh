#!/usr/bin/env bash
# The Windows test stage: the cross build twice (the zip and the installer
# must come out the same), then the installer (tests/windows/test_installer.py)
# and the zip's programs under wine (tests/windows/test_windows.py)
# against the native tool of a Linux build tree ($1, default build/test; the
# tool and bench/speak_gaps are built there first, so the stage also runs on
# its own), on a private wine prefix, X server (Xvfb) and
# sound server (scripts/sound-server.sh), all started here and stopped again,
# pass or fail, with bounded waits.
#   bash scripts/windows-test.sh [NATIVE_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
native=$root/${1:-build/test}
started=$(date +%s)

# The native tool and the gap meter the tests compare against: up to date
# after the test command's first stage, built here when the stage runs alone.
if [ ! -f "$native/CMakeCache.txt" ]; then
    bash scripts/deps.sh test
    cmake -S . -B "$native" -G Ninja -DSEBUTANGKA_WERROR=ON >/dev/null
fi
cmake --build "$native" -j "$(nproc)" --target terbilang speak_gaps >/dev/null

bash scripts/build-windows.sh build/windows >/dev/null
bash scripts/build-windows.sh build/windows-again >/dev/null
version=$(sed -n 's/^project(Sebutangka VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip=build/windows/sebutangka-$version-win64.zip
if ! cmp "$zip" "build/windows-again/sebutangka-$version-win64.zip"; then
    echo "$0: two builds of the same commit gave different zips" >&2
    exit 1
fi
echo "zip built twice, identical: $(sha256sum "$zip" | cut -c1-16)… $(stat -c %s "$zip") bytes"
setup=build/windows/sebutangka-$version-setup.exe
if ! cmp "$setup" "build/windows-again/sebutangka-$version-setup.exe"; then
    echo "$0: two builds of the same commit gave different installers" >&2
    exit 1
fi
echo "setup built twice, identical: $(sha256sum "$setup" | cut -c1-16)… $(stat -c %s "$setup") bytes"

work=$root/build/windows-test
rm -rf "$work"
mkdir -p "$work"
# winemenubuilder would copy the installer's shortcut into the Linux menu.
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# An X server of our own (wine opens its display even for a console program),
# a sound server with its null sink, and the prefix, made once for the run;
# all stopped at exit (scripts/wine-session.sh).
source scripts/wine-session.sh
start_x_server "$work/xvfb.log"
start_sound_server "$work/sound"
start_wine_prefix "$work/wineboot.log"
mkdir -p "$work/zip"
unzip -q "$zip" -d "$work/zip"
timeout 120 wine "$work/zip/sebutangka-$version-win64/terbilang.exe" --version

SEBUTANGKA_WINDOWS_DIR=$work/zip/sebutangka-$version-win64 \
    SEBUTANGKA_NATIVE_TOOL=$native/src/cli/terbilang \
    SEBUTANGKA_SPEAK_GAPS=$native/bench/speak_gaps \
    SEBUTANGKA_VERSION=$version \
    SEBUTANGKA_SETUP=$root/$setup \
    SEBUTANGKA_SCREENSHOTS=$work \
    /usr/bin/python3 -m pytest -q -p no:cacheprovider --durations=5 tests/windows
echo "Windows stage: $(($(date +%s) - started)) s"
