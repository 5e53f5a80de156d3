#!/usr/bin/env bash
# Builds a release build and starts the application.
# Installs the Debian packages it needs first (only those missing).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSEBUTANGKA_TESTS=OFF -DSEBUTANGKA_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "$0: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
    echo "Run it from a desktop session, or try the tool: build/release/src/cli/terbilang 1234567" >&2
    exit 1
fi
exec build/release/src/app/sebutangka "$@"
