#!/usr/bin/env bash
# Builds the LibreOffice Calc extension, build/calc/sebutangka.oxt: the add-in
# with the conversion library linked in (a Release build against Debian's
# LibreOffice SDK), and prints its path. Install it for yourself with
#   unopkg add build/calc/sebutangka.oxt
# or with Tools > Extensions in LibreOffice.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh calc >&2

dir=build/calc
mkdir -p "$dir"
log=$dir/build.log
: >"$log"
. scripts/quietly.sh

quietly cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSEBUTANGKA_CALC=ON \
    -DSEBUTANGKA_TESTS=OFF -DSEBUTANGKA_BENCH=OFF -DSEBUTANGKA_FUZZ=OFF
quietly cmake --build "$dir" -j "$(nproc)" --target sebutangka_oxt
ls "$dir/sebutangka.oxt"
