#!/usr/bin/env bash
# Builds the window (a release build of it alone) and starts it.
# Installs the Debian packages it needs first (only those missing).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSEBUTANGKA_TESTS=OFF -DSEBUTANGKA_BENCH=OFF >/dev/null

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    cmake --build build/release -j "$(nproc)" --target terbilang_cli
    echo "$0: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
    echo "Run it from a desktop session, or try the tool: build/release/src/cli/terbilang 1234567" >&2
    exit 1
fi
# The window alone (and the libraries it links), not the Calc extension, the
# Python module or the tool.
cmake --build build/release -j "$(nproc)" --target sebutangka
exec build/release/src/app/sebutangka "$@"
