#!/usr/bin/env bash
# Builds a release build and starts the application.
# Installs the Debian packages it needs first (only those missing).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSEBUTANGKA_TESTS=OFF -DSEBUTANGKA_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"

if [ -x build/release/src/sebutangka ]; then
    exec build/release/src/sebutangka "$@"
fi
# Until the window exists: a demonstration of the conversion.
tool=build/release/src/cli/terbilang
for n in 0 7 115 1000 1234567 999999999999999999999999999999999999; do
    printf '%s\t%s\n' "$("$tool" --nominal "$n")" "$("$tool" "$n")"
done
