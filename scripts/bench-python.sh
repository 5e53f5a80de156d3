#!/usr/bin/env bash
# The Python module's goal, in a Release build (build/release): per call at
# most 2 µs for 36 nines (bench/bench_python.py).
#   scripts/bench-python.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSEBUTANGKA_TESTS=OFF >/dev/null
cmake --build "$build" --target sebutangka_python -j 2 >/dev/null
python=$(sed -n 's/^_Python3_EXECUTABLE:INTERNAL=//p' "$build/CMakeCache.txt")
PYTHONPATH="$PWD/$build/python" "${python:-python3}" bench/bench_python.py
