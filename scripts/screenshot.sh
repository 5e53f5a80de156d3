#!/usr/bin/env bash
# Takes the README's screenshot: starts the application on a private X server
# (Xvfb), types 36 nines (the longest number it takes), presses "Terbilang"
# and saves the window, grown to show the whole result, as a PNG.
#   scripts/screenshot.sh [OUTPUT.png]        default docs/screenshot.png
# SEBUTANGKA_EXE names an executable already built; otherwise a release build
# is made in build/release/ as scripts/run.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${1:-docs/screenshot.png}

bash scripts/deps.sh test
exe=${SEBUTANGKA_EXE:-}
if [ -z "$exe" ]; then
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DSEBUTANGKA_TESTS=OFF -DSEBUTANGKA_BENCH=OFF >/dev/null
    cmake --build build/release -j "$(nproc)" --target sebutangka
    exe=$root/build/release/src/app/sebutangka
fi

work=$(mktemp -d)
source scripts/processes.sh
on_exit rm -rf "$work"

# A free display number: the first without a lock file.
display=99
while [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 800x600x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
started $!
export DISPLAY=":$display"
for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

# No desktop session here: keep Qt from looking for one, use the X server.
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work "$exe" >"$work/app.log" 2>&1 &
started $!

window=$(xdotool search --sync --onlyvisible --name '^Sebutangka$' | head -n 1)
sleep 0.5
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool type --delay 20 --window "$window" 999999999999999999999999999999999999
# The middle of "Terbilang" (left 8, top 56, 75 by 25).
xdotool mousemove --window "$window" 45 68 click 1
sleep 1
import -window "$window" "$out"
echo "saved $out"
